/*
 * Ties the whole island screen together: board, top bar, player list, action row, effects and
 * panels. Views come in through take_view, which checks them, stores them in _view, hands them to
 * each part and calls render. Presses go out as commands through the link, and their effect is
 * seen when the next view arrives. _waiting marks a turn action still unanswered, _online the
 * connection, and _now_ms the frame time that all deadlines are measured against. tick drives the
 * dice, the timers, the automatic end of a turn and the autoplay.
 */
#include "IslandTableView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QTimer>
#include <cmath>
#include <set>

#include "FrameClock.h"
#include "I18nService.h"
#include "IslandActivityBar.h"
#include "IslandAssetsPanel.h"
#include "IslandButtons.h"
#include "IslandCameraRow.h"
#include "IslandCharacterPicker.h"
#include "IslandDebtPanel.h"
#include "IslandDevSwitches.h"
#include "IslandDiceEffect.h"
#include "IslandEndConfirmation.h"
#include "IslandEventEffect.h"
#include "IslandGrowthPanel.h"
#include "IslandInventoryPanel.h"
#include "IslandJournalPanel.h"
#include "IslandMarketPanel.h"
#include "IslandPlayerList.h"
#include "IslandResultsPanel.h"
#include "IslandServicePanel.h"
#include "IslandSetupPanel.h"
#include "IslandTableLink.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "JZSound.h"
#include "JsonRead.h"
#include "ModalScripts.h"
#include "PlainBoardSurface.h"
#include "Pressable.h"
#include "ScreenSwitcher.h"
#include "TableModalHost.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr int PHASE_BUTTON_HEIGHT = 54;
constexpr int PANEL_BUTTON_HEIGHT = 44;
constexpr qreal DISABLED_PHASE_OPACITY = 0.48;
constexpr int BAR_HEIGHT = 56;
constexpr int BAR_BUTTON_HEIGHT = 40;
constexpr int TIMER_WIDTH = 96;
// From this width the turn line and the activity bar stand side by side.
constexpr int WIDE_HEADER = 1100;
constexpr int TURN_LINE_WIDTH = 320;
// The turn line takes this share of the status area up to TURN_LINE_WIDTH: an area of 650 px gives
// it 279 px, one of 900 px gives the full 320.
constexpr qreal TURN_LINE_SHARE = 0.43;
constexpr int COMPACT_TURN_HEIGHT = 22;
constexpr int LOG_HEIGHT = 28;
constexpr int ROW_HEIGHT = 76;
constexpr int TITLE_WIDTH = 210;
constexpr int DICE_WIDTH = 110;
constexpr int INSET = 12;
constexpr int SIDE_WIDTH = 236;
constexpr int CAMERA_WIDTH = 136;  // room for the English captions on one line
constexpr int LEADERBOARD_HEIGHT = 40;
constexpr const char* LEADERBOARD_TEXT = "海岛首富榜 ›";
// Where an effect starts when no row shows the seat, in this screen's coordinates.
constexpr QPointF NO_ORIGIN(100, 140);
constexpr const char* ONLINE = "online";
constexpr QSize LANDSCAPE_WINDOW(1280, 800);
constexpr int FACILITY_WIDTH = 560;
constexpr int FACILITY_HEIGHT = 180;
// Board indices that tap_facility tells apart; other facility indices get the ferry text when
// services are on.
constexpr int SHOP_CELL = 1;
constexpr int BANK_CELL = 12;

// "end_turn" → "EndTurnButton".
QString button_name(const std::string& action) {
    QString name;
    bool upper = true;
    for (const char c : action) {
        // An underscore is dropped and makes the next letter a capital. These names are what
        // action_button looks for.
        if (c == '_') {
            upper = true;
            continue;
        }
        name += upper ? QChar(c).toUpper() : QChar(c);
        upper = false;
    }
    return name + QStringLiteral("Button");
}

QLabel* line_label(QWidget* parent, int size) {
    auto* label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral("color: white; font-size: %1px;").arg(size));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// Builds all parts hidden or empty, connects them, lays them out and then takes the view the link
// already holds. The effects, the panels and _modals have to exist before lay_out, which places
// every one of them.
IslandTableView::IslandTableView(IslandTableLink& link, FrameClock& clock, QWidget* parent, IslandBoardSurface* board,
                                 std::unique_ptr<IslandWalletPicture> wallet)
    : QWidget(parent), FrameNode(clock), _link(link), _now_ms(clock.now_ms()) {
    UiKit::apply_theme(this);
    setAutoFillBackground(true);
    setPalette(QColor(0x1d, 0x5f, 0x85));
    // The board is reparented here, so a board passed in belongs to this screen from now on.
    _board = board ? board : new PlainBoardSurface;
    _board->setParent(this);
    _bar = new QWidget(this);
    _bar->setObjectName(QStringLiteral("TopBar"));
    _bar->setStyleSheet(QStringLiteral("#TopBar { background: rgba(10, 30, 60, 200); }"));
    _title = line_label(_bar, 18);
    _title->setObjectName(QStringLiteral("TitleLine"));
    _title->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    _title->setText(island::tr(IslandStatusLines::FIRST_TITLE));
    _subtitle = line_label(_bar, 11);
    _subtitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _subtitle->setText(island::tr(IslandStatusLines::SUBTITLE));
    _turn = line_label(_bar, 16);
    _turn->setObjectName(QStringLiteral("TurnLine"));
    _turn->setWordWrap(true);  // the English turn line takes two lines beside the activity bar
    _turn->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _timer = line_label(_bar, 14);
    _timer->setObjectName(QStringLiteral("TimerLabel"));
    _activity = new IslandActivityBar(_bar);
    _activity->setObjectName(QStringLiteral("ActivityBar"));
    // The turn line gets the whole status area while the activity bar is hidden, so each change of
    // visibility moves both.
    connect(_activity, &IslandActivityBar::visibility_changed, this, &IslandTableView::lay_out_header);
    _end_match = island::text_button(island::tr("结束对局"), [this] { open_end_confirmation(); }, island::Face::Danger,
                                     BAR_BUTTON_HEIGHT, 14);
    _end_match->setParent(_bar);
    _end_match->setObjectName(QStringLiteral("EndMatchButton"));
    _sound = island::text_button(island::tr("声音"), [this] { open_sound_settings(); }, island::Face::Dark,
                                 BAR_BUTTON_HEIGHT, 14);
    _sound->setParent(_bar);
    _sound->setObjectName(QStringLiteral("SoundSettings"));
    _return = island::text_button(island::tr("返回房间"), [this] { leave_to_room(); }, island::Face::Dark,
                                  BAR_BUTTON_HEIGHT, 14);
    _return->setParent(_bar);
    _return->setObjectName(QStringLiteral("ReturnToRoom"));
    _detail = line_label(this, 15);
    _detail->setObjectName(QStringLiteral("DetailLine"));
    _log = line_label(this, 14);
    _log->setObjectName(QStringLiteral("LogLine"));
    _leaderboard = island::text_button(island::tr(LEADERBOARD_TEXT), [this] { open_leaderboard(); }, island::Face::Dark,
                                       LEADERBOARD_HEIGHT, 14);
    _leaderboard->setParent(this);
    _leaderboard->setObjectName(QStringLiteral("LeaderboardButton"));
    _players = new IslandPlayerList(this);
    _camera = new IslandCameraRow(*_board, this);
    _connection = line_label(this, 15);
    _connection->setObjectName(QStringLiteral("ConnectionLine"));
    _connection->setText(island::tr("连接已断开，正在重连…"));
    _connection->hide();
    _portrait = line_label(this, 18);
    _portrait->setObjectName(QStringLiteral("PortraitHint"));
    _portrait->setText(island::tr("横屏游玩，体验更好"));
    _row = new QWidget(this);
    _row_layout = new QHBoxLayout(_row);
    _row_layout->setContentsMargins(8, 4, 8, 4);
    _row_layout->setSpacing(8);
    _dice_label = line_label(_row, 18);
    _dice_label->setObjectName(QStringLiteral("DiceLabel"));
    _dice_label->setFixedWidth(DICE_WIDTH);
    _row_layout->addWidget(_dice_label);

    // Made in drawing order, so each lies above the ones before it.
    _dice = new IslandDiceEffect(clock.clock(), this);
    _dice->bind_board(_board->dice_board());
    _events = new IslandEventEffect(clock, this, std::move(wallet));
    _events->bind_board(_board->event_board());
    _events->set_reduced_motion(reduced_motion());
    // Asked when an effect needs the place, not stored, because the rows are replaced on every
    // rebuild.
    _events->player_origin = [this](int seat) -> std::optional<QPointF> { return player_origin(seat); };
    connect(_events, &IslandEventEffect::cash_emphasis, this, &IslandTableView::cash_emphasis);
    // tick renders the turn line each frame but not the detail line, so the reveal has to refresh
    // the detail itself.
    connect(_dice, &IslandDiceEffect::result_revealed, this, [this] {
        render_dice_status();
        render_detail();
    });
    _picker = new IslandCharacterPicker(clock, {}, this);
    _setup = new IslandSetupPanel(this);
    _debt = new IslandDebtPanel(clock, this);
    _service = new IslandServicePanel({}, this);
    _assets = new IslandAssetsPanel(this);
    // The setting may be unset or of another type; anything but true counts as off.
    const json auto_end = _link.screen_setting(AUTO_END_SETTING);
    _inventory = new IslandInventoryPanel(auto_end.is_boolean() && auto_end.get<bool>(), {}, this);
    _growth = new IslandGrowthPanel({}, this);
    _journal = new IslandJournalPanel(this);
    _market = new IslandMarketPanel(clock, {}, this);
    _results = new IslandResultsPanel(clock, this);
    _confirm = new IslandEndConfirmation(this);
    for (QWidget* panel : std::initializer_list<QWidget*>{_picker, _setup, _debt, _service, _assets, _inventory,
                                                          _growth, _journal, _market, _results, _confirm})
        panel->hide();

    connect(_board, &IslandBoardSurface::plot_selected, this, &IslandTableView::tap_plot);
    connect(_board, &IslandBoardSurface::facility_selected, this, &IslandTableView::tap_facility);
    _modals = std::make_unique<TableModalHost>(*this, [this] { return _link.app(); },
                                               [this](const QString& text) { show_notice(text); },
                                               TableModalHost::Answers{.always_landscape = false, .offers_opening = false});
    connect_link();
    connect_panels();
    I18nService::connect_changed(this, &IslandTableView::refresh_language);
    lay_out();
    render_dice_status();
    render_detail();
    // _autoplay stays empty without the developer switch, and run_autoplay then does nothing.
    if (IslandDevSwitches(_link.app_args()).autoplay) _autoplay.emplace();
    if (!_link.game_active()) {
        change_to_lobby();  // nothing to show: no match runs
        return;
    }
    // The deadline set by take_view counts from _now_ms, which the initialisers took from the
    // clock, so it is right before the first tick.
    const json current = _link.island_view_now();
    if (current.is_object() && !current.empty()) take_view(current);
    render();
}

IslandTableView::~IslandTableView() {
    // The effects leave the board as they go, so they go before it.
    delete _dice;
    delete _events;
    // Gives the window back the size it had before force_landscape.
    if (_resized_window && _resized_window != this) _resized_window->resize(_restore_window);
}

void IslandTableView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    force_landscape();
}

// Acts on a window taller than it is wide, and once per screen: _resized_window is set on the
// first resize and blocks later ones, so a user who turns the window back to portrait is left
// alone. A screen that is its own window is not resized.
void IslandTableView::force_landscape() {
    QWidget* win = window();
    if (_resized_window || !win || win == this || win->height() <= win->width()) return;
    _resized_window = win;
    _restore_window = win->size();
    win->resize(LANDSCAPE_WINDOW);
}

void IslandTableView::connect_link() {
    connect(&_link, &IslandTableLink::game_view_changed, this, [this](const json&) {
        // The held view aged to now, so every timer reads from this moment.
        take_view(_link.island_view_now());
    });
    // Runs for the end of the game and for leaving the room. The closing sound is limited to a
    // match in play with the room still joined, so a room that is gone or a match already finished
    // ends silently.
    auto leave = [this] {
        if (island::in_play(island::phase_of(_view)) && _link.in_room()) JZSound::stinger(QStringLiteral("mus_session_end"));
        change_to_lobby();
    };
    connect(&_link, &IslandTableLink::game_ended, this, leave);
    connect(&_link, &IslandTableLink::room_left, this, leave);
    connect(&_link, &IslandTableLink::notice, this, &IslandTableView::show_notice);
    connect(&_link, &IslandTableLink::connection_changed, this, &IslandTableView::set_connection);
}

// Turns panel signals into link commands. Requests that are turn actions go through send_action,
// which blocks a second one until an answer comes; the others go straight to the link and
// show_result reports a refusal. Handlers that mean the player is still busy cancel the automatic
// end of the turn first.
void IslandTableView::connect_panels() {
    connect(_players, &IslandPlayerList::assets_requested, this, [this] {
        cancel_auto_end();
        _assets->raise();
        _assets->open_for(_view);
    });
    connect(_camera, &IslandCameraRow::history_requested, this, [this] {
        cancel_auto_end();
        _journal->raise();
        _journal->open_for(_view, event_journal(), "history");
    });
    connect(_picker, &IslandCharacterPicker::character_selected, this,
            [this](int index) { show_result(_link.island_character(index)); });
    connect(_setup, &IslandSetupPanel::options_changed, this,
            [this](const json& options) { show_result(_link.island_configure(options)); });
    connect(_setup, &IslandSetupPanel::confirmed, this, [this] { show_result(_link.island_begin()); });
    connect(_assets, &IslandAssetsPanel::management_requested, this, [this](const QString& action, int index) {
        cancel_auto_end();
        show_result(_link.island_economy(action.toStdString(), index));
    });
    // Selects the plot directly instead of through tap_plot, which ignores taps while the assets
    // panel is open.
    connect(_assets, &IslandAssetsPanel::property_selected, this, [this](int index) {
        cancel_auto_end();
        _selected = index;
        _board->set_selected(index);
        render_detail();
    });
    connect(_service, &IslandServicePanel::bank_requested, this,
            [this](int index) { show_result(_link.island_economy("bank_redeem", index)); });
    connect(_service, &IslandServicePanel::purchase_requested, this, [this](const QString& kind, const QString& source) {
        cancel_auto_end();
        show_result(_link.island_purchase(kind.toStdString(), source.toStdString()));
    });
    connect(_service, &IslandServicePanel::ferry_requested, this, [this] { send_action("ferry"); });
    connect(_service, &IslandServicePanel::leave_requested, this, [this] { send_action("leave_service"); });
    connect(_service, &IslandServicePanel::inventory_requested, this, [this] { _inventory->open_for(_view, _online); });
    connect(_debt, &IslandDebtPanel::assets_requested, this, [this] { _assets->open_for(_view); });
    // The assets panel can be opened from the debt panel, so paying or conceding closes it too.
    connect(_debt, &IslandDebtPanel::pay_requested, this, [this] {
        _assets->hide();
        send_action("pay_debt");
    });
    connect(_debt, &IslandDebtPanel::concede_requested, this, [this] {
        _assets->hide();
        send_action("concede");
    });
    connect(_growth, &IslandGrowthPanel::upgrade_requested, this, [this] { send_action("upgrade"); });
    connect(_inventory, &IslandInventoryPanel::submitted, this,
            [this](const QString& action, const QString& item, const QString& target_type, int target) {
                show_result(_link.island_item(action.toStdString(), item.toStdString(), target_type.toStdString(), target));
            });
    connect(_inventory, &IslandInventoryPanel::delivery_requested, this, [this] {
        cancel_auto_end();
        _service->open_delivery(_view, _online);
    });
    connect(_inventory, &IslandInventoryPanel::targets_changed, this, [this](const QList<int>& indices) {
        json targets = json::array();
        for (const int index : indices) targets.push_back(index);
        _board->show_item_targets(targets);
    });
    connect(_journal, &IslandJournalPanel::reduced_motion_changed, this, &IslandTableView::set_reduced_motion);
    // The choice outlives this screen, as the link keeps it. Switching it off stops a running
    // countdown; switching it on during the end phase takes effect from the next turn, because
    // consider_auto_end has already dealt with this one.
    connect(_inventory, &IslandInventoryPanel::auto_end_changed, this, [this](bool enabled) {
        _link.set_screen_setting(AUTO_END_SETTING, enabled);
        if (!enabled) cancel_auto_end();
        render();
    });
    connect(_market, &IslandMarketPanel::requested, this, [this](const QString& action, const json& payload) {
        cancel_auto_end();
        const json result = _link.island_market(action.toStdString(), payload);
        if (!read_bool(result, "ok")) _market->release_wait();
        show_result(result);
    });
    connect(_confirm, &IslandEndConfirmation::confirmed, this, [this] {
        // Asked again at the press, since the host role, the connection or a pending action may
        // have changed while the dialog stood open.
        if (!_link.is_host() || !_online || _waiting) return;
        _confirm->close_panel();
        send_action("end");
    });
}

// Accepts a view of the active match and spreads it over the screen. A view that fails a check
// returns before anything is changed. The callers pass the link's view aged to now, because the
// deadline below is counted from the present frame.
void IslandTableView::take_view(const json& view) {
    if (!view.is_object() || read_string(view, "game") != "monopoly") return;
    const std::string match_id = read_string(view, "matchId");
    if (match_id.empty() || match_id != _link.active_match_id()) return;
    if (!view.contains("phase") || !view["phase"].is_string() || !view.contains("players") || !view["players"].is_array())
        return;  // malformed: the last good view stays
    // Read before _view is replaced; the music and the result panel depend on the change from the
    // old phase to the new one.
    const std::string before = island::phase_of(_view);
    const bool saw_play = !_view.empty() && island::in_play(before);
    _view = view;
    // Any accepted view counts as the answer to the action in flight and frees the buttons.
    _waiting = false;
    const std::string phase = island::phase_of(_view);
    const bool host = _link.is_host();
    const bool reduced = reduced_motion();
    _board->set_reduced_motion(reduced);
    _board->consume_view(_view);
    _dice->consume_view(_view);
    _picker->consume_view(_view, _online);
    _setup->consume_view(_view, host, _online);
    _assets->consume_view(_view);
    _inventory->consume_view(_view, _online);
    _service->consume_view(_view, _online);
    _activity->consume_view(_view);
    _debt->consume_view(_view, _online);
    _growth->consume_view(_view, _online);
    _market->reduced_motion = reduced;
    _market->consume_view(_view, _online);
    _confirm->consume_view(_view, host, _online);
    // Only the step from preparation into play starts the music, so further views during the match
    // don't restart it.
    if ((before == "setup" || before == "characters") && island::in_play(phase)) {
        JZSound::stinger(QStringLiteral("mus_game_start"));
        JZSound::bgm(QStringLiteral("island"));  // the sound service holds it until the stinger ends
    }
    // The view gives a remaining time, not a moment: 12500 ms left at frame time 40000 makes the
    // deadline 52500.
    _deadline_ms = _now_ms + island::whole(_view, "remainingMs", 0, INT32_MAX, 0);
    if (_autoplay) _autoplay->view_taken(_now_ms);
    // Forgets the last second sounded, so the countdown of the new deadline can tick from its
    // start.
    _last_tick_second = -1;
    // An auction or a trade has its own panel, so the two that might lie open from before make
    // way.
    if (phase == "auction" || phase == "trade") {
        _assets->hide();
        _inventory->hide();
    }
    if (phase == "finished") present_result(saw_play);
    // Must run before render, which shows the cancel button according to the countdown started or
    // stopped here.
    consider_auto_end();
    // During the preparation the running effects are ended instead of being fed the view.
    if (phase == "setup" || phase == "characters") _events->_finish();
    else _events->consume_view(_view);
    render();
    _journal->consume_view(_view);
}

// saw_play tells the panel whether this screen watched the match being played or met it already
// finished.
void IslandTableView::present_result(bool saw_play) {
    // Once per match and app run: a later screen or view of the same finished match shows nothing.
    const json presented = _link.screen_setting(RESULT_SETTING);
    const std::string match_id = read_string(_view, "matchId");
    if (presented.is_string() && presented.get<std::string>() == match_id) return;
    _results->open_for(_view, saw_play, reduced_motion());
    if (_results->isHidden()) return;  // no ranking to show yet
    // Stored once the panel is really open; a finished view without a ranking leaves the setting
    // alone, and the next view tries again.
    _link.set_screen_setting(RESULT_SETTING, match_id);
    JZSound::bgm(QStringLiteral("results"));
}

// Sounds the last three seconds of the local player's own decision. The checks leave out other
// seats, a lost connection, an action in flight and a deadline passed by a second or more.
void IslandTableView::tick_timer() {
    const std::string phase = island::phase_of(_view);
    const int self = island::self_seat(_view);
    const bool mine = self >= 0 && self == island::seat_at(_view, "currentSeat") &&
                      (phase == "roll" || phase == "offer" || phase == "end");
    if (!mine || !_online || _waiting || _deadline_ms <= _now_ms - 1000) return;
    const int64_t remaining = std::max<int64_t>(0, _deadline_ms - _now_ms);
    // Rounds up, as the displayed timer does: 2400 ms left is second 3, and 2000 ms is second 2.
    const int second = static_cast<int>((remaining + 999) / 1000);
    // Frames come many times a second; this lets each second sound once.
    if (second == _last_tick_second) return;
    _last_tick_second = second;
    if (second >= 1 && second <= 3) JZSound::play(QStringLiteral("sfx_timer_tick"));
}

// The common condition for the turn buttons: the local seat is known, it is its turn, the
// connection stands, no action is in flight and it is not bankrupt. render adds the price checks
// on top.
bool IslandTableView::usable() const {
    const int self = island::self_seat(_view);
    return self >= 0 && self == island::seat_at(_view, "currentSeat") && _online && !_waiting &&
           !read_bool(island::player_at(_view, self), "bankrupt");
}

// The inventory is left out on purpose of tap_plot: when an item needs a plot as its target, the
// tap on the board has to get through to it.
bool IslandTableView::overlay_open() const {
    for (const QWidget* panel : std::initializer_list<const QWidget*>{_debt, _journal, _assets, _market, _growth, _service,
                                                                      _setup, _picker, _confirm, _results})
        if (!panel->isHidden()) return true;
    return false;
}

// Names one turn of one match, such as "m1:7" for match m1 and turn 7, so that the automatic end
// can remember which turn it has handled or had cancelled.
std::string IslandTableView::turn_key() const {
    return read_string(_view, "matchId") + ":" + std::to_string(island::whole(_view, "turnId", INT32_MIN, INT32_MAX, -1));
}

// Makes one of the large turn buttons. It is entered in _buttons, from which the next render
// removes it and action_button finds it.
void IslandTableView::add_phase_button(const QString& name, const QString& text, std::function<void()> press,
                                       bool primary, bool enabled) {
    Pressable* button = island::text_button(text, std::move(press), primary ? island::Face::Yellow : island::Face::Dark,
                                            PHASE_BUTTON_HEIGHT);
    button->setObjectName(name);
    island::set_usable(button, enabled, DISABLED_PHASE_OPACITY);
    _row_layout->addWidget(button);
    _buttons.push_back(button);
}

// Like add_phase_button, but lower and always dark, for buttons that open something or stop the
// countdown rather than play the turn.
void IslandTableView::add_panel_button(const QString& name, const QString& text, std::function<void()> press,
                                       bool enabled) {
    Pressable* button = island::text_button(text, std::move(press), island::Face::Dark, PANEL_BUTTON_HEIGHT);
    button->setObjectName(name);
    island::set_usable(button, enabled);
    _row_layout->addWidget(button);
    _buttons.push_back(button);
}

// Builds the action row anew from _view and the flags, then refreshes every text. The buttons hold
// no state of their own, so any change to _waiting, _online or the countdown shows after another
// call.
void IslandTableView::render() {
    // Deletion is deferred because render can run inside the press of one of these buttons, as
    // with the cancel button below. Taking away the parent removes them from the row at once, so
    // old and new buttons don't stand side by side.
    for (Pressable* button : _buttons) button->deleteLater();
    for (Pressable* button : _buttons) button->setParent(nullptr);
    _buttons.clear();
    const std::string phase = island::phase_of(_view);
    const bool can = usable();
    const int current = island::seat_at(_view, "currentSeat");
    const json player = island::player_at(_view, current);
    const int64_t cash = island::coins(player, "cash");
    const json market = island::value_at(_view, "market");
    const bool market_on = read_bool(market, "enabled");
    // Makes a press handler for a named action. The handler keeps the bare pointer, so the name
    // has to outlive the button; string literals do.
    auto act = [this](const char* action) { return [this, action] { send_action(action); }; };
    if (phase == "roll") {
        add_phase_button(button_name("roll"), island::tr("掷骰子"), act("roll"), true, can);
    } else if (phase == "moving") {
        // Has no handler and is disabled; it just tells that the piece is on its way.
        add_phase_button(QStringLiteral("MovingButton"), island::tr("前进中…"), {}, true, false);
    } else if (phase == "offer") {
        // Declining leads to an auction when the market is on, and the caption says so.
        add_phase_button(button_name("skip"), island::tr(market_on ? "交给拍卖" : "暂不购买"), act("skip"), false, can);
        const json board = island::value_at(_view, "board");
        const int pending = static_cast<int>(island::whole(_view, "pendingProperty", -1, island::MAX_CELLS - 1, -1));
        const json cell = board.is_array() && pending >= 0 && pending < static_cast<int>(board.size()) ? board[pending] : json();
        const int64_t price = island::coins(cell, "price");
        // With a price of 200 and 180 coins the button is shown but can't be pressed.
        add_phase_button(button_name("buy"), island::fmt("购买 · %d", {price}), act("buy"), true, can && cash >= price);
    } else if (phase == "end") {
        const json board = island::value_at(_view, "board");
        const int at = static_cast<int>(island::whole(player, "position", 0, island::MAX_CELLS - 1, 0));
        const json cell = board.is_array() && at < static_cast<int>(board.size()) ? board[at] : json();
        // These rules decide whether the button appears at all; too little cash merely disables
        // it. The local seat is covered by `can`, as `current` may be another player.
        const bool upgradable = !read_bool(_view, "upgradeUsed") && cell.is_object() &&
                                read_string(cell, "kind") == "property" && island::seat_at(cell, "owner") == current &&
                                current >= 0 && island::whole(cell, "level", 0, 99, 0) < 3 &&
                                island::coins(cell, "mortgage") == 0;
        if (upgradable) {
            const int64_t cost = island::coins(cell, "upgradeCost");
            add_phase_button(button_name("upgrade"), island::fmt("升级 · %d", {cost}), act("upgrade"), false,
                             can && cash >= cost);
        }
        // Offered while the countdown runs. Its handler renders again, because cancelling alone
        // leaves the button standing.
        if (auto_end_pending())
            add_panel_button(QStringLiteral("CancelAutoEnd"), island::tr("取消自动结束"), [this] {
                cancel_auto_end();
                render();
            }, true);
        add_phase_button(button_name("end_turn"), island::tr("结束回合"), act("end_turn"), true, can);
    } else if (phase == "service") {
        add_phase_button(button_name("leave_service"), island::tr("离开服务"), act("leave_service"), true, can);
    } else if (phase == "debt") {
        const json debt = island::value_at(_view, "pendingDebt");
        add_phase_button(button_name("pay_debt"), island::tr("全额偿付"), act("pay_debt"), true,
                         can && cash >= island::coins(debt, "amount"));
    } else if (phase == "finished") {
        add_panel_button(QStringLiteral("IslandResultsButton"), island::tr("查看结果"), [this] {
            cancel_auto_end();
            _results->open_for(_view, false, reduced_motion());
        }, true);
        // The host ends the match through an action and needs the connection for it; another
        // player just leaves the screen, which works offline too.
        if (_link.is_host())
            add_phase_button(button_name("end"), island::tr("结束并回房间"), act("end"), true, _online && !_waiting);
        else
            add_phase_button(QStringLiteral("ReturnToRoomButton"), island::tr("返回房间"), [this] { leave_to_room(); },
                             true, true);
    }
    // The empty phase is the time before the first view, when there is nothing to open.
    const bool playing = phase != "setup" && phase != "characters" && phase != "finished" && !phase.empty();
    // A viewer without a seat gets neither backpack nor property button.
    if (playing && island::self_seat(_view) >= 0) {
        const json inventory = island::value_at(_view, "selfInventory");
        const int items = inventory.is_array() ? static_cast<int>(inventory.size()) : 0;
        add_panel_button(QStringLiteral("InventoryButton"), island::fmt("背包 %d/4", {items}), [this] {
            cancel_auto_end();
            _inventory->open_for(_view, _online);
        }, true);
        add_panel_button(QStringLiteral("PropertiesButton"), island::tr("地产"), [this] {
            cancel_auto_end();
            _assets->open_for(_view);
        }, true);
    }
    if (playing && market_on)
        add_panel_button(QStringLiteral("MarketButton"), island::tr("市场"), [this] {
            cancel_auto_end();
            // The market can be opened during an auction or a trade, and otherwise when the view
            // lets the player make an offer.
            _market->open_for(_view, _online);
        }, phase == "auction" || phase == "trade" || read_bool(market, "canOffer"));
    _end_match->setVisible(_link.is_host() && !_view.empty());
    const bool preparing = phase == "setup" || phase == "characters";
    // While the setup and character panels are in use, the lines, the action row and the camera
    // buttons are put away.
    for (QWidget* part : std::initializer_list<QWidget*>{_detail, _log, _row, _camera}) part->setVisible(!preparing);
    island::set_usable(_leaderboard, !_view.empty() && !preparing);
    // The fixed texts too, so a render after a language change translates them.
    _title->setText(QString::fromStdString(IslandStatusLines::title(_view)));
    _subtitle->setText(island::tr(IslandStatusLines::SUBTITLE));
    island::caption_of(_leaderboard)->setText(island::tr(LEADERBOARD_TEXT));
    _camera->refresh_language();
    // These rewrite the turn, detail and log lines, so a notice set earlier is gone after this
    // point.
    render_dice_status();
    render_detail();
    render_players();
    render_timer();
    _connection->setVisible(!_online);
}

// Sends one turn action and blocks the next until an accepted view, a notice or a connection
// change clears _waiting.
void IslandTableView::send_action(const std::string& action) {
    // Comes before the waiting test: trying to act stops the countdown even when the action itself
    // is dropped.
    cancel_auto_end();
    if (_waiting) return;
    _selected = -1;
    _board->set_selected(-1);
    // Set before the call, so that a view arriving inside it can clear the flag; set afterwards,
    // it would stay on with no answer left to come.
    _waiting = true;
    const json result = _link.island_action(action);
    if (!read_bool(result, "ok")) {
        // show_notice clears _waiting and renders, so this path needs neither.
        show_notice(QString::fromStdString(_link.error_text(read_string(result, "error"))));
        return;
    }
    render();
}

// Success shows nothing here; the change itself comes with a later view.
void IslandTableView::show_result(const json& result) {
    if (!read_bool(result, "ok"))
        show_notice(QString::fromStdString(_link.error_text(read_string(result, "error"))));
}

void IslandTableView::show_notice(const QString& text) {
    // A notice may be the refusal of a request, so it ends every wait. render comes next and
    // rewrites the log line, which is why the notice is written after it.
    _waiting = false;
    _market->release_wait();
    _setup->release_wait();
    render();
    // Stays until the lines are next rendered.
    _log->setText(island::tr(text.toStdString()));
}

void IslandTableView::render_dice_status() {
    // Takes the dice state too, because the texts change with the effect's clock and not just with
    // the view.
    const IslandStatusLines::DiceStatus status = IslandStatusLines::dice_status(_view, dice_state());
    _turn->setText(QString::fromStdString(status.turn));
    _dice_label->setText(QString::fromStdString(status.dice));
}

void IslandTableView::render_detail() {
    const IslandStatusLines::Detail lines = IslandStatusLines::detail(_view, _selected, dice_state());
    _detail->setText(QString::fromStdString(lines.detail));
    _log->setText(QString::fromStdString(lines.log));
}

void IslandTableView::render_players() {
    if (_view.empty()) return;
    // A screen 619 px high gets compact rows, one of 620 px full ones.
    _players->rebuild(_view, height() < IslandPlayerList::COMPACT_BELOW, _cash_emphasis);
}

IslandDiceState IslandTableView::dice_state() const {
    return {_dice->is_concealing(), _dice->elapsed(), _dice->timing().end_at};
}

const IslandEventJournal* IslandTableView::event_journal() const { return _events; }

void IslandTableView::cash_emphasis(int seat, int64_t amount) {
    // A new change for the same seat replaces the amount and the end time of the one still shown;
    // tick removes it when its time is over.
    _cash_emphasis[seat] = {amount, _now_ms + CASH_EMPHASIS_MS};
    render_players();
}

QPointF IslandTableView::player_origin(int seat) const { return _players->row_centre(seat, this).value_or(NO_ORIGIN); }

void IslandTableView::open_leaderboard() {
    cancel_auto_end();
    // A finished match has its ranking in the results panel; before that the journal shows it.
    if (island::phase_of(_view) == "finished") {
        _results->raise();
        _results->open_for(_view);
    } else {
        _journal->raise();
        _journal->open_for(_view, event_journal(), "ranking");
    }
}

// Takes any state other than "online" as offline. _online has to be set first, since take_view
// passes it to the panels.
void IslandTableView::set_connection(const QString& state) {
    _online = state == QLatin1String(ONLINE);
    _waiting = false;
    _market->release_wait();
    _setup->release_wait();
    // Cancelled before the view is taken again, so the countdown neither runs offline nor starts
    // over for the same turn after reconnecting.
    cancel_auto_end();
    // The panels draw their offline look from the held view.
    if (!_view.empty()) take_view(_link.island_view_now());
    // Comes after take_view, which has just fed the view to the effects and the board.
    if (!_online) {
        // Payments and buildings shown while offline could run ahead of what the host decides.
        _events->suspend_receipts();
        _board->suspend_construction();
    }
    // Needed even after take_view: there may be no view yet, or it may have been turned away, and
    // the connection line and buttons must still change.
    render();
}

void IslandTableView::refresh_language() {
    island::caption_of(_end_match)->setText(island::tr("结束对局"));
    island::caption_of(_sound)->setText(island::tr("声音"));
    island::caption_of(_return)->setText(island::tr("返回房间"));
    _connection->setText(island::tr("连接已断开，正在重连…"));
    _portrait->setText(island::tr("横屏游玩，体验更好"));
    // The bar's buttons are as wide as their captions ask, so new words need new positions.
    lay_out();
    if (_view.empty()) return;
    // The same view in new words: a command in flight stays in flight.
    const bool waiting = _waiting;
    take_view(_link.island_view_now());
    // take_view cleared the flag although no answer came. It is put back, and the row is rendered
    // again so its buttons are disabled as before.
    if (waiting != _waiting) {
        _waiting = waiting;
        render();
    }
    _events->refresh_language();
    _activity->_refresh_text();
    lay_out_header();
}

bool IslandTableView::reduced_motion() const {
    const json on = _link.screen_setting(REDUCED_MOTION_SETTING);
    return on.is_boolean() && on.get<bool>();
}

void IslandTableView::set_reduced_motion(bool on) {
    // Saved first, then passed to the parts that keep a copy. The results panel gets the value
    // each time it opens.
    _link.set_screen_setting(REDUCED_MOTION_SETTING, on);
    _events->set_reduced_motion(on);
    _board->set_reduced_motion(on);
    _market->reduced_motion = on;
}

void IslandTableView::open_sound_settings() {
    cancel_auto_end();
    ModalArgs args;
    args.kind = QStringLiteral("sound");
    // Fitted before opening, and raised only if the modal really opened, so that it lies above the
    // panels.
    _modals->fit(rect());
    if (_modals->open_modal(ModalScripts::by_name(QStringLiteral("info")), args)) _modals->modal_layer()->raise();
}

// Runs on every accepted view and starts at most one countdown per turn. _auto_end_due holds the
// moment to end the turn, with 0 for no countdown.
void IslandTableView::consider_auto_end() {
    const int self = island::self_seat(_view);
    const bool eligible = island::phase_of(_view) == "end" && self >= 0 &&
                          self == island::seat_at(_view, "currentSeat") && _online &&
                          !read_bool(island::player_at(_view, self), "bankrupt");
    if (!eligible) {
        _auto_end_due = 0;
        return;
    }
    const std::string key = turn_key();
    // Later views of the same turn stop here, so they don't push the due time further away.
    if (key == _auto_end_key) return;
    _auto_end_key = key;
    const json on = _link.screen_setting(AUTO_END_SETTING);
    // The turn counts as handled even when the setting is off or the player cancelled it; only the
    // due time depends on these.
    if (on.is_boolean() && on.get<bool>() && key != _auto_end_cancelled) _auto_end_due = _now_ms + AUTO_END_MS;
}

void IslandTableView::cancel_auto_end() {
    // Without a countdown the turn isn't marked as cancelled, so opening a panel earlier in the
    // turn doesn't prevent the automatic end later.
    if (_auto_end_due == 0) return;
    _auto_end_cancelled = turn_key();
    _auto_end_due = 0;
}

void IslandTableView::render_timer() {
    const auto seconds_to = [this](int64_t due) {
        // Rounds up and stops at 0: 1200 ms left shows 2, and a moment already past shows 0.
        return static_cast<int64_t>(std::ceil(std::max<int64_t>(0, due - _now_ms) / 1000.0));
    };
    // The countdown to the automatic end takes the place of the turn's time limit while it runs.
    if (_auto_end_due > 0) {
        _timer->setText(island::fmt("自动结束 %d s", {seconds_to(_auto_end_due)}));
        return;
    }
    // Phases with a time limit; in the others the label is empty.
    static const std::set<std::string> timed = {"characters", "roll", "offer", "end", "debt", "service", "trade", "auction"};
    _timer->setText(timed.count(island::phase_of(_view)) ? QStringLiteral("%1 s").arg(seconds_to(_deadline_ms)) : QString());
}

// Runs once per frame. The time is stored first because the deadlines, the timer text and the
// autoplay all read _now_ms.
void IslandTableView::tick(int64_t now_ms) {
    _now_ms = now_ms;
    _dice->frame();
    // The rows are rebuilt only when an emphasis has really run out, as a rebuild replaces every
    // row widget.
    if (std::erase_if(_cash_emphasis, [now_ms](const auto& entry) { return entry.second.until <= now_ms; }) > 0)
        render_players();
    render_dice_status();
    _camera->refresh();
    tick_timer();
    render_timer();
    if (_auto_end_due > 0) {
        // An action in flight holds the automatic end back; it is sent on a later frame if the
        // countdown is still standing.
        if (_auto_end_due <= now_ms && !_waiting) {
            // Cleared before sending, so that cancel_auto_end inside send_action finds no
            // countdown and doesn't mark the turn as cancelled by the player.
            _auto_end_due = 0;
            send_action("end_turn");
        }
    }
    // Comes last: if the automatic end has just been sent, _waiting is set and the autoplay adds
    // no second action.
    run_autoplay();
}

void IslandTableView::run_autoplay() {
    if (!_autoplay || _view.empty()) return;
    // At most one command comes back per frame. Beginning and choosing a figure go straight to the
    // link, while turn actions take the same way as a button press.
    const IslandTableAutoplay::Move move = _autoplay->next(_view, {_link.is_host(), _online, _waiting}, _now_ms);
    if (move.kind == IslandTableAutoplay::Move::Begin) show_result(_link.island_begin());
    if (move.kind == IslandTableAutoplay::Move::Character) show_result(_link.island_character(move.character));
    if (move.kind == IslandTableAutoplay::Move::Action) send_action(move.action);
}

void IslandTableView::tap_plot(int index) {
    // The panels lie over the whole screen, so a tap while one is open is not meant for the board.
    if (overlay_open()) return;
    cancel_auto_end();
    if (_inventory->selecting_property()) {
        // The backpack is waiting for the plot its item targets.
        _inventory->choose_property(index);
        return;
    }
    // The selection feeds the detail line, the board's mark and the growth panel alike;
    // send_action takes it back when the turn moves on.
    _selected = index;
    _board->set_selected(index);
    _growth->open_for(_view, index, _online);
    render();
}

void IslandTableView::tap_facility(int index) {
    cancel_auto_end();
    const json options = island::value_at(_view, "options");
    const std::string ruleset = read_string(options, "ruleset", "p1");
    // A view without a ruleset counts as "p1", which has no services. The shop text below is given
    // under every ruleset.
    const bool services = ruleset == "p2" || ruleset == "all";
    const char* text = index == SHOP_CELL ? "海风道具商店：实际落格后可选购一件道具，与本回合配送共用采购额度。"
                       : !services        ? "设施筹备中。"
                       : index == BANK_CELL ? "银行：实际落格后可按本金赎回一块到访时已抵押的地产。"
                                            : "双码头：实际落格后可花费 60 金币直达另一站；不触发起点奖励、路障或抵达格服务。";
    // A second tap replaces the dialog of the first instead of stacking another on it.
    if (_facility) _facility->deleteLater();
    auto* dialog = new QFrame(this);
    dialog->setObjectName(QStringLiteral("FacilityDialog"));
    dialog->setStyleSheet(QStringLiteral("#FacilityDialog { background: #1d2748; border: 1px solid #8090c0; border-radius: 12px; }"));
    auto* layout = new QVBoxLayout(dialog);
    QLabel* title = line_label(dialog, 18);
    title->setText(island::tr("海岛设施"));
    QLabel* body = line_label(dialog, 15);
    body->setWordWrap(true);
    body->setText(island::tr(text));
    Pressable* ok = island::text_button(island::tr("确定"), [dialog] { dialog->deleteLater(); }, island::Face::Yellow, 44);
    layout->addWidget(title);
    layout->addWidget(body, 1);
    layout->addWidget(ok);
    // Leaves 16 px on each side of a narrow screen: 500 px gives a width of 468, while 1280 px
    // gives the full 560 at x = 360.
    const int w = std::min(FACILITY_WIDTH, width() - 32);
    dialog->setGeometry((width() - w) / 2, (height() - FACILITY_HEIGHT) / 2, w, FACILITY_HEIGHT);
    dialog->show();
    dialog->raise();
    _facility = dialog;
}

void IslandTableView::open_end_confirmation() {
    // No host check is needed to open, because render hides the button for other players; the
    // confirmation asks for the host again.
    if (_view.empty() || !_online || _waiting) return;
    cancel_auto_end();
    _confirm->raise();
    _confirm->open_for(_view, true);
}

void IslandTableView::leave_to_room() {
    if (island::in_play(island::phase_of(_view))) JZSound::stinger(QStringLiteral("mus_session_end"));
    // The match goes on without this screen; the link is told first that the player stays in the
    // room, then the lobby is shown.
    _link.stay_in_room_lobby();
    change_to_lobby();
}

void IslandTableView::change_to_lobby() {
    // At the end of the frame: the lobby replaces this screen, which must not be deleted mid-signal.
    QTimer::singleShot(0, this, [this] {
        emit return_to_lobby();
        ScreenSwitcher* screens = ScreenSwitcher::of(this);
        // Switches only while this screen is still the current one, as several causes may each
        // have asked for the lobby.
        if (screens && screens->current() == this) screens->change_to(ScreenSwitcher::LOBBY);
    });
}

void IslandTableView::resizeEvent(QResizeEvent*) { lay_out(); }

// Places every part by hand from the screen's size. It runs after construction, on each resize and
// after a language change. Differences that could go below zero on a small screen are cut at 0.
void IslandTableView::lay_out() {
    const int w = width(), h = height();
    // The board fills what the bar, the two text lines and the action row leave: at a height of
    // 800 that is 800 - 56 - 76 - 56 = 612 px.
    _board->setGeometry(0, BAR_HEIGHT, w, std::max(0, h - BAR_HEIGHT - ROW_HEIGHT - 2 * LOG_HEIGHT));
    _bar->setGeometry(0, 0, w, BAR_HEIGHT);
    _title->setGeometry(INSET, 0, TITLE_WIDTH, BAR_HEIGHT / 2 + 4);
    _subtitle->setGeometry(INSET, BAR_HEIGHT / 2 + 4, TITLE_WIDTH, BAR_HEIGHT / 2 - 4);
    // The bar's buttons from the right, the timer left of them, the status area between it and the title.
    int right = w - 12;
    for (Pressable* button : {_end_match, _return, _sound}) {
        // Left out for other players, so their remaining buttons move up to the right edge.
        if (button == _end_match && !_link.is_host()) continue;
        const int bw = std::max(button->sizeHint().width(), 72);
        right -= bw;
        button->setGeometry(right, (BAR_HEIGHT - BAR_BUTTON_HEIGHT) / 2, bw, BAR_BUTTON_HEIGHT);
        right -= 8;
    }
    _timer->setGeometry(right - TIMER_WIDTH, 0, TIMER_WIDTH, BAR_HEIGHT);
    const int status_left = INSET + TITLE_WIDTH;
    // What is left between the title and the timer; lay_out_header divides it and must therefore
    // run after this.
    _status_area = QRect(status_left, 0, std::max(0, right - TIMER_WIDTH - 8 - status_left), BAR_HEIGHT);
    lay_out_header();
    const int bottom = h - ROW_HEIGHT - 2 * LOG_HEIGHT;
    _leaderboard->setGeometry(INSET, BAR_HEIGHT + 8, SIDE_WIDTH, LEADERBOARD_HEIGHT);
    const int list_top = BAR_HEIGHT + 16 + LEADERBOARD_HEIGHT;
    _players->setGeometry(INSET, list_top, SIDE_WIDTH, std::max(0, bottom - 8 - list_top));
    _camera->setGeometry(w - INSET - CAMERA_WIDTH, BAR_HEIGHT + 8, CAMERA_WIDTH, std::max(0, bottom - BAR_HEIGHT - 16));
    const int between = INSET + SIDE_WIDTH + 8;
    _connection->setGeometry(between, BAR_HEIGHT, std::max(0, w - between - CAMERA_WIDTH - INSET - 8), LOG_HEIGHT);
    _detail->setGeometry(0, bottom, w, LOG_HEIGHT);
    _log->setGeometry(0, bottom + LOG_HEIGHT, w, LOG_HEIGHT);
    _row->setGeometry(0, h - ROW_HEIGHT, w, ROW_HEIGHT);
    _portrait->setGeometry(0, h / 2 - LOG_HEIGHT, w, 2 * LOG_HEIGHT);
    // The hint shows while the screen is taller than wide, and lies above what was made before it.
    _portrait->setVisible(h > w);
    _portrait->raise();
    // Every panel covers the whole screen, shown or not, so it fits as soon as it opens.
    for (QWidget* panel : std::initializer_list<QWidget*>{_picker, _setup, _debt, _service, _assets, _inventory,
                                                          _growth, _journal, _market, _results, _confirm})
        panel->setGeometry(rect());
    _dice->setGeometry(rect());
    _events->setGeometry(rect());
    _modals->fit(rect());
    // The height may have crossed the limit for compact rows, so the list is built again.
    render_players();
}

// Divides the status area between turn line and activity bar. Called on its own when the bar
// appears or goes, it relies on the _status_area of the last lay_out.
void IslandTableView::lay_out_header() {
    const QRect area = _status_area;
    if (_activity->isHidden()) {
        _turn->setGeometry(area);
        return;
    }
    const bool compact = width() < WIDE_HEADER;
    _activity->set_compact(compact);
    // Stacked on narrow screens: 22 px for the turn line, a gap of 2, and 56 - 24 = 32 px for the
    // activity bar.
    if (compact) {
        _turn->setGeometry(area.x(), area.y(), area.width(), COMPACT_TURN_HEIGHT);
        _activity->setGeometry(area.x(), area.y() + COMPACT_TURN_HEIGHT + 2, area.width(),
                               std::max(0, area.height() - COMPACT_TURN_HEIGHT - 2));
    } else {
        const int turn = std::min(TURN_LINE_WIDTH, static_cast<int>(TURN_LINE_SHARE * area.width()));
        _turn->setGeometry(area.x(), area.y(), turn, area.height());
        _activity->setGeometry(area.x() + turn + 12, area.y(), std::max(0, area.width() - turn - 12), area.height());
    }
}

Pressable* IslandTableView::action_button(const QString& name) const {
    // Searches the buttons of the latest render, so null means the action isn't offered now. The
    // pointer is good until the next render.
    for (Pressable* button : _buttons)
        if (button->objectName() == name) return button;
    return nullptr;
}

QStringList IslandTableView::action_names() const {
    // The names come in the order the buttons were added, which is their order in the row.
    QStringList names;
    for (const Pressable* button : _buttons) names << button->objectName();
    return names;
}

}  // namespace jz
