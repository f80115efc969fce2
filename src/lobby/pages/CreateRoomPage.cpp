/*
 * Builds a form whose controls write straight into the page's fields, then creates the room from
 * those fields. The name is the exception: it lives in the text field and is read from there when
 * needed. A draft carries everything to a replacement page, and take_draft has to run before
 * _build, since the controls take their starting values while they are built. The form is laid out
 * before the picture, because its final top decides how tall the picture gets.
 */
#include "CreateRoomPage.h"

#include <QBoxLayout>
#include <algorithm>

#include "GameManifest.h"
#include "JsonRead.h"
#include "I18n.h"
#include "RoomService.h"
#include "LobbyApp.h"
#include "LobbyScreen.h"
#include "UiKit.h"
#include "PictureCard.h"
#include "JZModal.h"

namespace jz {

namespace {

constexpr int HEADER = 58;
const QColor CHIP_YELLOW{0xff, 0xf1, 0xc2};

}  // namespace

QString CreateRoomPage::default_name() const {
    return QString::fromStdString(I18n::format("%s的房间", {room_app().nickname().toStdString()}));
}

void CreateRoomPage::_build() {
    Panel* fill = UiKit::panel(UiKit::box(UiKit::CREAM, 0));
    fill->setObjectName(QStringLiteral("Fill"));
    place(fill, {0, 0}, {W(), H()});
    add(QStringLiteral("EnvironmentBack"), fill);

    const qreal top = lobby->safe().top;
    // The guarded pointer turns a press into nothing if the lobby screen is already gone.
    Pressable* back = UiKit::round_icon_button(QStringLiteral("back"), [screen = QPointer<LobbyScreen>(lobby)] {
        if (screen) screen->show_page(QStringLiteral("home"));
    }, 40);
    back->setObjectName(QStringLiteral("Back"));
    // Puts the button's centre at x = 36 whatever its real width: 40 wide starts at 16, 48 wide at
    // 12.
    place(back, {16 - back->width() / 2.0 + 20, top + (HEADER - back->height()) / 2.0});
    add(QStringLiteral("TopHUD"), back);
    Caption* title = UiKit::label(QStringLiteral("创建房间"), 20, UiKit::INK, true, Qt::AlignCenter);
    title->setObjectName(QStringLiteral("Title"));
    place(title, {80, top}, {W() - 160, HEADER});
    add(QStringLiteral("TopHUD"), title);

    // On a short window the form rises over the picture until all of it fits.
    const qreal hero = std::clamp(H() * 0.22, 140.0, 220.0);
    // The returned top can be higher than the one asked for, and the picture card is then cut to
    // the space that is left.
    const qreal form_top = _build_form(top + HEADER + hero);
    _build_picture_card(top + HEADER, form_top - top - HEADER);
}

void CreateRoomPage::_build_picture_card(qreal top, qreal hero) {
    const QPixmap picture = UiKit::tex(QString::fromLatin1(PICTURE));
    const qreal width = W() - 24;
    auto* card = new PictureCard(picture, UiKit::WHITE, 22);
    card->setObjectName(QStringLiteral("PictureCard"));
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!picture.isNull()) {
        const QSizeF size = picture.deviceIndependentSize();
        const qreal scaled_h = width * size.height() / size.width();
        // The picture is scaled to the card's width and its target starts 17 % of its height above
        // the card. At a scaled height of 700 that is 119 px.
        card->show_part(QRectF(QPointF(0, 0), QSizeF(picture.size())), QRectF(0, -0.17 * scaled_h, width, scaled_h));
    }
    // The extra 30 px overlap the form, so the picture also fills the corners that the form's 28
    // px radius leaves open.
    place(card, {12, top}, {width, hero + 30});
    add(QStringLiteral("EnvironmentBack"), card);
}

qreal CreateRoomPage::_build_form(qreal top) {
    // Reaches past the screen's bottom by its radius, so only the top corners show rounded.
    constexpr int RADIUS = 28;
    Panel* card = UiKit::panel(UiKit::box(UiKit::CREAM, RADIUS, Qt::transparent, 0, 12,
                                          QColor::fromRgbF(0.35f, 0.25f, 0.1f, 0.16f)));
    card->setObjectName(QStringLiteral("Form"));
    // A widget can hold only one layout, and Qt refuses a second while the first exists, so the
    // panel's own has to go first.
    delete card->layout();
    auto* column = new QVBoxLayout(card);
    const QMargins room = card->style().room();
    // The bottom margin includes RADIUS because that much of the card lies below the screen. With
    // a safe bottom of 6 it is 16 + 6 + 28 = 50, which keeps the button 22 px above the screen's
    // edge.
    column->setContentsMargins(room.left() + 22, room.top() + 20, room.right() + 22,
                               16 + int(lobby->safe().bottom) + RADIUS);
    column->setSpacing(10);

    column->addWidget(JZModal::field_label(QStringLiteral("房间名称")));
    // A kept name wins even when it is empty, so a field the player has cleared stays cleared
    // after a rebuild.
    room_name = UiKit::line_edit(kept_name_.value_or(default_name()), QStringLiteral("例如 Weekend Party"), MAX_NAME);
    room_name->setObjectName(QStringLiteral("RoomName"));
    if (kept_name_) room_name->setCursorPosition(kept_caret_);
    column->addWidget(room_name);

    column->addWidget(JZModal::field_label(QStringLiteral("房间人数上限（含 AI）")));
    auto* capacity_row = new QHBoxLayout;
    Panel* chip = UiKit::panel(UiKit::box(CHIP_YELLOW, 14));
    chip->setMinimumWidth(110);
    chip->setFixedHeight(40);
    UiKit::add(chip, UiKit::label(QStringLiteral("1–20 人"), 15, UiKit::INK, true, Qt::AlignCenter));
    capacity_row->addWidget(chip, 0, Qt::AlignVCenter);
    capacity_row->addStretch(1);
    Stepper* stepper = UiKit::stepper(capacity, 1, RoomService::MAX_CAPACITY, [this](int value) { capacity = value; });
    stepper->setObjectName(QStringLiteral("Capacity"));
    capacity_row->addWidget(stepper);
    column->addLayout(capacity_row);

    column->addWidget(JZModal::field_label(QStringLiteral("初始游戏（可稍后选择）")));
    game_row = JZModal::row_card([this] { _pick_game(); }, 78);
    game_row->setObjectName(QStringLiteral("GameRow"));
    column->addWidget(game_row);
    // Must follow the assignment of game_row, as _fill_game returns at once without one, and
    // precede the measuring below, which counts the row's content.
    _fill_game();

    auto* visible_row = new QHBoxLayout;
    Caption* visible_label = JZModal::field_label(QStringLiteral("公开到附近房间"));
    visible_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    visible_row->addWidget(visible_label);
    Toggle* toggle = UiKit::toggle(visible_nearby, [this](bool on) { visible_nearby = on; });
    toggle->setObjectName(QStringLiteral("Visible"));
    visible_row->addWidget(toggle);
    column->addLayout(visible_row);

    Caption* hint = UiKit::label(QStringLiteral("其他同一 Wi-Fi 的玩家可以通过附近搜索加入"), 12, UiKit::MUTED);
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addStretch(1);

    Pressable* create = UiKit::primary_button(QStringLiteral("创建房间"), [this] { _create(); }, 58);
    create->setObjectName(QStringLiteral("Create"));
    column->addWidget(create);

    const int width = int(W()) + room.left() + room.right();
    // Wrapped labels grow taller as the width shrinks, so the height is asked for at the card's
    // real width.
    const int needed = column->hasHeightForWidth() ? column->totalHeightForWidth(width) : column->totalSizeHint().height();
    // With H = 600, a safe top of 12 and a room.top() of 10, the asked top is 210. A form needing
    // 520 moves up to 600 + 28 + 10 - 520 = 118. It never rises above the header's end, here 70.
    top = std::max(lobby->safe().top + HEADER, std::min(top, H() + RADIUS + room.top() - needed));
    place(card, QPointF(0, top) - QPointF(room.left(), room.top()), {qreal(width), H() - top + RADIUS + room.top()});
    add(QStringLiteral("ActionBar"), card);
    return top;
}

void CreateRoomPage::_fill_game() {
    if (!game_row) return;
    // The first call finds null here, which delete ignores. Later calls remove the old row before
    // the new one joins the same parent.
    delete game_content_;
    const GameEntry entry = GameManifest::get_game(game);
    QWidget* row = UiKit::centered_row(game_row, 12);
    row->layout()->setContentsMargins(12, 10, 14, 10);
    game_content_ = row;
    UiKit::add(row, JZModal::game_icon(entry, 56, 12));
    QWidget* texts = UiKit::vbox(2);
    texts->setAttribute(Qt::WA_TransparentForMouseEvents);
    Caption* name = UiKit::raw_label(QString::fromStdString(entry.name), 17, UiKit::INK, true);
    name->setObjectName(QStringLiteral("GameName"));
    UiKit::add(texts, name);
    Caption* summary = UiKit::raw_label(QString::fromStdString(entry.summary), 13, UiKit::MUTED);
    summary->setWordWrap(true);
    UiKit::add(texts, summary);
    UiKit::add(row, texts, 1);
    UiKit::add(row, JZIcon::make(QStringLiteral("chevron"), 20, UiKit::MUTED));
    // A refill after a pick happens while the page is already visible, where Qt expects a new
    // child to be shown explicitly.
    row->show();
}

// The keys must match those in take_draft. The name is stored untrimmed, so that the caret index
// still fits the text.
nlohmann::json CreateRoomPage::draft() const {
    return {{"name", room_name ? room_name->text().toStdString() : default_name().toStdString()},
            {"caret", room_name ? room_name->cursorPosition() : 0},
            {"capacity", capacity},
            {"game", game},
            {"visibleNearby", visible_nearby}};
}

// Only fills the fields and touches no widget. A missing capacity becomes DEFAULT_CAPACITY, while
// game and visibility pass their current values as the fallback.
void CreateRoomPage::take_draft(const nlohmann::json& draft) {
    kept_name_ = QString::fromStdString(read_string(draft, "name"));
    kept_caret_ = int(read_whole(draft, "caret", 0, MAX_NAME).value_or(0));
    capacity = int(read_whole(draft, "capacity", 1, RoomService::MAX_CAPACITY).value_or(DEFAULT_CAPACITY));
    game = read_string(draft, "game", game);
    visible_nearby = read_bool(draft, "visibleNearby", visible_nearby);
}

void CreateRoomPage::_pick_game() {
    ModalArgs args;
    args.current = game;
    // The page on the screen when the pick comes: a resize meanwhile builds a new one.
    args.on_pick = [screen = QPointer<LobbyScreen>(lobby)](const std::string& id) {
        // If another kind of page is showing by the time the pick arrives, the cast gives null and
        // the pick is dropped.
        auto* page = screen ? qobject_cast<CreateRoomPage*>(screen->page()) : nullptr;
        if (!page) return;
        page->game = id;
        page->_fill_game();
    };
    open_panel(QStringLiteral("games"), args);
}

void CreateRoomPage::_create() {
    // A name of spaces only trims to empty and is replaced by the default, so an empty name is not
    // sent from here.
    QString name = room_name ? room_name->text().trimmed() : QString();
    if (name.isEmpty()) name = default_name();
    // Both guards are taken before the call, because reading lobby afterwards would itself need
    // this page to be alive.
    const QPointer<LobbyScreen> screen(lobby);
    const QPointer<CreateRoomPage> self(this);
    const nlohmann::json result =
        room_app().create_room_from_profile(name.toStdString(), capacity, visible_nearby, game);
    // A failure stays on the form; the controller's notice has already been toasted.
    if (result.empty() || !screen || !self) return;
    screen->show_page(QStringLiteral("room"));
}

}  // namespace jz
