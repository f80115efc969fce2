/*
 * Offers three ways into a room, by QR code, room code or address, as pages of one sheet. The
 * pages are all built at once and the tabs only switch which is visible, so typed input survives a
 * change of tab. The camera runs for the scan tab alone. Codes from the camera and from a photo
 * meet in take_text, and each way ends in a join call of the app whose result goes to report_join.
 */
#include "JoinPanel.h"

#include <QLayout>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <algorithm>

#include "JsonRead.h"
#include "I18n.h"
#include "ImagePicker.h"
#include "JorviZetApp.h"
#include "JorviZetProtocol.h"
#include "QrQtImage.h"
#include "QrScanner.h"
#include "UiKit.h"
#include "ModalHost.h"
#include "ScanFrame.h"
#include "SegmentedControl.h"

namespace jz {

namespace {

// The panel's fixed size and the scanner's mask both use this, so the rounded cut fits the face.
constexpr int VIEWFINDER = 250;

Caption* note(const QString& text) {
    Caption* caption = UiKit::label(text, 13, UiKit::MUTED);
    caption->setWordWrap(true);
    return caption;
}

}  // namespace

// Pending is tested first: the outcome is still open then, so the panels stay and a toast tells
// the user to wait. An immediate success closes all panels, and anything else shows the error's
// text.
void JoinPanel::report_join(ModalHost* host, const nlohmann::json& result) {
    if (!host) return;
    if (read_bool(result, "pending")) host->toast(QStringLiteral("正在连接房间…"));
    else if (read_bool(result, "ok")) host->close_all_modals();
    else host->toast(QString::fromStdString(JorviZetApp::error_text(read_string(result, "error"))));
}

void JoinPanel::build() {
    SheetOptions options;
    options.back = true;
    options.close = false;
    QWidget* column = make_sheet(QStringLiteral("加入房间"), options);
    // Keeps the index within the three pages: a tab of 7 opens the address page, -1 the scan page.
    const int first = std::clamp(args.tab, 0, 2);
    tabs_ = segmented({QStringLiteral("扫码"), QStringLiteral("房间码"), QStringLiteral("地址")}, first,
                      [this](int index) { show_tab(index); });
    UiKit::add(column, tabs_);
    // The loop variable is a reference to the pointer, so each new page is stored in pages_. All
    // start hidden, as visible ones would share the height.
    for (QWidget*& page : pages_) {
        page = UiKit::add(column, UiKit::vbox(14), 1);
        page->hide();
    }
    build_scan_page(pages_[0]);
    build_code_page(pages_[1]);
    build_address_page(pages_[2]);
    // Shown at once so the sheet is not empty before the delayed show_tab. That call reads the
    // selected tab anew, so a tab restored by relayout counts and not this first one.
    pages_[first]->show();
    // Once the panel is on the screen, so that opening on the scan tab starts the camera.
    QTimer::singleShot(0, this, [this] { show_tab(tabs_->selected()); });
    if (app)
        connect(app, &JorviZetApp::join_failed, this, [this] {
            // A connection that fails later lets the camera look for a code again. Relayout cuts
            // this connection before building, so it is not doubled.
            if (scanner_) scanner_->resume();
        });
}

void JoinPanel::show_tab(int index) {
    for (int i = 0; i < 3; ++i) pages_[i]->setVisible(i == index);
    // Without an app there is no scanner, and the tabs just switch pages.
    if (!scanner_) return;
    if (index == 0) scanner_->start();
    else scanner_->stop();
}

void JoinPanel::build_scan_page(QWidget* page) {
    QWidget* row = UiKit::add(page, UiKit::hbox(0));
    // A little taller than the viewfinder of 250, which leaves 10 above and below it.
    row->setFixedHeight(270);
    Panel* finder = UiKit::panel(UiKit::box(QColor(0x2a, 0x2e, 0x57), 24));
    finder->setObjectName(QStringLiteral("Viewfinder"));
    finder->setFixedSize(VIEWFINDER, VIEWFINDER);
    UiKit::add(row, finder, 1, Qt::AlignCenter);
    if (app) {
        scanner_ = new QrScanner(app->frames(), cameras);
        UiKit::add(finder, scanner_);
        QPainterPath rounded;
        rounded.addRoundedRect(0, 0, VIEWFINDER, VIEWFINDER, 24, 24);
        // A child widget is not cut by its parent's rounded face, so the scanner would show square
        // corners. The mask uses the same radius of 24 as the face.
        scanner_->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
        connect(scanner_, &QrScanner::detected, this, &JoinPanel::take_text);
        connect(scanner_, &QrScanner::status_changed, this, &JoinPanel::set_status);
    }
    // Added after the scanner so that it lies over the camera picture.
    UiKit::add(finder, new ScanFrame);

    status_ = UiKit::label(QStringLiteral("将房主屏幕上的二维码放入框内"), 14, UiKit::INK, false, Qt::AlignHCenter);
    status_->setObjectName(QStringLiteral("ScanStatus"));
    status_->setWordWrap(true);
    UiKit::add(page, status_);

    Pressable* photo = UiKit::pressable([this] { pick_photo(); },
                                        UiKit::box(UiKit::WHITE, 16, UiKit::CREAM_BORDER, 1, 4,
                                                   QColor::fromRgbF(0.4f, 0.3f, 0.2f, 0.1f)),
                                        std::nullopt, {0, 50});
    photo->setObjectName(QStringLiteral("PhotoButton"));
    QWidget* line = UiKit::centered_row(photo, 8);
    UiKit::add(line, JZIcon::make(QStringLiteral("camera"), 20, UiKit::INK, UiKit::WHITE));
    UiKit::add(line, UiKit::label(QStringLiteral("从相册识别二维码"), 15, UiKit::INK, true));
    UiKit::add(page, photo);
    UiKit::add(page, note(QStringLiteral("扫码需要相机权限；也可以切换到“房间码”或“地址”手动加入。")));
    UiKit::add(page, UiKit::spacer());
}

void JoinPanel::build_code_page(QWidget* page) {
    UiKit::add(page, field_label(QStringLiteral("房间码")));
    code_ = UiKit::line_edit({}, QStringLiteral("例如 8K42"), 4);
    code_->setObjectName(QStringLiteral("CodeInput"));
    QFont big = code_->font();
    big.setPixelSize(28);
    code_->setFont(big);
    code_->setAlignment(Qt::AlignCenter);
    code_->setMinimumHeight(64);
    // textEdited reports the user's edits and not setText, so the correction does not call this
    // again. Typing "8k" becomes "8K" with the caret at the end; text already in capitals returns
    // early and keeps its caret.
    connect(code_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        code_->setText(upper);
        code_->setCursorPosition(int(upper.size()));
    });
    UiKit::add(page, code_);
    UiKit::add(page, note(QStringLiteral("房间码显示在房间大厅左上角，需与房主连接同一 Wi-Fi 或热点。")));
    UiKit::add(page, UiKit::spacer());
    Pressable* join = UiKit::primary_button(QStringLiteral("加入房间"), [this] { join_code(); });
    join->setObjectName(QStringLiteral("JoinCode"));
    UiKit::add(page, join);
}

void JoinPanel::build_address_page(QWidget* page) {
    UiKit::add(page, field_label(QStringLiteral("房主地址")));
    address_ = UiKit::line_edit({}, QStringLiteral("192.168.1.8:8787"), 64);  // i18n-skip: an example address
    address_->setObjectName(QStringLiteral("AddressInput"));
    address_->setMinimumHeight(52);
    UiKit::add(page, address_);
    UiKit::add(page, note(QStringLiteral("在房主的“邀请好友”中可以看到地址。附近房间搜索失败时可用此方式加入。")));
    UiKit::add(page, UiKit::spacer());
    Pressable* connect_button = UiKit::primary_button(QStringLiteral("连接"), [this] { join_address(); });
    connect_button->setObjectName(QStringLiteral("JoinAddress"));
    UiKit::add(page, connect_button);
}

// The scanner sends the source text, and the translation happens here.
void JoinPanel::set_status(const QString& source) {
    status_->setText(QString::fromStdString(I18n::text(source.toStdString())));
}

// The parsed form serves for the check and the status line, while the app gets the full original
// text to join with. A code that is no address resumes the scanner, so the user can go on to
// another one.
void JoinPanel::take_text(const QString& text) {
    const ParsedAddress parsed = JorviZetProtocol::parse_address(text.toStdString());
    if (parsed.empty()) {
        if (lobby) lobby->toast(QStringLiteral("这不是酷噜派对的房间二维码"));
        if (scanner_) scanner_->resume();
        return;
    }
    // Only a well-formed room code is shown; a link's other room values are not.
    const std::string shown = JorviZetProtocol::is_room_code(parsed.room)
                                  ? parsed.room
                                  : parsed.host + ":" + std::to_string(parsed.port);
    status_->setText(QString::fromStdString(I18n::format("已识别房间 %s，正在连接…", {shown})));
    if (app) report_join(lobby, app->join_by_address(text.toStdString()));
}

void JoinPanel::join_code() {
    const std::string code = code_->text().trimmed().toUpper().toStdString();
    // The length is counted in QString characters, since the UTF-8 string counts bytes: a single
    // Chinese character would be 3. Testing it before the format gives short input the clearer
    // message.
    if (QString::fromStdString(code).size() != 4) {
        if (lobby) lobby->toast(QStringLiteral("请输入 4 位房间码"));
        return;
    }
    if (!JorviZetProtocol::is_room_code(code)) {
        if (lobby) lobby->toast(QStringLiteral("房间码格式不正确"));
        return;
    }
    if (app) report_join(lobby, app->join_by_code(code));
}

void JoinPanel::join_address() {
    // The address is not checked here, not even for being empty; the app's result decides which
    // message appears.
    if (app) report_join(lobby, app->join_by_address(address_->text().trimmed().toStdString()));
}

void JoinPanel::pick_photo() {
    // The picker may answer after the panel has been closed and freed. The QPointer is null by
    // then, and the callback ends before touching any member.
    QPointer<JoinPanel> self(this);
    ImagePicker::pick(this, [self](QImage image, QString error) {
        // Cancelling is the user's own choice and gets no message; any other missing image shows
        // the picker's error.
        if (!self || error == QLatin1String("cancelled")) return;
        if (image.isNull()) {
            if (self->lobby) self->lobby->toast(ImagePicker::error_text(error));
            return;
        }
        const std::string text = QrQtImage::decode(image);
        if (text.empty()) {
            if (self->lobby) self->lobby->toast(QStringLiteral("图片中没有识别到二维码"));
            return;
        }
        // From here a photo is handled like a camera scan, including the toast for a code that is
        // no room address.
        self->take_text(QString::fromStdString(text));
    });
}

}  // namespace jz
