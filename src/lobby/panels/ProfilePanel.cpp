/*
 * Edits a working copy of the player's avatar, held in avatar_ and avatar_data_, and writes it to
 * the profile only in save(). build() loads that copy and lays out the preview, the nickname field
 * and two pages, one with presets and one for a photo. choose_preset() and take_photo() change the
 * copy and call redraw(), which renews the preview and the selection marks. Photo data, when
 * present, takes precedence over the preset id when marking the selection.
 */
#include "ProfilePanel.h"

#include <QGridLayout>
#include <QPointer>
#include <algorithm>

#include "ImagePicker.h"
#include "JorviZetApp.h"
#include "ProfileStore.h"
#include "AvatarView.h"
#include "UiKit.h"
#include "FieldEnd.h"
#include "ModalHost.h"
#include "ScrollColumn.h"
#include "SegmentedControl.h"

namespace jz {

namespace {

constexpr int PREVIEW_BOX = 140;
constexpr int PREVIEW_AVATAR = 136;

}  // namespace

// The width counts only up to 560, and 72 is taken off before dividing: a host 390 wide shares 318
// among the columns, one 800 wide shares 488. Hosts narrower than 72 give 0 rather than a negative
// size.
int ProfilePanel::cell_size(int host_width) { return std::max(0, (std::min(host_width, 560) - 72) / COLUMNS); }

void ProfilePanel::relayout() {
    // build() loads the avatar from the saved profile, so a choice not yet saved is set aside
    // around the base relayout, put back, and drawn again.
    const QString avatar = avatar_;
    const QString avatar_data = avatar_data_;
    JZModal::relayout();
    avatar_ = avatar;
    avatar_data_ = avatar_data;
    redraw();
}

void ProfilePanel::build() {
    if (app) {
        avatar_ = QString::fromStdString(app->profile().avatar);
        avatar_data_ = QString::fromStdString(app->profile().avatar_data);
    }
    SheetOptions options;
    options.back = true;
    options.close = false;
    QWidget* column = make_sheet(QStringLiteral("编辑资料"), options);
    build_preview(column);

    UiKit::add(column, field_label(QStringLiteral("昵称")));
    nickname_ = UiKit::line_edit(app ? QString::fromStdString(app->profile().nickname) : QString(),
                                 QStringLiteral("输入昵称"), int(ProfileStore::MAX_NICKNAME));
    nickname_->setObjectName(QStringLiteral("NicknameInput"));
    nickname_->setMinimumHeight(48);
    Pressable* clear = UiKit::pressable([this] { nickname_->clear(); }, std::nullopt, std::nullopt, {44, 44});
    clear->setObjectName(QStringLiteral("ClearNickname"));
    clear->setFixedSize(44, 44);
    UiKit::add(UiKit::centered_row(clear, 0), JZIcon::make(QStringLiteral("clear"), 20, QColor(0xc9, 0xc3, 0xcc)));
    UiKit::add(column, FieldEnd::make(nickname_, clear, 4));

    tabs_ = segmented({QStringLiteral("预设头像"), QStringLiteral("上传头像")}, 0, [this](int index) { show_page(index); });
    UiKit::add(column, tabs_);

    auto* presets = new ScrollColumn(0);
    preset_page_ = UiKit::add(column, presets, 1);
    // The cells are sized from the host's width; the panel's own width stands in when there is no
    // host.
    build_presets(presets->column(), cell_size(lobby ? lobby->size().width() : width()));

    upload_page_ = UiKit::add(column, UiKit::vbox(0), 1);
    Pressable* upload = row_card([this] { pick_photo(); }, 120);
    upload->setObjectName(QStringLiteral("UploadCard"));
    QWidget* line = UiKit::centered_row(upload, 14);
    UiKit::add(line, JZIcon::make(QStringLiteral("camera"), 40, UiKit::BLUE, UiKit::WHITE));
    QWidget* texts = UiKit::add(line, UiKit::vbox(4));
    UiKit::add(texts, UiKit::label(QStringLiteral("从相册选择图片"), 16, UiKit::INK, true));
    UiKit::add(texts, UiKit::label(QStringLiteral("PNG / JPG，自动裁切为正方形"), 13, UiKit::MUTED));
    UiKit::add(upload_page_, upload);
    UiKit::add(upload_page_, UiKit::spacer());
    // Matches the tab selected at the start, index 0; from then on show_page() switches the two
    // pages.
    upload_page_->hide();

    Pressable* save_button = UiKit::primary_button(QStringLiteral("保存"), [this] { save(); });
    save_button->setObjectName(QStringLiteral("Save"));
    UiKit::add(column, save_button);
    // Has to come last, since it uses both the preview and the preset buttons made above.
    redraw();
}

void ProfilePanel::build_preview(QWidget* column) {
    QWidget* row = UiKit::add(column, UiKit::hbox(0));
    row->setFixedHeight(150);
    preview_ = new QWidget;
    preview_->setFixedSize(PREVIEW_BOX, PREVIEW_BOX);
    UiKit::add(row, preview_, 1, Qt::AlignCenter);
    // tabs_ is not yet set when build() calls this method. That is fine because the handler reads
    // it through `this` only when pressed.
    Pressable* camera = UiKit::round_icon_button(QStringLiteral("camera"), [this] { tabs_->select(1); }, 40);
    camera->setObjectName(QStringLiteral("PreviewCamera"));
    camera->setParent(preview_);
    // Keeps the button's centre in place if the widget is larger than the nominal 40: at 48 x 48
    // it moves to (96, 92), and its centre stays at (120, 116).
    camera->move(100 - (camera->width() - 40) / 2, 96 - (camera->height() - 40) / 2);
}

void ProfilePanel::build_presets(QWidget* page, int cell) {
    // A rebuild makes new buttons, and redraw() follows the pointers stored here, so the old
    // entries must go first.
    presets_.clear();
    auto* holder = new QWidget;
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setSpacing(GAP);
    grid->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    int index = 0;
    for (const QString& id : AvatarView::preset_ids()) {
        Pressable* button = UiKit::pressable([this, id] { choose_preset(id); }, std::nullopt, std::nullopt, {cell, cell});
        button->setObjectName(id);
        button->setFixedSize(cell, cell);
        PictureRect* picture = UiKit::texture_rect(AvatarView::texture_for(id), {cell - 10, cell - 10});
        picture->setParent(button);
        // The picture sits 5 pixels inside the button and the badge in its top right corner: in an
        // 80 pixel cell the picture is 70 wide and the badge starts at x 56.
        picture->setGeometry(5, 5, cell - 10, cell - 10);
        Panel* badge = UiKit::panel(UiKit::box(UiKit::BLUE, 12, UiKit::WHITE, 2));
        // Lets a press on the badge reach the button beneath it.
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        badge->setParent(button);
        badge->setGeometry(cell - 24, 0, 24, 24);
        UiKit::add(badge, JZIcon::make(QStringLiteral("check"), 16, UiKit::WHITE), 0, Qt::AlignCenter);
        grid->addWidget(button, index / COLUMNS, index % COLUMNS);
        presets_.push_back({id, button, badge});
        ++index;
    }
    UiKit::add(page, holder);
}

void ProfilePanel::show_page(int index) {
    preset_page_->setVisible(index == 0);
    upload_page_->setVisible(index == 1);
}

void ProfilePanel::choose_preset(const QString& id) {
    avatar_ = id;
    // redraw() marks a preset only while there is no photo data, so the photo has to be dropped
    // for this choice to show.
    avatar_data_.clear();
    redraw();
}

void ProfilePanel::redraw() {
    // Only direct AvatarView children are deleted, which spares the camera button that shares the
    // same parent.
    for (QWidget* old : preview_->findChildren<AvatarView*>(QString(), Qt::FindDirectChildrenOnly)) delete old;
    AvatarView* avatar = AvatarView::make(avatar_, PREVIEW_AVATAR, Qt::white, avatar_data_, 5);
    avatar->setObjectName(QStringLiteral("PreviewAvatar"));
    avatar->setParent(preview_);
    avatar->move((PREVIEW_BOX - PREVIEW_AVATAR) / 2, (PREVIEW_BOX - PREVIEW_AVATAR) / 2);
    // A child added to a parent that is already visible stays hidden until shown. Lowering it then
    // keeps the camera button on top, as the new avatar would otherwise cover it.
    avatar->show();
    avatar->lower();
    const QColor shadow = QColor::fromRgbF(0.3f, 0.2f, 0.1f, 0.12f);
    for (const Preset& preset : presets_) {
        const bool selected = avatar_data_.isEmpty() && preset.id == avatar_;
        const QColor tint = AvatarView::tint_for(preset.id);
        preset.button->set_faces(selected ? UiKit::box(tint, 16, UiKit::BLUE, 3, 3, shadow)
                                          : UiKit::box(tint, 16, UiKit::WHITE, 2, 3, shadow));
        preset.button->setProperty("selected", selected);
        preset.badge->setVisible(selected);
    }
}

void ProfilePanel::pick_photo() {
    // The pick can finish after the panel has been closed and freed; the guarded pointer is null
    // then and the result is dropped.
    QPointer<ProfilePanel> self(this);
    ImagePicker::pick(this, [self](QImage image, QString error) {
        if (self) self->take_photo(image, error);
    });
}

void ProfilePanel::take_photo(const QImage& image, const QString& error) {
    // Cancelling is the user's own choice, so it gives no message. A missing image or a failed
    // encoding shows a toast, and both leave the current avatar as it was.
    if (error == QLatin1String("cancelled")) return;
    if (image.isNull()) {
        if (lobby) lobby->toast(ImagePicker::error_text(error));
        return;
    }
    const std::string encoded = ProfileStore::encode_custom_avatar_image(image);
    if (encoded.empty()) {
        if (lobby) lobby->toast(QStringLiteral("无法读取这张图片"));
        return;
    }
    // avatar_ keeps its preset id, so save() passes both the id and the photo data.
    avatar_data_ = QString::fromStdString(encoded);
    redraw();
}

void ProfilePanel::save() {
    if (!app) return;
    const nlohmann::json result =
        app->save_profile(nickname_->text().toStdString(), avatar_.toStdString(), avatar_data_.toStdString());
    // A refused save leaves the panel open with the entries still in it; only an accepted one
    // shows the toast and closes.
    if (refused(result)) return;
    if (lobby) lobby->toast(QStringLiteral("资料已更新"));
    close();
}

}  // namespace jz
