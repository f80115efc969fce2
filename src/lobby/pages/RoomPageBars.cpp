// The portrait room page's bars: the top bar, the game-card carousel, the main button, the
// bottom navigation, the more sheet and the leave confirmation.
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QScrollArea>

#include "JsonRead.h"
#include "GameManifest.h"
#include "I18n.h"
#include "JZSound.h"
#include "AvatarView.h"
#include "LobbyApp.h"
#include "LobbyLayer.h"
#include "LobbyScreen.h"
#include "UiKit.h"
#include "RoomMainState.h"
#include "RoomPage.h"
#include "JZModal.h"

namespace jz {

namespace {

constexpr int NAV_HEIGHT = 62;
constexpr int MAIN_HEIGHT = 56;
constexpr int CARD_HEIGHT = 92;
constexpr int MIN_CARD_WIDTH = 220;
const QColor DARK_PANEL = QColor::fromRgbF(0.1f, 0.11f, 0.24f, 0.82f);
const QColor NAV_FILL = QColor::fromRgbF(0.1f, 0.11f, 0.24f, 0.92f);
const QColor TITLE_PLATE = QColor::fromRgbF(0.1f, 0.11f, 0.24f, 0.72f);


// The text comes back finished, arguments in place, so callers give it to raw_label or setText
// instead of UiKit::label.
QString filled(const char* pattern, std::vector<nlohmann::json> args) {
    return QString::fromStdString(I18n::format(pattern, std::move(args)));
}

// Counts the people only: AI seats are not in "members" and are reported through "aiCount".
int member_count(const nlohmann::json& snapshot) { return static_cast<int>(read_list(snapshot, "members").size()); }

}  // namespace

// Both _build_bottom and _build_nav place by this value, so a navigation bar replaced on its own
// lands exactly on the fill that stayed behind. With H() 844 and a bottom inset of 34 it is 844 -
// 34 - 62 = 748.
qreal RoomPage::_nav_y() const { return H() - lobby->safe().bottom - NAV_HEIGHT; }

// Adds the title group, the count pill and the two buttons to "TopHUD". Everything is placed from
// `left` and `top`, or back from the right edge, so a change in one width has to be carried into
// the offsets of its neighbours.
void RoomPage::_build_top_hud(const nlohmann::json& snapshot) {
    LobbyApp& a = room_app();
    const qreal left = 16;
    const qreal top = lobby->safe().top + 4;

    // The title sits on a dark plate of its own: the bunting behind it is bright and busy.
    Panel* plate = UiKit::panel(UiKit::box(TITLE_PLATE, 16));
    // Added before the badge, the name and the code row so that they are drawn over it. Its
    // geometry is set further down, once the widths of those texts are known.
    plate->setObjectName(QStringLiteral("TitlePlate"));
    plate->setAttribute(Qt::WA_TransparentForMouseEvents);
    add(QStringLiteral("TopHUD"), plate);

    const nlohmann::json host = a.member(read_string(snapshot, "hostId"));
    // The same id picks both the tint and the picture, so a host without an avatar, or a host
    // entry that is not found, gets C01 for both.
    const QString avatar = QString::fromStdString(read_string(host, "avatar", "C01"));
    Panel* badge = UiKit::panel(UiKit::box(AvatarView::tint_for(avatar), 12, UiKit::WHITE, 2));
    badge->setObjectName(QStringLiteral("HostAvatar"));
    // The 2 px margins leave 40 - 2 * 2 = 36 px inside the badge, the size of the picture.
    badge->layout()->setContentsMargins(2, 2, 2, 2);
    UiKit::add(badge, UiKit::texture_rect(AvatarView::texture_for(avatar, QString::fromStdString(
                                                                               read_string(host, "avatarData"))),
                                          {36, 36}));
    place(badge, {left, top}, {40, 40});
    add(QStringLiteral("TopHUD"), badge);

    // The name as the room has it: never translated.
    const int name_width = int(W() - 190);
    Caption* name = UiKit::shadowed(UiKit::raw_label(QString(), 21, UiKit::WHITE, true));
    name->setObjectName(QStringLiteral("RoomName"));
    // Measured with the label's own font, so the cut matches what is drawn. On a 390 px wide page
    // name_width is 200: the name runs from x 66 to 266 and ends 8 px before the invite button at
    // 274.
    name->setText(QFontMetrics(name->font()).elidedText(QString::fromStdString(read_string(snapshot, "roomName")),
                                                        Qt::ElideRight, name_width));
    place(name, {left + 50, top - 4}, {qreal(name_width), 30});
    add(QStringLiteral("TopHUD"), name);

    const QString code = QString::fromStdString(read_string(snapshot, "roomId"));
    QWidget* code_row = UiKit::hbox(4);
    Caption* id = UiKit::shadowed(UiKit::raw_label(QStringLiteral("ID: %1").arg(code), 13,
                                                   QColor::fromRgbF(1, 1, 1, 0.85f), true));
    id->setObjectName(QStringLiteral("RoomCode"));
    UiKit::add(code_row, id);
    // The handler keeps its own copy of the code, as the snapshot passed to this method may be
    // gone by the time of the press.
    Pressable* copy = UiKit::pressable([this, code] { lobby->copy_text(code, QStringLiteral("房间码已复制")); },
                                       std::nullopt, std::nullopt, {28, 24});
    copy->setObjectName(QStringLiteral("CopyCode"));
    UiKit::add(UiKit::centered_row(copy, 0), JZIcon::make(QStringLiteral("copy"), 16, UiKit::WHITE));
    UiKit::add(code_row, copy);
    // The row needs its final size here: its width is read below to size the plate.
    code_row->adjustSize();
    place(code_row, {left + 50, top + 26});
    add(QStringLiteral("TopHUD"), code_row);
    // Measures the text as shown, after eliding, so a long name does not stretch the plate past
    // what can be seen.
    const qreal title_width =
        std::max<qreal>(QFontMetrics(name->font()).horizontalAdvance(name->text()), code_row->width());
    // 56 is the way from the plate's left edge to the text (6 + 50), and 12 is the margin after
    // it. Texts 100 px wide give a plate of 168. The cap is the same sum for a full name_width, so
    // it only takes effect when the code row is wider than the name may be.
    place(plate, {left - 6, top - 6}, {std::min(56 + title_width + 12, qreal(name_width) + 68), 60});

    Panel* pill = UiKit::panel(UiKit::box(QColor::fromRgbF(0, 0, 0, 0.3f), 14, QColor::fromRgbF(1, 1, 1, 0.18f), 1));
    pill->setObjectName(QStringLiteral("CountPill"));
    // The panel comes with a layout, and a widget can hold only one: the old one must go before
    // the row below can be installed.
    delete pill->layout();
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(10, 4, 12, 4);
    row->setSpacing(6);
    row->addWidget(JZIcon::make(QStringLiteral("person"), 16, UiKit::WHITE));
    // A capacity that cannot be read is shown as 0 and does not stop the bar from being built.
    Caption* humans = UiKit::raw_label(
        filled("%d / %d 真人", {member_count(snapshot), read_whole(snapshot, "capacity", 0, 1000).value_or(0)}), 13,
        UiKit::WHITE, true);
    humans->setObjectName(QStringLiteral("Humans"));
    row->addWidget(humans);
    const int ai = int(read_whole(snapshot, "aiCount", 0, 1000).value_or(0));
    if (ai > 0) {
        JZIcon* crown = JZIcon::make(QStringLiteral("crown"), 16, UiKit::YELLOW);
        crown->setObjectName(QStringLiteral("AiCrown"));
        row->addWidget(crown);
        // The pattern keeps its full-width brackets in every language.
        const std::string game = GameManifest::get_game(read_string(snapshot, "game", GameManifest::MAHJONG)).name;
        Caption* ai_text = UiKit::raw_label(
            QString::fromStdString(I18n::format("%d AI（%s）", {ai, game})), 13, UiKit::WHITE, true);
        ai_text->setObjectName(QStringLiteral("AiCount"));
        row->addWidget(ai_text);
    }
    // Sized after the optional AI part has been added, so the pill fits its contents with or
    // without it.
    pill->adjustSize();
    // The plate ends at top - 6 + 60 = top + 54, which leaves 10 px above the pill.
    place(pill, {left, top + 64});
    add(QStringLiteral("TopHUD"), pill);

    Pressable* invite = UiKit::pressable([this] { open_panel(QStringLiteral("invite")); },
                                         UiKit::box(UiKit::TEAL, 14, QColor::fromRgbF(1, 1, 1, 0.35f), 1), std::nullopt,
                                         {48, 48});
    invite->setObjectName(QStringLiteral("InviteButton"));
    invite->setFixedSize(48, 48);
    QWidget* invite_column = UiKit::centered_column(invite, 0);
    UiKit::add(invite_column, JZIcon::make(QStringLiteral("qr"), 22, UiKit::WHITE), 0, Qt::AlignHCenter);
    UiKit::add(invite_column, UiKit::label(QStringLiteral("邀请"), 9, UiKit::WHITE, true, Qt::AlignHCenter), 0,
               Qt::AlignHCenter);
    // Counted from the right edge: the 16 px margin, the gear's 44, a gap of 8 and the button's
    // own 48. A change to the gear's size has to be repeated here.
    place(invite, {W() - 16 - 44 - 8 - 48, top});
    add(QStringLiteral("TopHUD"), invite);

    Pressable* gear = UiKit::pressable([this] { _open_settings(); },
                                       UiKit::box(QColor::fromRgbF(0, 0, 0, 0.3f), 22, QColor::fromRgbF(1, 1, 1, 0.2f), 1),
                                       std::nullopt, {44, 44});
    gear->setObjectName(QStringLiteral("Gear"));
    gear->setFixedSize(44, 44);
    UiKit::add(UiKit::centered_row(gear, 0), JZIcon::make(QStringLiteral("gear"), 24, UiKit::WHITE));
    // The 2 px centre the 44 px gear on the 48 px invite button beside it.
    place(gear, {W() - 16 - 44, top + 2});
    add(QStringLiteral("TopHUD"), gear);
}

// The role is read at the press: the host gets the room's settings, everyone else their own
// profile.
void RoomPage::_open_settings() {
    open_panel(room_app().is_host() ? QStringLiteral("settings") : QStringLiteral("profile"));
}

// Stacks the bars from the bottom up, each placed from the one below it. With _nav_y() at 782 the
// button is at 782 - 10 - 56 = 716, the cards at 716 - 12 - 92 = 612, and the scene ends at 598.
// The seats are laid out against scene_bottom, so this must run before the scene is built.
void RoomPage::_build_bottom(const nlohmann::json& snapshot) {
    const qreal nav_y = _nav_y();
    const qreal button_y = nav_y - 10 - MAIN_HEIGHT;
    const qreal cards_y = button_y - 12 - CARD_HEIGHT;
    scene_bottom = cards_y - 14;

    // Under the navigation's fill, which hides its lower corners; it takes the presses that miss
    // the cards and the button.
    Panel* back = UiKit::panel(UiKit::box(DARK_PANEL, 26, Qt::transparent, 0, 10));
    back->setObjectName(QStringLiteral("BottomPanel"));
    // Its face spans the screen; the shadow's room lies outside it.
    const QMargins room = back->style().room();
    // In the same example the face runs from 598 down to 808, 30 px past the top of the
    // navigation's fill at 778. That is more than the 26 px corner radius, so the lower corners
    // stay hidden.
    place(back, {-qreal(room.left()), cards_y - 14 - room.top()},
          {W() + room.left() + room.right(), nav_y - 4 - (cards_y - 14) + 30 + room.top() + room.bottom()});
    add(QStringLiteral("EnvironmentFront"), back);

    add(QStringLiteral("ActionBar"), _carousel(snapshot, cards_y));
    Pressable* main = _main_button(snapshot);
    place(main, {16, button_y}, {W() - 32, MAIN_HEIGHT});
    add(QStringLiteral("ActionBar"), main);

    Panel* fill = UiKit::panel(UiKit::box(NAV_FILL, 0));
    fill->setObjectName(QStringLiteral("NavFill"));
    // Reaches down to the screen's edge, so the strip of the bottom inset under the navigation bar
    // is filled as well.
    place(fill, {0, nav_y - 4}, {W(), H() - nav_y + 4});
    add(QStringLiteral("BottomNavigation"), fill);
    // Comes after the fill so that the bar is drawn over it. The fill is kept out of _build_nav
    // because that also runs by itself, and would otherwise add another fill each time.
    _build_nav();
}

// The room's game comes first and the others keep the manifest's order: A, B, C with C chosen
// gives C, A, B. If the room's game is not among the available ones, the order is unchanged and no
// card is marked as current. `y` is the top of the cards.
QWidget* RoomPage::_carousel(const nlohmann::json& snapshot, qreal y) {
    const std::string current = read_string(snapshot, "game", GameManifest::MAHJONG);
    std::vector<GameEntry> games;
    for (const GameEntry& game : GameManifest::available_games())
        if (game.id == current) games.insert(games.begin(), game);
        else games.push_back(game);

    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("GameCards"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport and the row must both stay unfilled, or they would cover the dark panel behind
    // the cards.
    area->viewport()->setAutoFillBackground(false);
    QWidget* row = UiKit::hbox(12);
    // Two cards across, but never so narrow that a game's name is cut: the row scrolls instead.
    const QSize card(std::max(MIN_CARD_WIDTH, int((W() - 40) / 2)), CARD_HEIGHT);
    // At 390 px wide half the row would be 175, so cards get the minimum of 220 and the second one
    // is partly off the screen. From 480 px on, two fit side by side.
    for (const GameEntry& game : games) UiKit::add(row, _game_card(game, game.id == current, card));
    UiKit::add(row, UiKit::spacer(false, 2));
    // A scroll area does not resize its widget by default, so the row must have its full width
    // before it is handed over.
    row->adjustSize();
    area->setWidget(row);
    row->setAutoFillBackground(false);  // setWidget turns it on
    place(area, {14, y - 4}, {W() - 14, CARD_HEIGHT + 10});
    // The caller has to add what drag_scroll returns, not the area itself.
    return UiKit::drag_scroll(area);
}

// `size` is the card's face. The widget is larger by face.room(), the space its shadow takes, so
// everything placed inside starts from room().left() and room().top().
Pressable* RoomPage::_game_card(const GameEntry& game, bool current, QSize size) {
    const QColor colour(QString::fromStdString(game.color));
    const BoxStyle face = current ? UiKit::box(colour, 18, UiKit::YELLOW, 3, 4)
                                  : UiKit::box(colour, 18, QColor::fromRgbF(1, 1, 1, 0.25f), 1, 4);
    // The entry is captured by copy: the list it comes from is local to _carousel and is gone once
    // the cards are built.
    Pressable* card = UiKit::pressable([this, game] { _on_card(game); }, face, std::nullopt, size);
    card->setObjectName(QStringLiteral("GameCard_") + QString::fromStdString(game.id));
    card->setProperty("current", current);
    card->setFixedSize(size.grownBy(face.room()));
    // For a 92 px card the icon is 74 px, and 9 px above it leave 9 px below, so it is centred.
    QWidget* icon = JZModal::game_icon(game, size.height() - 18, 14);
    icon->setParent(card);
    icon->move(face.room().left() + 8, face.room().top() + 9);

    // Light cards get dark text without a shadow, dark cards white text with one. The choice
    // follows the manifest's colour, so a new game needs no setting for it.
    const bool ink = UiKit::is_light(colour);
    const QColor text = ink ? UiKit::INK : UiKit::WHITE;
    QWidget* column = UiKit::vbox(2);
    column->setParent(card);
    // The column lies over the card, and without this it would take the presses meant for the
    // card.
    column->setAttribute(Qt::WA_TransparentForMouseEvents);
    Caption* name = UiKit::raw_label(QString::fromStdString(game.name), 16, text, true);
    // 217 of 255 is the same 0.85 opacity that the white variant has.
    Caption* players = UiKit::raw_label(QString::fromStdString(game.players), 13,
                                        ink ? QColor(UiKit::INK.red(), UiKit::INK.green(), UiKit::INK.blue(), 217)
                                            : QColor::fromRgbF(1, 1, 1, 0.85f));
    if (!ink) {
        UiKit::shadowed(name, QColor::fromRgbF(0, 0, 0, 0.3f));
        UiKit::shadowed(players, QColor::fromRgbF(0, 0, 0, 0.3f));
    }
    UiKit::add(column, name);
    UiKit::add(column, players);
    // The icon's left margin of 8, its 74 px and a gap of 10 put the text 92 px into the face. A
    // 220 px card then has 220 - 92 - 6 = 122 px for the name.
    const int text_left = face.room().left() + 8 + size.height() - 18 + 10;
    column->setGeometry(text_left, face.room().top(), size.width() - (text_left - face.room().left()) - 6,
                        size.height());
    // Equal stretches above and below centre the two captions vertically. The first is inserted at
    // index 0 because the captions are already in the layout.
    static_cast<QBoxLayout*>(column->layout())->insertStretch(0);
    static_cast<QBoxLayout*>(column->layout())->addStretch();
    return card;
}

// Only a host pressing another game changes anything; every other press opens the game list. The
// comparison uses the current snapshot, not the card's "current" property. Nothing is redrawn
// here: the cards change when the room update rebuilds the page. A refusal is toasted and does not
// open the list.
void RoomPage::_on_card(const GameEntry& game) {
    LobbyApp& a = room_app();
    if (a.is_host() && game.id != read_string(a.snapshot(), "game", GameManifest::MAHJONG)) {
        const nlohmann::json result = a.configure({{"game", game.id}});
        if (!read_bool(result, "ok")) lobby->toast(a.error_text(read_string(result, "error")));
        return;
    }
    open_panel(QStringLiteral("games"));
}

Pressable* RoomPage::_in_game_button(int height) { return RoomMainState::running_button(lobby, height); }

// RoomMainState::of decides which button is due, and this method only builds it; _build_bottom
// gives it its place and size. Each case must set `button`, since it is used right after the
// switch: a new state needs a case here.
Pressable* RoomPage::_main_button(const nlohmann::json& snapshot) {
    Pressable* button = nullptr;
    switch (RoomMainState::of(room_app(), snapshot)) {
    case RoomMainState::State::EnterGame:
        button = UiKit::primary_button(RoomMainState::enter_caption(snapshot), [this] { lobby->_enter_game(); },
                                       MAIN_HEIGHT);
        break;
    case RoomMainState::State::GameRunning: button = _in_game_button(MAIN_HEIGHT); break;
    case RoomMainState::State::Start:
        button = UiKit::primary_button(QStringLiteral("开始游戏"), [this] { lobby->request_start_game(); }, MAIN_HEIGHT);
        break;
    case RoomMainState::State::ChooseGame:
        button = UiKit::primary_button(QStringLiteral("选择游戏"), [this] { open_panel(QStringLiteral("games")); },
                                       MAIN_HEIGHT);
        break;
    case RoomMainState::State::CancelReady: {
        // The press only sends the request. The button turns back into the ready one when the page
        // is rebuilt. The width of 120 is provisional, as _build_bottom stretches it across the
        // page.
        button = UiKit::pressable([this] { room_app().set_ready(false); },
                                  UiKit::box(UiKit::MINT, 18, UiKit::MINT_DARK, 2), std::nullopt, {120, MAIN_HEIGHT});
        QWidget* row = UiKit::centered_row(button, 8);
        UiKit::add(row, JZIcon::make(QStringLiteral("check"), 22, UiKit::MINT_DARK));
        UiKit::add(row, UiKit::label(QStringLiteral("已准备 · 点击取消"), 18, UiKit::MINT_DARK, true));
        JZSound::tag(button, "none");
        break;
    }
    case RoomMainState::State::Ready:
        button = UiKit::primary_button(QStringLiteral("准备"), [this] { room_app().set_ready(true); }, MAIN_HEIGHT);
        // The room's ready cue plays when the update arrives.
        JZSound::tag(button, "none");
        break;
    }
    // One name for every state, so the button can be found without knowing which one is shown.
    button->setObjectName(QStringLiteral("MainButton"));
    return button;
}

// Takes no snapshot, since it also runs between room updates: members and unread count are read
// from the app. Outside a room there is nothing to show, so it leaves at once.
void RoomPage::_build_nav() {
    if (!room_app().in_room()) return;
    // deleteLater frees the old bar only when control is back in the event loop, so it is hidden
    // first, or both bars would show for a moment. _nav is a QPointer and turns null when a
    // rebuild has already freed the bar.
    if (_nav) {
        _nav->hide();
        _nav->deleteLater();
    }
    const int members = member_count(room_app().snapshot());
    QWidget* bar = UiKit::hbox(0);
    bar->setObjectName(QStringLiteral("Nav"));
    // Each item is added with stretch 1, so they share the bar's width evenly.
    UiKit::add(bar, nav_item(QStringLiteral("gamepad"), QStringLiteral("游戏"),
                             [this] { open_panel(QStringLiteral("games")); }, true),
               1);
    UiKit::add(bar, nav_item(QStringLiteral("chat"), QStringLiteral("聊天"),
                             [this] { open_panel(QStringLiteral("chat")); }, false, room_app().unread()),
               1);
    Pressable* people = nav_item(QStringLiteral("people"), QStringLiteral("成员 (%d)"),
                                 [this] { open_panel(QStringLiteral("members")); });
    // The item is made with the bare pattern as its caption, and the text with the number replaces
    // it: five members give 成员 (5).
    for (Caption* caption : people->findChildren<Caption*>()) caption->setText(filled("成员 (%d)", {members}));
    UiKit::add(bar, people, 1);
    UiKit::add(bar, nav_item(QStringLiteral("more"), QStringLiteral("更多"), [this] { _open_more(); }), 1);
    place(bar, {8, _nav_y()}, {W() - 16, NAV_HEIGHT});
    add(QStringLiteral("BottomNavigation"), bar);
    _nav = bar;
}

// The role is read once, when the sheet opens, and decides its last entries: settings and closing
// for the host, leaving for a guest. Both ways out go through _confirm_leave, so no entry ends the
// stay at once.
void RoomPage::_open_more() {
    const bool host = room_app().is_host();
    ModalArgs args;
    // Labels hold Chinese text and need fromUtf8; icon names are plain ASCII, for which fromLatin1
    // is enough.
    const auto item = [](const char* text, const char* icon, std::function<void()> action, bool danger = false) {
        ActionSheetItem entry;
        entry.text = QString::fromUtf8(text);
        entry.icon = QString::fromLatin1(icon);
        entry.danger = danger;
        entry.action = std::move(action);
        return entry;
    };
    args.items.push_back(item("编辑资料", "person", [this] { open_panel(QStringLiteral("profile")); }));
    args.items.push_back(item("邀请好友", "qr", [this] { open_panel(QStringLiteral("invite")); }));
    args.items.push_back(item("战局记录", "chat", [this] { open_panel(QStringLiteral("history")); }));
    // Sound has no panel name of its own: it is the "info" panel, told by `kind` what to show.
    args.items.push_back(item("声音", "sound", [this] {
        ModalArgs sound;
        sound.kind = QStringLiteral("sound");
        open_panel(QStringLiteral("info"), sound);
    }));
    if (host) {
        args.items.push_back(item("房间设置", "gear", [this] { open_panel(QStringLiteral("settings")); }));
        args.items.push_back(item("关闭房间", "exit", [this] { _confirm_leave(true); }, true));
    } else {
        args.items.push_back(item("离开房间", "exit", [this] { _confirm_leave(false); }, true));
    }
    open_panel(QStringLiteral("sheet"), args);
}

// `host` is the role from when the sheet was opened, so the confirmation matches the entry that
// was pressed.
void RoomPage::_confirm_leave(bool host) {
    open_panel(QStringLiteral("confirm"), RoomMainState::leave_confirmation(host, lobby));
}

}  // namespace jz
