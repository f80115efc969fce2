/*
 * Builds the landscape room page out of the room snapshot and rebuilds it whole on each room
 * update. _build() picks the background, computes layout_ once and connects the app's signals;
 * _build_all() then fills the left column, right panel, game strip and seat scene, adding each
 * widget to a named lobby layer. Button handlers change no widgets themselves: they call the app
 * or the lobby, and the page follows when room_updated arrives. The scene builders record each
 * member's widget in anchors, which _on_chat() uses to hang speech bubbles on the sender.
 */
#include "WideRoomPage.h"

#include <QFontMetrics>
#include <QBoxLayout>
#include <QGridLayout>
#include <QScrollArea>
#include <QTimer>

#include "JsonRead.h"
#include "GameManifest.h"
#include "I18n.h"
#include "JZSound.h"
#include "AvatarView.h"
#include "CardFit.h"
#include "LobbyApp.h"
#include "LobbyLayer.h"
#include "LobbyScreen.h"
#include "PaintModulation.h"
#include "UiKit.h"
#include "RoomMainState.h"
#include "RoomPage.h"
#include "RoomSeatPlan.h"
#include "JZModal.h"
#include "ModalScripts.h"
#include "ScrollColumn.h"

namespace jz {

namespace {

const QColor GLASS_FILL = QColor::fromRgbF(0.12f, 0.12f, 0.25f, 0.86f);
const QColor GLASS_EDGE = QColor::fromRgbF(1, 1, 1, 0.1f);
const QColor FIGURE_OFFLINE = QColor::fromRgbF(0.6f, 0.6f, 0.65f, 0.8f);
const QColor VIOLET{0x8b, 0x5c, 0xf6};
const QColor VIOLET_EDGE{0xb7, 0x9c, 0xff};

QString q(const std::string& text) { return QString::fromStdString(text); }
QString name_of(const nlohmann::json& member) { return q(read_string(member, "name")); }
int member_count(const nlohmann::json& snapshot) { return static_cast<int>(read_list(snapshot, "members").size()); }

// Shared by the table figures (32 px) and the grid cells (26 px); the caller sets parent and
// position.
PictureRect* ready_mark(int px) {
    PictureRect* mark =
        UiKit::texture_rect(UiKit::tex(QString::fromLatin1(WideRoomPage::READY_ICON)), {px, px});
    mark->setObjectName(QStringLiteral("Ready"));
    return mark;
}

BoxStyle glass(qreal radius) { return UiKit::box(GLASS_FILL, radius, GLASS_EDGE, 1, 14); }

// Both _settings_button() and _build_strip() take the face from here, because the button must be
// placed with the same style it was made with.
BoxStyle settings_face() { return UiKit::box(VIOLET, 18, VIOLET_EDGE, 2, 8, QColor::fromRgbF(0.55f, 0.36f, 0.96f, 0.4f)); }

// Shrinks a caption's font, down to 12 px, until its text fits `width`: narrow buttons keep
// their whole caption in longer languages.
void fit_caption(Caption* caption, int width) {
    // Callers pass the result of findChild directly, which is null when a button holds no caption.
    if (!caption) return;
    QFont font = caption->font();
    // Text still too wide at 12 px stays at 12 px. A font sized in points reports a pixel size of
    // -1, so the loop would leave it unchanged.
    while (font.pixelSize() > 12 && QFontMetrics(font).horizontalAdvance(caption->text()) > width)
        font.setPixelSize(font.pixelSize() - 1);
    caption->setFont(font);
}

}  // namespace

// Decides by id, not by name, so two members with the same name are told apart.
bool WideRoomPage::_mine(const nlohmann::json& member) const {
    return q(read_string(member, "id")) == room_app().local_id();
}

// Runs the one-time setup. Outside a room it returns before the layout is computed and the signals
// are connected, so such a page shows its background and nothing else until the lobby moves on.
void WideRoomPage::_build() {
    if (!UiKit::tex(QString::fromLatin1(BG)).isNull()) {
        set_background(QString::fromLatin1(BG));
    } else {
        // The fallback picture is tinted with a warm, darker colour after it has been set, by
        // reading it back from the lobby's background widget and replacing it.
        set_background(QString::fromLatin1(BG_FALLBACK), BG_FALLBACK_FOCUS);
        PictureRect* background = lobby->background();
        background->set_picture(modulated(background->picture(), QColor::fromRgbF(0.78f, 0.66f, 0.6f)));
    }
    LobbyApp& app = room_app();
    if (!app.in_room()) {
        // A stale page key: home, once the current page switch is over.
        QTimer::singleShot(0, lobby, [screen = QPointer<LobbyScreen>(lobby)] {
            if (screen) screen->show_page(QStringLiteral("home"));
        });
        return;
    }
    // Computed before anything is built, since the builders read their sizes and positions from
    // it. Updates reuse this value and do not measure the screen again.
    layout_ = WideRoomLayout::make({W(), H()}, lobby->safe());
    _build_all();
    // With this page as receiver, Qt drops both connections when the page is destroyed.
    connect(&app, &LobbyApp::room_updated, this, &WideRoomPage::_on_room_updated);
    connect(&app, &LobbyApp::chat_added, this, &WideRoomPage::_on_chat);
}

// Ignores the snapshot it is handed; _build_all() reads the app's current one. Any layer this page
// adds widgets to on a rebuild has to be in REBUILT_LAYERS, or each update would stack a second
// copy on top of the first.
void WideRoomPage::_on_room_updated(const nlohmann::json&) {
    if (!room_app().in_room()) return;
    for (const QString& name : RoomPage::REBUILT_LAYERS)
        if (LobbyLayer* layer = lobby->layer(name)) layer->clear();
    _build_all();
}

// Switches tabs through the update path, so the whole page is rebuilt, not just the right panel.
// Outside a room the new tab is stored but nothing is redrawn.
void WideRoomPage::set_tab(int tab) {
    right_tab = tab;
    _on_room_updated(room_app().snapshot());
}

void WideRoomPage::_build_all() {
    // The entries point at widgets of the previous build. Emptying the map first also drops
    // members who have left; _build_scene() fills it again.
    anchors.clear();
    const nlohmann::json& snapshot = room_app().snapshot();
    _build_left(snapshot);
    _build_right(snapshot);
    _build_strip(snapshot);
    _build_scene(snapshot);
}

// The object name is a default; _room_card(), _menu_card(), _own_card() and _build_strip() replace
// it with their own.
Panel* WideRoomPage::_glass_panel(qreal radius) const {
    Panel* panel = UiKit::panel(glass(radius));
    panel->setObjectName(QStringLiteral("Glass"));
    return panel;
}

// A radius of half the side turns the square into a circle. The icon takes 55% of it, rounded
// down: a 34 px button gets an 18 px icon.
Pressable* WideRoomPage::_icon_button(const QString& icon, std::function<void()> callback, int px) {
    Pressable* button = UiKit::pressable(std::move(callback), UiKit::box(QColor::fromRgbF(1, 1, 1, 0.12f), px / 2),
                                         std::nullopt, {px, px});
    button->setFixedSize(px, px);
    UiKit::add(UiKit::centered_row(button, 0), JZIcon::make(icon, int(0.55 * px), UiKit::WHITE));
    return button;
}

// Matches the menu entry that calls it: the host edits the room, a guest edits their own profile.
void WideRoomPage::_open_profile_or_settings() {
    open_panel(room_app().is_host() ? QStringLiteral("settings") : QStringLiteral("profile"));
}

// ---- Left column ----

void WideRoomPage::_build_left(const nlohmann::json& snapshot) {
    const qreal x = pad + lobby->safe().left;
    qreal y = pad;
    QWidget* logo = _logo();
    // The logo starts 6 px above the padding and is 60 px high, so it ends at pad + 54, and the
    // room card begins 2 px below it.
    place(logo, {x, y - 6}, {layout_.left_w, 60});
    add(QStringLiteral("TopHUD"), logo);
    y += 56;

    const int width = int(layout_.left_w);
    Panel* room = _room_card(snapshot);
    // The card must be filled before it is measured: its height at this width depends on its
    // content, and the menu's position follows from that height with a 14 px gap.
    const QSize room_face = fitted_face(room, width);
    place_face(room, QRect(QPointF(x, y).toPoint(), room_face));
    add(QStringLiteral("TopHUD"), room);
    y += room_face.height() + 14;

    Panel* menu = _menu_card();
    place_face(menu, QRect(QPointF(x, y).toPoint(), fitted_face(menu, width)));
    add(QStringLiteral("TopHUD"), menu);

    Panel* own = _own_card();
    // Anchored to the bottom edge and independent of y, so the own card stays put however tall the
    // two cards above it become.
    place_face(own, QRectF(x, H() - pad - 96 - lobby->safe().bottom, layout_.left_w, 96).toRect());
    add(QStringLiteral("BottomNavigation"), own);
}

QWidget* WideRoomPage::_logo() {
    const QPixmap picture = UiKit::tex(QString::fromLatin1(LOGO));
    // Without a logo picture the name is drawn as two outlined captions. Both forms carry the
    // object name Logo.
    if (!picture.isNull()) {
        PictureRect* logo = UiKit::texture_rect(picture, {int(layout_.left_w), 60});
        logo->setObjectName(QStringLiteral("Logo"));
        return logo;
    }
    QWidget* row = UiKit::hbox(6);
    row->setObjectName(QStringLiteral("Logo"));
    UiKit::add(row, JZIcon::make(QStringLiteral("gamepad"), 34, UiKit::BLUE));
    const QColor outline = QColor::fromRgbF(0.05f, 0.05f, 0.15f);
    UiKit::add(row, UiKit::outlined(UiKit::raw_label(QStringLiteral("Jorvi"), 30, UiKit::YELLOW, true), outline, 8));
    UiKit::add(row, UiKit::outlined(UiKit::raw_label(QStringLiteral("Zet"), 30, QColor(0x7c, 0xc8, 0xff), true),
                                    outline, 8));
    UiKit::add(row, UiKit::spacer());
    return row;
}

Panel* WideRoomPage::_room_card(const nlohmann::json& snapshot) {
    Panel* card = _glass_panel();
    card->setObjectName(QStringLiteral("RoomCard"));
    QWidget* column = UiKit::vbox(6);
    column->layout()->setContentsMargins(16, 14, 12, 14);
    UiKit::add(card, column);
    // The 28 px are the column's left and right margins, 16 + 12. A 256 px column leaves 228 px
    // for content.
    const int inner = int(layout_.left_w) - 28;

    QWidget* head = UiKit::add(column, UiKit::hbox(6));
    // Created empty because the text is cut to fit using the caption's own font, which exists only
    // once the caption does.
    Caption* name = UiKit::raw_label(QString(), 18, UiKit::WHITE, true);
    name->setObjectName(QStringLiteral("RoomName"));
    const bool host = room_app().is_host();
    // For the host, 40 px are kept free for the edit button: 34 px plus the row's 6 px spacing. In
    // a 256 px column the name gets 188 px, and 228 px for a guest.
    name->setText(QFontMetrics(name->font()).elidedText(q(read_string(snapshot, "roomName")), Qt::ElideRight,
                                                        inner - (host ? 40 : 0)));
    UiKit::add(head, name, 1);
    if (host) {
        Pressable* edit = _icon_button(QStringLiteral("edit"), [this] { open_panel(QStringLiteral("settings")); }, 34);
        edit->setObjectName(QStringLiteral("EditRoom"));
        UiKit::add(head, edit);
    }

    const QString code = q(read_string(snapshot, "roomId"));
    QWidget* code_row = UiKit::add(column, UiKit::hbox(6));
    Caption* id = UiKit::raw_label(QStringLiteral("Room ID  %1").arg(code), 14, QColor::fromRgbF(1, 1, 1, 0.85f));
    id->setObjectName(QStringLiteral("RoomCode"));
    UiKit::add(code_row, id, 1);
    // The handler captures its own copy of the code, as the local variable is gone by the time of
    // the click.
    Pressable* copy =
        _icon_button(QStringLiteral("copy"), [this, code] { lobby->copy_text(code, QStringLiteral("房间码已复制")); }, 30);
    copy->setObjectName(QStringLiteral("CopyCode"));
    UiKit::add(code_row, copy);

    const QColor green(0x4a, 0xde, 0x80);
    QWidget* net_row = UiKit::add(column, UiKit::hbox(6));
    UiKit::add(net_row, JZIcon::make(QStringLiteral("wifi"), 18, green));
    UiKit::add(net_row, UiKit::label(QStringLiteral("附近 (Wi-Fi)"), 14, green, true));
    UiKit::add(net_row, UiKit::spacer());
    UiKit::add(net_row, JZIcon::make(QStringLiteral("person"), 18, UiKit::WHITE));
    // The first number is the length of the members list; the second falls back to 0 when the
    // snapshot yields no usable capacity.
    Caption* count = UiKit::raw_label(QStringLiteral("%1 / %2").arg(member_count(snapshot)).arg(
                                          read_whole(snapshot, "capacity", 0, 1000).value_or(0)),
                                      14, UiKit::WHITE, true);
    count->setObjectName(QStringLiteral("MemberCount"));
    UiKit::add(net_row, count);
    return card;
}

Panel* WideRoomPage::_menu_card() {
    Panel* card = _glass_panel();
    card->setObjectName(QStringLiteral("Menu"));
    QWidget* column = UiKit::vbox(4);
    column->layout()->setContentsMargins(10, 10, 10, 10);
    UiKit::add(card, column);
    const bool host = room_app().is_host();
    // Builds one menu row and appends it to the column, so the order of the calls below is the
    // order on screen. The active flag selects the yellow face, the dark ink and the icon's second
    // colour together.
    const auto item = [column](const char* icon, const QString& text, std::function<void()> action, bool active) {
        Pressable* button = active ? UiKit::pressable(std::move(action), UiKit::yellow_box(16), UiKit::yellow_box(16),
                                                      {0, 50})
                                   : UiKit::pressable(std::move(action), std::nullopt,
                                                      UiKit::box(QColor::fromRgbF(1, 1, 1, 0.12f), 16), {0, 50});
        button->setObjectName(QStringLiteral("MenuItem"));
        button->setProperty("active", active);
        QWidget* row = UiKit::centered_row(button, 14);
        row->layout()->setContentsMargins(14, 0, 10, active ? 4 : 0);
        row->layout()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const QColor ink = active ? UiKit::INK_ON_YELLOW : UiKit::WHITE;
        UiKit::add(row, JZIcon::make(QString::fromLatin1(icon), 26, ink, active ? UiKit::YELLOW : UiKit::NAVY));
        UiKit::add(row, UiKit::label(text, 18, ink, true));
        UiKit::add(column, button);
    };
    // Stands for the page already showing, so it is the active row and gets an empty action.
    item("home", QStringLiteral("大厅"), {}, true);
    item("gamepad", QStringLiteral("游戏"), [this] { open_panel(QStringLiteral("games")); }, false);
    item("invite", QStringLiteral("邀请"), [this] { open_panel(QStringLiteral("invite")); }, false);
    item("gear", host ? QStringLiteral("房间设置") : QStringLiteral("编辑资料"),
         [this] { _open_profile_or_settings(); }, false);
    item("sound", QStringLiteral("声音"),
         [this] {
             ModalArgs args;
             args.kind = QStringLiteral("sound");
             lobby->open_modal(ModalScripts::by_name(QStringLiteral("info")), args);
         },
         false);
    // Caption and confirmation both depend on the same host flag, so a host is asked about closing
    // the room and a guest about leaving it. The action opens the dialog only; it does not leave
    // the room itself.
    item("exit", host ? QStringLiteral("关闭房间") : QStringLiteral("离开房间"),
         [this, host] {
             lobby->open_modal(ModalScripts::by_name(QStringLiteral("confirm")),
                               RoomMainState::leave_confirmation(host, lobby));
         },
         false);
    return card;
}

Panel* WideRoomPage::_own_card() {
    LobbyApp& app = room_app();
    // Reads the local player's entry from the app, not from the snapshot passed to the other
    // builders.
    const nlohmann::json me = app.member(app.local_id().toStdString());
    Panel* card = _glass_panel();
    card->setObjectName(QStringLiteral("OwnCard"));
    QWidget* row = UiKit::hbox(12);
    row->layout()->setContentsMargins(12, 10, 12, 10);
    UiKit::add(card, row);
    // C01 is the avatar used when the member's entry names none.
    AvatarView* avatar = AvatarView::make(q(read_string(me, "avatar", "C01")), 72, UiKit::WHITE,
                                          q(read_string(me, "avatarData")), 3);
    UiKit::add(row, avatar, 0, Qt::AlignVCenter);
    add_member_tap(avatar, me);

    QWidget* column = UiKit::add(row, UiKit::vbox(6), 1);
    QWidget* name_row = UiKit::add(column, UiKit::hbox(4));
    Caption* name = UiKit::raw_label(QString(), 18, UiKit::WHITE, true);
    name->setObjectName(QStringLiteral("OwnName"));
    // The margins (24), avatar (72), gaps (12 and 4) and edit button (32) add up to 144 px; taking
    // off 160 leaves 16 px to spare. A 256 px column gives the name 96 px.
    name->setText(QFontMetrics(name->font()).elidedText(name_of(me), Qt::ElideRight, int(layout_.left_w) - 160));
    UiKit::add(name_row, name, 1);
    Pressable* edit = _icon_button(QStringLiteral("edit"), [this] { open_panel(QStringLiteral("profile")); }, 32);
    edit->setObjectName(QStringLiteral("EditProfile"));
    UiKit::add(name_row, edit);
    QWidget* tags = UiKit::add(column, UiKit::hbox(6));
    UiKit::add(tags, UiKit::tag(app.is_host() ? QStringLiteral("房主") : QStringLiteral("成员"), UiKit::YELLOW,
                                UiKit::INK_ON_YELLOW, 12));
    if (read_bool(me, "ready")) UiKit::add(tags, UiKit::tag(QStringLiteral("已准备"), UiKit::MINT, UiKit::MINT_DARK, 12));
    UiKit::add(tags, UiKit::spacer());
    return card;
}

// ---- Game strip and buttons ----

void WideRoomPage::_build_strip(const nlohmann::json& snapshot) {
    const QRectF strip = layout_.strip();
    Panel* back = _glass_panel();
    back->setObjectName(QStringLiteral("GameStrip"));
    place_face(back, strip.toRect());
    add(QStringLiteral("ActionBar"), back);

    // A snapshot without a game counts as mahjong, the same default _on_card() uses, so the
    // highlighted card is also the one whose click does nothing.
    const std::string current = read_string(snapshot, "game", GameManifest::MAHJONG);
    const std::vector<GameEntry> games = GameManifest::available_games();
    // The 20 px are the 10 px inset above and below the cards: a strip 144 px high holds cards of
    // 124 px.
    const QSizeF card(layout_.card_width(int(games.size())), layout_.strip_h - 20);
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("GameCards"));
    area->setFrameShape(QFrame::NoFrame);
    // Both bars are hidden; when cards at their minimum width overflow the strip, drag_scroll()
    // lets the player reach them by dragging.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    QWidget* row = UiKit::hbox(10);
    for (const GameEntry& game : games) UiKit::add(row, _game_card(game, game.id == current, card));
    // The scroll area is not set to resize its widget, so the row keeps the size of its content
    // and can be wider than the viewport. The cards must therefore be in it by now.
    row->adjustSize();
    area->setWidget(row);
    row->setAutoFillBackground(false);  // setWidget turns it on
    place(area, strip.topLeft() + QPointF(10, 10), strip.size() - QSizeF(20, 20));
    add(QStringLiteral("ActionBar"), UiKit::drag_scroll(area));

    Pressable* main = _main_button(snapshot);
    place(main, layout_.main_button().topLeft(), layout_.main_button().size());
    add(QStringLiteral("ActionBar"), main);
    Pressable* settings = _settings_button();
    place_face(settings, settings_face(), layout_.settings_button().toRect());
    add(QStringLiteral("ActionBar"), settings);
}

// Makes one card of the strip at a fixed outer size and positions its icon and captions by hand,
// without a layout. The current game gets its own colour, darkened, and a yellow edge; the others
// share a neutral fill.
Pressable* WideRoomPage::_game_card(const GameEntry& game, bool current, QSizeF size) {
    const QColor colour(q(game.color));
    const QColor fill = current ? colour.darker(118) : QColor::fromRgbF(0.2f, 0.2f, 0.35f, 0.9f);
    const BoxStyle face = current ? UiKit::box(fill, 18, UiKit::YELLOW, 3, 4)
                                  : UiKit::box(fill, 18, QColor::fromRgbF(1, 1, 1, 0.12f), 1, 4);
    // The card keeps room for its shadow inside the strip's row.
    const QSize outer = size.toSize();
    // The shadow's room comes off the outer size, and origin below shifts the children by the same
    // margins, so they line up with the visible face and not with the widget's corner.
    const QSize side = outer.shrunkBy(face.room());
    // The game is captured by value, since the list it comes from is local to _build_strip().
    Pressable* card = UiKit::pressable([this, game] { _on_card(game); }, face, std::nullopt, side);
    card->setObjectName(QStringLiteral("GameCard_") + q(game.id));
    card->setProperty("current", current);
    card->setFixedSize(outer);
    const QPoint origin(face.room().left(), face.room().top());
    // The tile above, the name and the player count below it on the card's own face.
    const int text_room = 42;
    // Whichever of width and height is tighter decides the tile, and a tiny card gets 0 instead of
    // a negative size. A face of 112 x 116 gives min(92, 66) = 66: the name then fills y 74 to 96
    // and the player count 96 to 112, which leaves 4 px at the bottom.
    const int tile = std::max(0, std::min(side.width() - 20, side.height() - 8 - text_room));
    QWidget* icon = JZModal::game_icon(game, tile, 14);
    icon->setParent(card);
    icon->move(origin + QPoint((side.width() - tile) / 2, 6));
    // The text colour follows the fill's brightness, so a light game colour gets dark ink.
    const bool ink = UiKit::is_light(fill);
    Caption* name = UiKit::raw_label(q(game.name), 16, ink ? UiKit::INK : UiKit::WHITE, true, Qt::AlignHCenter);
    fit_caption(name, side.width() - 10);
    name->setParent(card);
    name->setGeometry(origin.x() + 2, origin.y() + 6 + tile + 2, side.width() - 4, 22);
    const QColor soft = ink ? QColor(UiKit::INK.red(), UiKit::INK.green(), UiKit::INK.blue(), 210)
                            : QColor::fromRgbF(1, 1, 1, 0.8f);
    Caption* players = UiKit::raw_label(q(game.players), 12, soft, false, Qt::AlignHCenter);
    players->setParent(card);
    players->setGeometry(origin.x() + 2, origin.y() + 6 + tile + 24, side.width() - 4, 16);
    return card;
}

// Asks the app to change the room's game. A refusal is shown as a toast; on success nothing
// happens here, and the highlight moves when the update rebuilds the strip.
void WideRoomPage::_on_card(const GameEntry& game) {
    LobbyApp& a = room_app();
    // A guest looks at the games through "查看游戏".
    if (!a.is_host() || game.id == read_string(a.snapshot(), "game", GameManifest::MAHJONG)) return;
    const nlohmann::json result = a.configure({{"game", game.id}});
    if (!read_bool(result, "ok")) lobby->toast(a.error_text(read_string(result, "error")));
}

// Maps the state that RoomMainState::of() derives from app and snapshot to one button. Each case
// has to set the button, because it is used right after the switch without a null check; a new
// state needs a case here.
Pressable* WideRoomPage::_main_button(const nlohmann::json& snapshot) {
    const int h = int(layout_.main_h);
    Pressable* button = nullptr;
    switch (RoomMainState::of(room_app(), snapshot)) {
    case RoomMainState::State::EnterGame:
        button = UiKit::primary_button(RoomMainState::enter_caption(snapshot), [this] { lobby->_enter_game(); }, h);
        break;
    case RoomMainState::State::GameRunning: button = RoomMainState::running_button(lobby, h); break;
    case RoomMainState::State::Start:
        button = UiKit::primary_button(QStringLiteral("开始游戏"), [this] { lobby->request_start_game(); }, h, {}, 19);
        // A narrow button: a smaller icon, kept close to the caption.
        if (QWidget* row = button->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Relies on primary_button() giving its inner row a box layout, as the cast is not
            // checked. The icon goes in at the caption's index, which puts it in front of the
            // text.
            auto* line = static_cast<QBoxLayout*>(row->layout());
            line->setContentsMargins(4, 0, 4, 5);
            line->setSpacing(6);
            line->insertWidget(line->indexOf(row->findChild<Caption*>()),
                               JZIcon::make(QStringLiteral("send"), 22, UiKit::INK_ON_YELLOW));
        }
        break;
    case RoomMainState::State::ChooseGame:
        button = UiKit::primary_button(QStringLiteral("选择游戏"), [this] { open_panel(QStringLiteral("games")); }, h, {}, 16);
        break;
    case RoomMainState::State::CancelReady:
        // Only sends the request; the button turns back into the ready one when the next update
        // rebuilds the strip.
        button = UiKit::primary_button(QStringLiteral("取消准备"), [this] { room_app().set_ready(false); }, h);
        // The room's ready cues play when the update arrives.
        JZSound::tag(button, "none");
        break;
    case RoomMainState::State::Ready:
        button = UiKit::primary_button(QStringLiteral("准备"), [this] { room_app().set_ready(true); }, h);
        JZSound::tag(button, "none");
        break;
    }
    button->setObjectName(QStringLiteral("MainButton"));
    const bool icon = button->findChildren<JZIcon*>().size() > 0;
    // Subtracts 24 px for the sides and, with an icon, 28 px more: in the start button that is 22
    // px of icon and 6 px of spacing. A 135 px button leaves its caption 83 px, or 111 px without
    // an icon.
    fit_caption(button->findChild<Caption*>(), int(layout_.btn_w) - 24 - (icon ? 28 : 0));
    return button;
}

// The host opens the settings, while a guest gets the list of games to look at. The minimum size
// is zero because _build_strip() sets the real size from the layout.
Pressable* WideRoomPage::_settings_button() {
    const bool host = room_app().is_host();
    const BoxStyle face = settings_face();
    Pressable* button = UiKit::pressable(
        [this, host] { open_panel(host ? QStringLiteral("settings") : QStringLiteral("games")); }, face,
        UiKit::box(VIOLET.darker(110), 18, VIOLET_EDGE, 2), {0, 0});
    button->setObjectName(QStringLiteral("GameSettings"));
    QWidget* row = UiKit::centered_row(button, 8);
    UiKit::add(row, JZIcon::make(QStringLiteral("gear"), 22, UiKit::WHITE));
    Caption* caption = UiKit::label(host ? QStringLiteral("游戏设置") : QStringLiteral("查看游戏"), 17, UiKit::WHITE, true);
    UiKit::add(row, caption);
    // The 30 px are the 22 px icon and the row's 8 px spacing; the other 16 px stay free at the
    // sides.
    fit_caption(caption, int(layout_.btn_w) - 16 - 30);
    return button;
}

// ---- Seat scene ----

void WideRoomPage::_build_scene(const nlohmann::json& snapshot) {
    // The local player comes first in this order and so takes seat 0, or the first cell of the
    // grid.
    const std::vector<nlohmann::json> members =
        RoomSeatPlan::ordered_members(snapshot, room_app().local_id().toStdString());
    const int limit = SEATS::limit(snapshot);
    if (WideRoomLayout::uses_grid(int(members.size()), limit)) {
        _build_seat_grid(members, limit);
        return;
    }
    // The table goes into its layer before the front figures, seat controls and labels that share
    // it. Without the picture the seats are still built in the same places.
    const QPixmap table = UiKit::tex(QString::fromLatin1(TABLE));
    if (!table.isNull()) {
        PictureRect* picture = UiKit::texture_rect(table, layout_.table().size().toSize(), PictureRect::Stretch::Scale);
        picture->setObjectName(QStringLiteral("Table"));
        place(picture, layout_.table().topLeft());
        add(QStringLiteral("CentralTable"), picture);
    }
    const std::vector<int> ai = SEATS::ai_positions(snapshot);
    // Past the grid check there are at most six members and no more than the limit, so each of
    // them gets a seat here. With 4 members and a limit of 8, seats 0 to 3 hold figures, and 4 and
    // 5 hold controls.
    const int seats = std::min(limit, WideRoomLayout::SEAT_POINTS);
    for (int i = 0; i < seats; ++i) {
        const WideRoomLayout::SeatPoint seat = layout_.seat(i);
        if (i < int(members.size())) {
            _add_figure(members[size_t(i)], seat);
            continue;
        }
        const int d = WideRoomLayout::CONTROL;
        // Reached only when no member stands at this index, so a member takes precedence over an
        // AI listed for the same place.
        SeatControl* control = std::find(ai.begin(), ai.end(), i) != ai.end() ? SEATS::ai_card(lobby, i, d)
                                                                                : SEATS::empty_button(lobby, i, d);
        // Half the control's side centres it on the foot's x. At a seat 150 px high its top lies
        // 97.5 px above the foot, so the 72 px control ends 25.5 px above it, about where a
        // figure's body would be.
        control->move_square_to(seat.foot - QPointF(d / 2.0, 0.65 * seat.h));
        control->setProperty("front", seat.front);
        add(QStringLiteral("CentralTable"), control);
    }
}

// Adds a member as two widgets: the figure, in a layer that depends on its row, and its labels,
// kept in the table's layer so that the table does not cover the name of someone in the back row.
void WideRoomPage::_add_figure(const nlohmann::json& member, const WideRoomLayout::SeatPoint& seat) {
    const qreal h = seat.h;
    const int side = int(h);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("Figure"));
    holder->setProperty("front", seat.front);
    holder->resize(side, side);
    QPixmap picture = AvatarView::texture_for(q(read_string(member, "avatar")), q(read_string(member, "avatarData")));
    // A member without an online flag counts as online; an offline one is greyed by tinting the
    // picture.
    if (!read_bool(member, "online", true)) picture = modulated(picture, FIGURE_OFFLINE);
    UiKit::texture_rect(picture, {side, side})->setParent(holder);
    if (read_bool(member, "ready")) {
        PictureRect* mark = ready_mark(32);
        mark->setParent(holder);
        // For a figure of 150 px the mark sits at (108, 12) and ends at x 140, inside the holder,
        // which would clip it otherwise.
        mark->move(QPointF(0.72 * h, 0.08 * h).toPoint());
    }
    // The seat point is the bottom centre of the figure, so half the width and the full height are
    // taken off to get the top left corner.
    place(holder, seat.foot - QPointF(h / 2, h));
    // Back-row figures stand behind the table, front-row ones before it.
    add(seat.front ? QStringLiteral("CentralTable") : QStringLiteral("PlayerAvatars"), holder);
    anchors.insert(q(read_string(member, "id")), holder);
    add_member_tap(holder, member);

    QWidget* column = UiKit::vbox(2);
    column->setObjectName(QStringLiteral("Labels"));
    // The labels overlap the figure; letting the mouse through means a tap on the name still
    // reaches the holder below.
    column->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (read_bool(member, "host"))
        UiKit::add(column, UiKit::tag(QStringLiteral("Host"), UiKit::BLUE, UiKit::WHITE, 14), 0, Qt::AlignHCenter);
    const QString name = _mine(member) ? q(I18n::format("%s（你）", {read_string(member, "name")})) : name_of(member);
    UiKit::add(column, UiKit::name_plate(name), 0, Qt::AlignHCenter);
    // The width must be final before the next line centres the column on the figure. Its top is at
    // 0.7 of the height in front and 0.6 at the back: 105 or 90 px down for a figure of 150.
    column->adjustSize();
    place(column, holder->pos() + QPointF(0.5 * h - column->width() / 2.0, (seat.front ? 0.7 : 0.6) * h));
    add(QStringLiteral("CentralTable"), column);
}

// Replaces the table when there are too many members for it. It shows members only, with no AI
// cards or empty seats, in rows that scroll inside a dark frame reaching from the top of the band
// to the floor line.
void WideRoomPage::_build_seat_grid(const std::vector<nlohmann::json>& members, int seat_limit) {
    const qreal top = layout_.grid_top();
    Panel* frame = UiKit::panel(UiKit::box(QColor::fromRgbF(0, 0, 0, 0.35f), 24));
    frame->setObjectName(QStringLiteral("SeatFrame"));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    place(frame, {layout_.x0, top}, {layout_.band_width(), layout_.floor_y - top});
    add(QStringLiteral("SeatMarkers"), frame);

    Panel* count = UiKit::tag(QString(), QColor::fromRgbF(0, 0, 0, 0.7f), UiKit::WHITE, 15);
    count->setObjectName(QStringLiteral("PlayerCount"));
    // The tag was created with an empty text, so it has to be resized after the caption is filled
    // in.
    if (Caption* caption = count->findChild<Caption*>())
        caption->setText(q(I18n::format("玩家：%d / %d", {int(members.size()), seat_limit})));
    count->adjustSize();
    place(count, {layout_.x0 + 14, top + 12});
    add(QStringLiteral("TopHUD"), count);

    const SeatGrid seats = seat_grid(10);
    QScrollArea* area = seats.area;
    QGridLayout* grid = seats.grid;
    const int cols = layout_.grid_columns();
    const int cell_width = layout_.grid_cell_width();
    const int d = layout_.grid_diameter();
    int slot = 0;
    for (const nlohmann::json& member : members) {
        auto* cell = new QWidget;
        cell->setObjectName(QStringLiteral("Cell"));
        // Below the circle 36 px are added for the name plate, which starts 8 px above the
        // circle's lower edge and so has 44 px.
        cell->setFixedSize(cell_width, d + 36);
        auto* holder = new QWidget(cell);
        holder->setObjectName(QStringLiteral("Avatar"));
        holder->setGeometry((cell_width - d) / 2, 0, d, d);
        AvatarView::make(q(read_string(member, "avatar")), d, _mine(member) ? UiKit::YELLOW : UiKit::WHITE,
                         q(read_string(member, "avatarData")), 3)
            ->setParent(holder);
        if (read_bool(member, "ready")) {
            PictureRect* mark = ready_mark(26);
            mark->setParent(holder);
            mark->move(d - 22, -4);
        }
        Panel* plate = UiKit::name_plate(name_of(member));
        plate->setParent(cell);
        plate->adjustSize();
        plate->move((cell_width - plate->width()) / 2, d - 8);
        // The plate was added later and would lie over the circle's lower edge; raising the holder
        // puts the avatar on top where they overlap.
        holder->raise();
        // Bubbles attach to the avatar alone, not to the cell with its name plate.
        anchors.insert(q(read_string(member, "id")), holder);
        add_member_tap(holder, member);
        // Fills row by row: with 6 columns, slot 7 lands in row 1, column 1.
        grid->addWidget(cell, slot / cols, slot % cols);
        ++slot;
    }
    seats.finish();
    // The area starts 52 px below the frame's top, clear of the player count, and ends 8 px above
    // the floor line.
    place(area, layout_.grid_area().topLeft(), layout_.grid_area().size());
    add(QStringLiteral("PlayerAvatars"), UiKit::drag_scroll(area));
}

// Handles a message without rebuilding the page. It is marked read only if the chat tab is open
// and its list exists; the speech bubble is shown whichever tab is open.
void WideRoomPage::_on_chat(const nlohmann::json& message) {
    if (right_tab == 0 && chat_list) {
        _add_chat_row(message);
        room_app().mark_chat_read();
        // Comes after the row is added, so that the new message is part of the list being
        // scrolled.
        UiKit::scroll_to_bottom(chat_scroll.data());
    }
    // A sender with no widget in the scene yields null, and the message then gets no bubble.
    QWidget* anchor = anchors.value(q(read_string(message, "sender")));
    if (!anchor) return;
    // attach() may return null, in which case there is nothing to add to the layer.
    if (SpeechBubble* bubble = SpeechBubble::attach(lobby, lobby->safe().top, anchor, message, _bubbles))
        add(QStringLiteral("SpeechBubbles"), bubble);
}

}  // namespace jz
