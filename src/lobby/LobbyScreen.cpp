/*
 * Runs the lobby's home screen: app events come in through LobbyApp signals and end in a page
 * change, a toast, the offline cover or a move to the game's screen. Page changes go through
 * show_page, which tears down the old page and its layers before building the next. A resize or
 * language change reuses that path and carries over what the user had entered. Panels, toast and
 * cover live outside the page, so they survive a rebuild, and they are held by guarded pointers
 * because they are freed later by the event loop.
 */
#include "LobbyScreen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include "JsonRead.h"
#include "GameManifest.h"
#include "I18nService.h"
#include "JZSound.h"
#include "LobbyApp.h"
#include "LobbyDemo.h"
#include "LobbyLayer.h"
#include "LobbyToast.h"
#include "OfflineCover.h"
#include "ScreenSwitcher.h"
#include "UiKit.h"
#include "LobbyPage.h"
#include "LobbyPages.h"
#include "JZModal.h"

namespace jz {

namespace {

// This platform's display: desktops report no safe area of their own.
SafeInsets::Display platform_display(const QWidget& widget) {
    SafeInsets::Display display;
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    display.mobile = true;
#endif
    const qreal ratio = widget.devicePixelRatioF();
    // Logical sizes are scaled to device pixels: a 400 by 800 widget at ratio 2 gives 800 by 1600.
    // The safe area below uses the same scale, while screen_logical_height stays unscaled.
    display.window_px = QSizeF(widget.width() * ratio, widget.height() * ratio);
    if (const QScreen* screen = widget.screen()) {
        const QRect available = screen->availableGeometry();
        display.safe_area_px = QRectF(available.topLeft() * ratio, available.size() * ratio);
        display.screen_logical_height = screen->geometry().height();
    }
    return display;
}

bool is_room_page(const QString& name) { return name == QLatin1String("room") || name == QLatin1String("room_wide"); }

}  // namespace

LobbyScreen::LobbyScreen(LobbyApp& lobby_app, FrameClock& clock, DevArgs args, QWidget* parent)
    : QWidget(parent), FrameNode(clock), app_(lobby_app), args_(std::move(args)),
      background_(new PictureRect(QPixmap(), QSize(0, 0), PictureRect::Stretch::KeepAspectCovered, this)),
      modal_layer_(nullptr) {
    setObjectName(QStringLiteral("LobbyScreen"));
    UiKit::apply_theme(this);
    background_->setObjectName(QStringLiteral("Background"));
    // New children stack above older siblings, so creating the layers in LAYERS order, after the
    // background and before the modal layer, sets the order from back to front.
    for (int i = 0; i < LAYERS.size(); ++i) layers_[static_cast<size_t>(i)] = new LobbyLayer(LAYERS[i], this);
    modal_layer_ = new QWidget(this);
    modal_layer_->setObjectName(QStringLiteral("ModalLayer"));
    modal_layer_->hide();

    I18nService::connect_changed(this, &LobbyScreen::language_changed);
    recompute_safe();

    // Panels belong to the situation before the change, so they are closed before the new page is
    // shown.
    connect(&app_, &LobbyApp::room_entered, this, [this] {
        close_all_modals();
        show_page(QStringLiteral("room"));
    });
    connect(&app_, &LobbyApp::room_left, this, [this] {
        close_all_modals();
        remove_cover();
        show_page(QStringLiteral("home"));
    });
    connect(&app_, &LobbyApp::join_failed, this,
            [this](const QString& error) { toast(app_.error_text(error.toStdString())); });
    connect(&app_, &LobbyApp::notice, this, [this](const QString& text) { toast(text); });
    connect(&app_, &LobbyApp::connection_changed, this, &LobbyScreen::on_connection_changed);
    connect(&app_, &LobbyApp::game_started, this, [this] { _enter_game(); });

    if (app_.in_room()) {
        show_page(QStringLiteral("room"));
        // Deferred to the event loop because _enter_game goes ahead only if the switcher already
        // holds this as its current screen, which cannot be relied on inside the constructor.
        if (app_.seated_in_game() && !app_.stay_in_room_lobby()) QTimer::singleShot(0, this, [this] { _enter_game(); });
    } else {
        show_page(QStringLiteral("home"));
    }
    // The flag counts for this one arrival only.
    app_.set_stay_in_room_lobby(false);
    if ((args_.has(QStringLiteral("page")) || args_.has(QStringLiteral("join"))) && !app_.in_room())
        QTimer::singleShot(0, this, [this] { LobbyDemo::run(*this); });
}

LobbyScreen::~LobbyScreen() = default;

LobbyLayer* LobbyScreen::layer(const QString& name) const {
    const qsizetype index = LAYERS.indexOf(name);
    return index < 0 ? nullptr : layers_[static_cast<size_t>(index)];
}

JorviZetApp* LobbyScreen::app() const { return app_.controller(); }

// The ratio keeps nearly square windows in portrait: at height 800 the width must exceed 840.
bool LobbyScreen::is_landscape() const { return width() > height() * LANDSCAPE_RATIO; }

void LobbyScreen::show_page(const QString& requested, const nlohmann::json& draft) {
    QString name = requested;
    // Either room name is accepted and the window's shape picks the variant, so a rebuild after
    // rotation switches between them.
    if (is_room_page(name)) name = is_landscape() ? QStringLiteral("room_wide") : QStringLiteral("room");
    const PageClass page_class = LobbyPages::by_name(name);
    // An unknown name returns before anything is cleared, leaving the current page in place.
    if (!page_class) return;
    clear_page();
    page_name_ = name;
    JZSound::bgm(is_room_page(name) ? QStringLiteral("room") : QStringLiteral("lobby"));
    LobbyPage* page = page_class();
    page->setObjectName(QStringLiteral("Page"));
    page->setParent(this);
    // Set before build, so code that build calls back into finds the new page through page().
    page_ = page;
    if (!draft.is_null()) page->take_draft(draft);
    page->build(this);
}

void LobbyScreen::clear_page() {
    // Freed at once, ending its subscriptions; its widgets go with the layers at the end of the frame.
    delete page_;
    // Layers are emptied but kept; the next page fills the same nine.
    for (LobbyLayer* each : layers_) each->clear();
    background_->set_picture(QPixmap());
    background_->setGeometry(rect());
}

// Draft, chat text and caret are read first because show_page deletes the page that holds them.
// The new page may lack a chat field, as when room_wide turns into room, and then the typed text
// is dropped.
void LobbyScreen::rebuild() {
    if (page_name_.isEmpty()) return;
    const nlohmann::json draft = page_ ? page_->draft() : nullptr;
    InputField* input = page_ ? page_->chat_input() : nullptr;
    const QString typed = input ? input->text() : QString();
    const int caret = input ? input->cursorPosition() : 0;
    show_page(page_name_, draft);
    if (InputField* again = page_ ? page_->chat_input() : nullptr; again && !typed.isEmpty()) {
        again->setText(typed);
        again->setCursorPosition(caret);
    }
}

void LobbyScreen::recompute_safe() {
    safe_ = SafeInsets::compute(platform_display(*this), is_landscape(), args_.has(QStringLiteral("notch")));
}

void LobbyScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    background_->setGeometry(rect());
    modal_layer_->setGeometry(rect());
    if (cover_) cover_->place();
    if (toast_) toast_->place();
    // Insets must be current before the page is built again, or a page reading safe() would lay
    // itself out for the old size. The panels are not rebuilt, only laid out anew.
    recompute_safe();
    rebuild();
    for (JZModal* panel : open_panels()) panel->relayout();
}

// The create page and the room pages refresh in place; other pages, or a room page once the room
// is gone, are rebuilt whole.
void LobbyScreen::language_changed() {
    if (page_name_ == QLatin1String("create") && page_) {
        page_->_fill_game();
    } else if (is_room_page(page_name_) && page_ && app_.in_room()) {
        // The landscape room page keeps the text being typed and its caret.
        InputField* input = page_->chat_input();
        const QString typed = input ? input->text() : QString();
        const int caret = input ? input->cursorPosition() : 0;
        page_->_on_room_updated(app_.snapshot());
        if (InputField* again = page_->chat_input()) {
            again->setText(typed);
            again->setCursorPosition(caret);
        }
    } else {
        rebuild();
    }
}

QList<JZModal*> LobbyScreen::open_panels() const {
    QList<JZModal*> open;
    for (const QPointer<JZModal>& panel : panels_)
        if (panel) open.append(panel);
    return open;
}

JZModal* LobbyScreen::open_modal(ModalClass panel_class, const ModalArgs& args) {
    if (!panel_class) return nullptr;
    // Raising the layer puts it above the cover and toast too, so those are raised again in turn:
    // the final order is panels, cover, toast.
    modal_layer_->setGeometry(rect());
    modal_layer_->show();
    modal_layer_->raise();
    if (cover_) cover_->raise();
    if (toast_) toast_->raise();
    JZModal* panel = add_modal(modal_layer_, panel_class, args);
    panels_.append(panel);
    JZSound::ui(QString::fromLatin1(PANEL_OPEN_SOUND));
    return panel;
}

void LobbyScreen::close_modal(JZModal* panel) {
    QList<JZModal*> open = open_panels();
    // Null means the topmost panel. One that is already closing is no longer in the list, so a
    // second close of it does nothing.
    if (!panel && !open.isEmpty()) panel = open.last();
    if (!panel || !open.contains(panel)) return;
    panels_.removeAll(panel);
    panel->hide();
    panel->deleteLater();
    // The layer stays visible until the last panel goes; left showing, it would lie over the page
    // and take its presses.
    if (open_panels().isEmpty()) modal_layer_->hide();
}

void LobbyScreen::close_all_modals() {
    // Walks a copy of the list, since close_modal removes entries from panels_.
    for (JZModal* panel : open_panels()) close_modal(panel);
}

void LobbyScreen::toast(const QString& text) {
    // One toast at a time: a new one replaces the old at once instead of queueing behind it.
    if (toast_) {
        toast_->hide();
        toast_->deleteLater();
    }
    toast_ = new LobbyToast(text, now_ms(), this);
    toast_->raise();
    toast_->show();
}

void LobbyScreen::copy_text(const QString& text, const QString& message) {
    QGuiApplication::clipboard()->setText(text);
    JZSound::ui(QStringLiteral("sfx_ui_success"));
    toast(message);
}

void LobbyScreen::on_connection_changed(const QString& state) {
    // Removing first means a repeated "reconnecting" never stacks two covers, and any other state
    // simply clears it.
    remove_cover();
    if (state != QLatin1String("reconnecting")) return;
    cover_ = new OfflineCover([this] { app_.leave_room(); }, this);
    cover_->raise();
    if (toast_) toast_->raise();
    cover_->show();
}

void LobbyScreen::remove_cover() {
    if (!cover_) return;
    cover_->hide();
    cover_->deleteLater();
    // deleteLater frees the cover only later, so the pointer is cleared by hand; otherwise cover_
    // would still name a cover on its way out.
    cover_ = nullptr;
}

void LobbyScreen::request_start_game() {
    const json result = app_.start_game();
    if (!read_bool(result, "ok")) toast(app_.error_text(read_string(result, "error")));
}

void LobbyScreen::_enter_game() {
    ScreenSwitcher* screens = ScreenSwitcher::of(this);
    // A match can start while the local member holds no seat, or after another screen has taken
    // over; in both cases nothing happens. Checking here covers the signal, the deferred call at
    // arrival and direct callers alike.
    if (!screens || screens->current() != this || !app_.seated_in_game()) return;
    // A snapshot that names no game counts as mahjong.
    const std::string game = read_string(app_.snapshot(), "game", GameManifest::MAHJONG);
    if (!GameManifest::has(game)) return;
    const GameEntry entry = GameManifest::get_game(game);
    if (!entry.available || entry.scene.empty()) return;
    screens->change_to(QString::fromStdString(entry.scene));
}

void LobbyScreen::tick(int64_t now) {
    // The toast is given the frame time until advance returns true, which ends it.
    if (toast_ && toast_->advance(now)) {
        toast_->hide();
        toast_->deleteLater();
        toast_ = nullptr;
    }
}

}  // namespace jz
