/*
 * Plays a networked aeroplane game by showing the views that the link delivers and sending the
 * player's choices back; it works out no moves of its own. A view enters at _take_view(), which
 * checks it, keeps it in _net_view and mirrors it into match_state and the board, then replays a
 * fresh move or syncs the board, refreshes the controls and looks for a result. Commands leave
 * through _submit(), which holds further input until a newer view, a notice or a timeout. Views
 * are ignored until _open() has set _ready.
 */
#include "AeroRoomGame.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "AeroTexts.h"
#include "AeroRoomMatch.h"
#include "AeroBoard.h"
#include "AeroDice.h"
#include "AeroGameLink.h"
#include "AeroModalHost.h"
#include "AeroPlayerCard.h"
#include "AeroTeams.h"
#include "AeroVictoryCard.h"
#include "CommandResult.h"
#include "JsonRead.h"
#include "I18n.h"
#include "JZSound.h"
#include "UiKit.h"
#include "JZModal.h"
#include "ModalScripts.h"

namespace jz {

namespace {

constexpr int64_t MAX_WIRE = AeroRoomMatch::MAX_ID;
const QColor END_FILL(0xfb, 0xd5, 0xcf);
const QColor END_INK(0x9b, 0x25, 0x1c);

using aero::tr_format;
using aero::tr_text;

// A wire number checked as a whole number in low..high; `fallback` otherwise.
int64_t wire(const json& record, const char* key, int64_t low, int64_t high, int64_t fallback) {
    if (!record.is_object()) return fallback;
    const auto it = record.find(key);
    if (it == record.end() || !AeroRoomMatch::integer(*it, low, high)) return fallback;
    return int64_t(std::llround(it->get<double>()));
}

int wire_int(const json& value, int low, int high, int fallback) {
    return AeroRoomMatch::integer(value, low, high) ? int(std::lround(value.get<double>())) : fallback;
}

// An unknown phase also becomes Roll. Code that must tell "rolling" from "roll" reads the text in
// the view instead of match_state.phase.
AeroMatch::Phase phase_of(const std::string& phase) {
    if (phase == "choose") return AeroMatch::Phase::Choose;
    if (phase == "skip") return AeroMatch::Phase::Skip;
    if (phase == "moving") return AeroMatch::Phase::Moving;
    if (phase == "finished") return AeroMatch::Phase::Finished;
    return AeroMatch::Phase::Roll;  // "roll" and "rolling"
}

AeroMatch::Pieces pieces_of(const json& value) {
    AeroMatch::Pieces pieces{};
    // at() throws when a row or entry is missing, so the value must hold four rows of four;
    // _take_view() lets only validated views get this far.
    for (size_t t = 0; t < 4; ++t)
        for (size_t p = 0; p < 4; ++p) pieces[t][p] = wire_int(value.at(t).at(p), -1, AeroMatch::FINISH, -1);
    return pieces;
}

}  // namespace

AeroRoomGame::AeroRoomGame(AeroGameLink& link, FrameClock& clock, const DevArgs& args, QWidget* parent)
    : AeroGame(link, clock, args, std::nullopt, parent), _modals(std::make_unique<AeroModalHost>(*this)) {
    setObjectName(QStringLiteral("AeroRoomGame"));
}

// Defined here, where AeroModalHost is a complete type, as the unique_ptr needs to delete it.
AeroRoomGame::~AeroRoomGame() = default;

// Counts code points, not UTF-16 units, so a character outside the basic plane, such as an emoji,
// counts as one and is not split in half. A negative count gives an empty text when there is
// something to cut.
QString AeroRoomGame::cut(const QString& text, int count) {
    const QList<uint> points = text.toUcs4();
    if (points.size() <= count) return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), std::max(0, count));
}

// Rebuilds the move plan that the board animates from its wire form. Without a valid team and
// piece the plan comes back empty, and _replay() then skips the animation. The lists are cut off
// at the plan's fixed capacities, so a long message cannot write past its arrays.
AeroPlan AeroRoomGame::plan_of(const json& result) {
    AeroPlan plan;
    if (!result.is_object()) return plan;
    plan.team = int(wire(result, "team", 0, 3, -1));
    plan.piece = int(wire(result, "piece", 0, 3, -1));
    if (plan.team < 0 || plan.piece < 0) return AeroPlan{};
    plan.from = int(wire(result, "from", -1, AeroMatch::FINISH, -1));
    plan.to = int(wire(result, "to", 0, AeroMatch::FINISH, 0));
    for (const json& step : result.value("route", json::array()))
        if (plan.route_size < AeroPlan::MAX_ROUTE) plan.add_step(wire_int(step, 0, AeroMatch::FINISH, 0));
    for (const json& event : result.value("events", json::array())) {
        if (!event.is_string() || plan.event_count >= AeroPlan::MAX_EVENTS) continue;
        // Events are matched by name against the four known ones; any other text is dropped.
        for (AeroPlan::Event e : {AeroPlan::Event::Launch, AeroPlan::Event::Jump, AeroPlan::Event::Flight,
                                  AeroPlan::Event::Finish})
            if (event.get<std::string>() == AeroPlan::event_name(e)) plan.add_event(e);
    }
    for (const json& capture : result.value("captures", json::array())) {
        if (!capture.is_array() || capture.size() != 2 || plan.capture_count >= AeroPlan::MAX_CAPTURES) continue;
        plan.captures[plan.capture_count++] = {wire_int(capture[0], 0, 3, 0), wire_int(capture[1], 0, 3, 0)};
    }
    return plan;
}

// --- Opening and layout ---

bool AeroRoomGame::_open() {
    // The screen may be opened after the game has gone or without a seat in it; it then heads back
    // to the room before anything is built.
    if (!_link.game_active() || _link.room_game() != "aeroplane" || !_link.seated_in_game()) {
        _return_to_room();
        return false;
    }
    AeroGame::_open();
    _end_button = _button("结束对局", [this] { _showcase(); }, END_FILL, 13, END_INK);
    _end_button->setObjectName(QStringLiteral("EndAeroplaneMatch"));
    _result_button = _button("战绩卡", [this] {
        // Reopens the existing overlay without its ceremony. Closing the overlay only hides it, so
        // the picture it has rendered is still there.
        if (_results && !_results->isVisible()) _results->present(false);
        _refresh();
    }, AeroTeams::COLORS[1], 13);
    _result_button->setObjectName(QStringLiteral("OpenFlightResults"));
    _result_button->hide();
    _set_text(_restart_button, QStringLiteral("再来一局"));
    _effects_button->hide();
    // Until the first view arrives there is no known team and no legal piece, so the board starts
    // with input off.
    _board->room_choices = true;
    _board->local_team = -1;
    _board->interaction_enabled = false;
    _board->allowed_pieces.clear();
    _set_text(_back_button, QStringLiteral("‹ 返回房间"));
    connect(&_link, &AeroGameLink::game_view_changed, this, [this](const json& view) { _take_view(view); });
    connect(&_link, &AeroGameLink::game_ended, this, [this] { _return_to_room(); });
    connect(&_link, &AeroGameLink::room_left, this, [this] { _return_to_room(); });
    connect(&_link, &AeroGameLink::connection_changed, this, [this] { _refresh(); });
    connect(&_link, &AeroGameLink::notice, this, [this](const QString& text) { _on_notice(text); });
    // This has to come before the calls below: _take_view() and _refresh() return at once while it
    // is false. The link's current view is taken by hand, since its signal may have fired before
    // the connection was made.
    _ready = true;
    _layout();
    _take_view(_link.aero_view_now());
    _refresh();
    return true;
}

void AeroRoomGame::_layout() {
    AeroGame::_layout();
    // The base class can lay out before _open() has added the extra buttons, so there is nothing
    // to adjust yet.
    if (!_built || !_end_button) return;
    constexpr int inset = 12;
    const int W = width();
    _effects_button->hide();
    _effects_button->setEnabled(false);
    // The effects button is not used in a room, so the restart button takes over both places. The
    // base layout has just set the two rectangles afresh, so they do not grow with repeated
    // layouts.
    const QRect both = _effects_button->geometry().united(_restart_button->geometry());
    _restart_button->setGeometry(both);
    const qreal available = std::min<qreal>(298, W - 2 * inset - 76 - 8);
    // The three buttons need 282 px plus two gaps of 8, and shrink together when that does not
    // fit. At a width of 360, 252 px are available, so f is 236 / 282, about 0.84: the widths
    // become about 84, 75 and 77, and the end button's text drops to 12 px.
    const qreal f = std::max(0.5, (available - 16) / 282);
    qreal x = W - inset;
    // Placed from the right edge leftwards; afterwards x lies one gap left of the last button,
    // which is why the title's limit below uses x + 8.
    for (auto [button, w] : {std::pair{_end_button, 100 * f}, {_sound_button, 90 * f}, {_rules_button, 92 * f}}) {
        x -= w;
        _place(button, x, _inset_top(), w, 42);
        x -= 8;
    }
    _set_text_px(_end_button, f >= 0.9 ? 13 : 12);
    const QRect board = _board->geometry();
    _result_button->setGeometry(board.right() + 1 - 12 - 100, board.top() + 10, 100, 38);
    _result_button->raise();
    if (_results) _results->setGeometry(rect());
    if (_layout_wide && height() < SHORT_BELOW) {
        const QRect title = _title->geometry();
        _title->setGeometry(title.left(), title.top(), std::max(0, int(x + 8) - 10 - title.left()), title.height());
    }
    if (_ready) _refresh();
}

// --- Texts and enabled states ---

bool AeroRoomGame::_online() const { return _link.connection_state() == "online"; }

// The pointer leads into _net_view and is good only until the next view replaces it. It is null
// for an empty seat and before the first view.
const json* AeroRoomGame::_seat_of(int team) const {
    const auto players = _net_view.find("players");
    if (players == _net_view.end() || !players->is_array()) return nullptr;
    for (const json& seat : *players)
        if (wire(seat, "team", 0, 3, -1) == team) return &seat;
    return nullptr;
}

bool AeroRoomGame::_own_turn() const {
    if (_net_view.empty()) return false;
    // The two fallbacks differ on purpose: with -1 for both, a view lacking both teams would count
    // as the player's own turn.
    return wire(_net_view, "currentTeam", 0, 3, -1) == wire(_net_view, "selfTeam", 0, 3, -2);
}

int AeroRoomGame::_name_cut() const {
    if (_tall) return NAME_CUT_TALL;
    return height() < SHORT_BELOW ? NAME_CUT_SHORT : NAME_CUT;
}

// Counts down on the local clock from the moment the view arrived, so the host's clock need not
// agree. Rounds up: 12000 ms left in a view 2500 ms old gives 9500 ms, shown as 10, and 0 appears
// only when the time is used up.
int AeroRoomGame::_seconds_left() const {
    const int64_t remaining = wire(_net_view, "remainingMs", 0, 30000, 0);
    const int64_t left = std::max<int64_t>(0, remaining - (now_ms() - _view_time));
    return int((left + 999) / 1000);
}

void AeroRoomGame::_set_elided(Caption* label, const QString& text) {
    const QFontMetrics metrics(label->font());
    // Before the first layout the label has no width, and eliding would leave nothing, so the full
    // text is set. The tooltip holds the full text in either case.
    label->setText(label->width() > 0 ? metrics.elidedText(text, Qt::ElideRight, label->width()) : text);
    label->setToolTip(text);
}

void AeroRoomGame::_refresh_cards() {
    if (!_ready) return AeroGame::_refresh_cards();
    const int self_team = int(wire(_net_view, "selfTeam", 0, 3, -1));
    const int current = int(wire(_net_view, "currentTeam", 0, 3, -1));
    const bool won = wire(_net_view, "winner", -1, 3, -1) >= 0;
    for (int team = 0; team < 4; ++team) {
        AeroPlayerCard* card = _cards[size_t(team)];
        const json* seat = _seat_of(team);
        // No card is marked as playing once there is a winner, even though the view may still name
        // a current team.
        card->set_playing(!_net_view.empty() && team == current && !won);
        if (!seat) {
            card->name()->setText(cut(tr_text("空位"), _name_cut()));
            card->info()->setText(tr_text("未入座"));
            card->badge()->setText(QStringLiteral("—"));
            continue;
        }
        const bool ai = read_string(*seat, "kind") == "ai";
        // A seat without the field counts as online, so only an explicit false shows the player as
        // disconnected.
        const bool online = seat->value("online", true) != false;
        const QString name = QString::fromStdString(I18n::player_name(*seat));
        card->name()->setText(cut(name, _name_cut()) + (team == self_team ? tr_text(" · 你") : QString()));
        card->badge()->setText(team == self_team ? tr_text("你") : ai ? QStringLiteral("AI") : tr_text("友"));
        if (!ai && !online) {
            card->info()->setText(tr_text("断线 · AI 暂时代行"));
            continue;
        }
        QString info = tr_format("抵达 %d / 4", {match_state.arrived(team)});
        if (_layout_wide) info += tr_format("    待命 %d", {_hangar(team)});
        card->info()->setText(info);
    }
}

// Recomputes every text and enabled state from the current view and the connection, so it can be
// called after any change. The texts are built in layers where later ones win: whose turn it is,
// then the phase, then a finished game, and last a lost connection or a pending command.
void AeroRoomGame::_refresh() {
    if (!_ready) return;
    const json& v = _net_view;
    const bool has = !v.empty();
    const bool online = _online();
    const bool pending = awaiting_host();
    const bool rules = _rules_open();
    const std::string phase = read_string(v, "phase");
    const bool own = _own_turn();
    _refresh_cards();

    QString status;
    QString detail;
    int status_px = 22;
    if (!has) {
        status = tr_text("正在同步棋局…");
        detail = tr_text("等待房主发送对局状态");
    } else {
        const json* playing = _seat_of(int(wire(v, "currentTeam", 0, 3, -1)));
        if (own) {
            status = tr_text("你的回合");
            detail = tr_text("掷出 5 或 6，选择飞机起飞");
        } else {
            const QString name = playing ? QString::fromStdString(I18n::player_name(*playing)) : tr_text("伙伴");
            status = tr_format("等待 %s", {cut(name, 8).toStdString()});
            status_px = 18;
            const bool automatic =
                playing && (read_string(*playing, "kind") == "ai" || playing->value("online", true) == false);
            detail = tr_text(automatic ? "自动驾驶中…" : "等待对方操作…");
        }
        if (own && phase == "roll") detail = tr_format("5 / 6 可起飞 · 剩余 %d 秒", {_seconds_left()});
        if (own && phase == "choose")
            detail = tr_format("选择飞机 · %d 格 · 剩余 %d 秒", {wire(v, "die", 0, 6, 0), _seconds_left()});
        if (phase == "rolling") {
            status = tr_text("好运正在降落…");
            status_px = 22;
            detail = tr_text("所有玩家同步掷骰结果");
        }
        if (phase == "moving") detail = tr_text("飞机正在飞行，请稍候");
        if (phase == "skip") detail = tr_text("没有可移动的飞机，本回合跳过");
    }
    _set_text(_roll_button, own ? QStringLiteral("掷骰子 →") : QStringLiteral("等待对方…"));
    if (has && phase == "finished") {
        const int winner = int(wire(v, "winner", -1, 3, -1));
        const json* seat = _seat_of(winner);
        if (winner >= 0 && winner == wire(v, "selfTeam", 0, 3, -1)) {
            status = tr_text("你赢啦！");
        } else {
            const QString name = seat ? QString::fromStdString(I18n::player_name(*seat)) : tr_text("伙伴");
            status = tr_format("%s获胜", {cut(name, 7).toStdString()});
        }
        status_px = 22;
        detail = tr_text("四架飞机全部抵达，旅途愉快！");
        _set_text(_roll_button, QStringLiteral("航程已完成"));
    }
    if (!online) {
        status = tr_text("正在重新连接…");
        detail = tr_text("本回合将由 AI 暂时代行");
    } else if (pending) {
        detail = tr_text("操作已发送，等待房主确认…");
    }
    // The size goes in before the text, because _set_elided() measures with the label's font.
    _set_status(QString(), status_px);
    _set_elided(_status, status);
    _set_elided(_detail, detail);

    int humans = 0;
    int ais = 0;
    for (const json& seat : v.value("players", json::array())) (read_string(seat, "kind") == "ai" ? ais : humans) += 1;
    _mode->setText(tr_format("房间对局 · %d 真人 + %d AI", {humans, ais}));
    _round->setText(tr_format("第 %d 局 · 第 %d 轮", {wire(v, "roundId", 1, MAX_WIRE, 1), wire(v, "roundNumber", 1, MAX_WIRE, 1)}));

    // The common gate for playing: connected, nothing pending, no move being animated, and neither
    // the rules nor the results on top. Rolling also needs the view's own canRoll, and choosing
    // needs the player's turn in the choose phase.
    const bool free = online && !pending && !_animating && !rules && !_results_visible();
    const bool can_roll = free && has && v.value("canRoll", false) == true;
    _enable(_roll_button, can_roll);
    _dice->active = can_roll;
    _board->interaction_enabled = free && own && phase == "choose";
    const bool host = _link.is_host();
    _enable(_end_button, host && online && !pending);
    _end_button->setToolTip(tr_text(host ? "结束整场对局，所有玩家返回房间" : "仅房主可以结束整场对局"));
    // _restart() checks this button before it sends anything, so the overlay's restart button is
    // bound by the same conditions.
    _enable(_restart_button, host && online && phase == "finished" && !_animating && !pending);
    _effects_button->hide();
    _effects_button->setEnabled(false);
    _result_button->setVisible(has && phase == "finished" && !_results_visible());
    if (_results) {
        _results->set_host(host);
        _results->set_online(online);
        _results->set_awaiting_host(pending);
    }
    _dice->update();
    _board->update();
}

// --- Views ---

void AeroRoomGame::_mirror(const json& view) {
    AeroMatch& m = match_state;
    m.pieces = pieces_of(view.at("pieces"));
    m.active_teams.clear();
    for (const json& team : view.at("activeTeams")) m.active_teams.push_back(wire_int(team, 0, 3, 0));
    m.turn = int(wire(view, "currentTeam", 0, 3, 0));
    m.die = int(wire(view, "die", 0, 6, 0));
    m.sixes = int(wire(view, "sixes", 0, 3, 0));
    m.phase = phase_of(read_string(view, "phase"));
    m.winner = int(wire(view, "winner", -1, 3, -1));
    m.rounds = int(wire(view, "roundNumber", 1, MAX_WIRE, 1));
    _board->local_team = int(wire(view, "selfTeam", 0, 3, -1));
    _board->allowed_pieces.clear();
    for (const json& piece : view.value("legalPieces", json::array())) _board->allowed_pieces.push_back(wire_int(piece, 0, 3, 0));
    for (QString& name : _board->team_names) name = tr_text("空置机场");
    for (const json& seat : view.at("players")) {
        const int team = int(wire(seat, "team", 0, 3, -1));
        if (team >= 0) _board->team_names[size_t(team)] = QString::fromStdString(I18n::player_name(seat));
    }
}

void AeroRoomGame::_take_view(const json& view) {
    if (!_ready || !AeroRoomMatch::valid_view(view)) return;
    // A copy, because _net_view is replaced below and the old phase is still compared afterwards.
    const json previous = _net_view;
    const bool first = previous.empty() || read_string(view, "matchId") != read_string(previous, "matchId") ||
                       wire(view, "roundId", 1, MAX_WIRE, 1) != wire(previous, "roundId", 1, MAX_WIRE, 1);
    const int64_t version = wire(view, "version", 1, MAX_WIRE, 1);
    // Within one match an older version arriving late is dropped: 41 after 42 is ignored, while a
    // repeated 42 is accepted and renews the countdown. A different match is accepted whatever its
    // version.
    if (!previous.empty() && read_string(view, "matchId") == read_string(previous, "matchId") &&
        version < wire(previous, "version", 1, MAX_WIRE, 1))
        return;
    _net_view = view;
    _view_time = now_ms();
    // Only a version beyond the one a command was sent from ends the wait: after sending at 17,
    // another view at 17 keeps the controls held and 18 releases them.
    if (version > _pending_version) _pending_version = -1;
    _mirror(view);
    const json& logs = view.value("logs", json::array());
    if (logs.is_array() && !logs.empty() && logs.back().is_string())
        last_event_ = QString::fromStdString(logs.back().get<std::string>());
    const std::string phase = read_string(view, "phase");
    _dice->rolling = phase == "rolling";
    // A die of 0 means there is no roll to show, and the dice falls back to face 1.
    if (!_dice->rolling) _dice->value = std::max(1, match_state.die);
    const json& move = view.value("move", json::object());
    const int64_t move_id = wire(move, "id", 1, MAX_WIRE, 0);
    if (first) {
        _free_results();
        _result_key.clear();
        // The move already in the first view of a round counts as seen, so entering in the middle
        // of a flight does not replay it.
        _last_move_id = move_id;
        _board->particles.clear();
        _board->captions.clear();
        _board->ripples.clear();
        // A round that was over when first seen is marked as celebrated: its overlay opens, but
        // without the ceremony, burst and music.
        if (phase == "finished") _celebrated_round = wire(view, "roundId", 1, MAX_WIRE, 1);
    } else {
        const std::string was = read_string(previous, "phase");
        if (phase == "rolling" && was != "rolling") JZSound::play("sfx_island_dice_shake");
        if (was == "rolling" && phase != "rolling") {
            JZSound::play("sfx_island_dice_reveal");
            if (match_state.die == 6 && phase == "choose") {
                _board->caption(QPointF(400, 180), tr_text("掷出 6！再来一回合"));
                _board->burst(QPointF(400, 180), AeroTeams::color(match_state.turn), QStringLiteral("six"));
            }
        }
    }
    if (move_id > _last_move_id) {
        // Marked as seen even when it is not replayed, so a move skipped for its age or during
        // another animation does not start later.
        _last_move_id = move_id;
        // A missing age falls back to the largest value and so counts as too old to replay.
        if (!first && !_animating && phase == "moving" && wire(move, "ageMs", 0, MAX_WIRE, MAX_WIRE) <= REPLAY_AGE_MS)
            _replay(move);
    }
    // Syncing in the middle of an animation would make the pieces jump; the animation's end
    // handler does it instead.
    if (!_animating) _board->sync();
    _refresh();
    _check_results();
}

void AeroRoomGame::_free_results() {
    if (!_results) return;
    _results->hide();
    // Deletion waits for the event loop, so the overlay can be dropped even while one of its own
    // signals is being handled. The pointer is cleared at once, so nothing here uses it in the
    // meantime.
    _results->deleteLater();
    _results = nullptr;
}

// Called after every view and after every replay, so a winning move finishes its flight before the
// overlay appears. The key of match and round makes one overlay per game. An empty summary leaves
// the key unset, and a later view tries again.
void AeroRoomGame::_check_results() {
    const json& v = _net_view;
    if (_animating || v.empty() || read_string(v, "phase") != "finished" || wire(v, "winner", -1, 3, -1) < 0) return;
    const int64_t round = wire(v, "roundId", 1, MAX_WIRE, 1);
    const QString key = QString::fromStdString(read_string(v, "matchId")) + ":" + QString::number(round);
    if (key == _result_key) return;
    const AeroVictorySummary summary = AeroVictoryCard::summarize(v);
    if (summary.empty()) return;
    const bool celebrate = _celebrated_round != round;
    _celebrated_round = round;
    // Set for every overlay made, so a game already over when first seen is not opened again.
    _result_key = key;
    const int winner = int(wire(v, "winner", -1, 3, -1));
    if (celebrate) {
        _board->burst(AeroBoard::CENTER, AeroTeams::color(winner), QStringLiteral("victory"));
        JZSound::stinger("mus_island_win");
    }
    _free_results();
    _results = new AeroResults(_clock, summary, this);
    _results->setObjectName(QStringLiteral("FlightVictory"));
    _results->setGeometry(rect());
    _results->set_host(_link.is_host());
    _results->set_online(_online());
    _results->set_awaiting_host(awaiting_host());
    connect(_results, &AeroResults::closed, this, [this] { _refresh(); });
    connect(_results, &AeroResults::restart_requested, this, [this] { _restart(); });
    connect(_results, &AeroResults::return_requested, this, [this] {
        // The host ends the match for everyone and goes back when the link reports the game ended;
        // other players only leave this screen.
        if (_link.is_host()) _submit("end");
        else _return_to_room();
    });
    _results->present(celebrate);
    _refresh();
}

void AeroRoomGame::_replay(const json& move) {
    const AeroPlan plan = plan_of(move.value("result", json::object()));
    if (plan.empty()) return;
    // The flight starts from the positions recorded with the move, whatever the mirrored match
    // already holds.
    _board->visual_pieces = pieces_of(move.at("before"));
    _animating = true;
    _busy = true;
    _board->interaction_enabled = false;
    _board->animate_move(plan, [this] {
        // Views that came during the flight only updated the state, so the board catches up here.
        // The flag must be cleared first, because _refresh() keeps input off and _check_results()
        // returns while it is set.
        _animating = false;
        _busy = false;
        _board->sync();
        _refresh();
        _check_results();
    });
}

// --- Actions ---

void AeroRoomGame::_submit(const std::string& action, const json& piece) {
    if (_net_view.empty() || awaiting_host() || !_online()) return;
    // The wait is recorded before the command is sent, since an answer may arrive inside the call.
    // Recorded afterwards, it would overwrite that answer's reset and hold the controls until the
    // timeout.
    _pending_version = wire(_net_view, "version", 1, MAX_WIRE, 1);
    _pending_since = now_ms();
    _refresh();
    const json result = _link.aero_action(action, piece);
    if (!read_bool(result, "ok")) _on_notice(QString::fromStdString(_link.error_text(read_string(result, "error"))));
}

void AeroRoomGame::_on_notice(const QString& text) {
    // A notice also ends the wait, so a refused command gives the controls back without a new
    // view.
    _pending_version = -1;
    last_event_ = text;
    _refresh();
}

void AeroRoomGame::_roll() {
    if (!_ready || _rules_open() || !_roll_button->isEnabled()) return;
    _submit("roll");
}

void AeroRoomGame::_choose(int piece) {
    if (!_ready || !_board->interaction_enabled) return;
    const auto& legal = _board->allowed_pieces;
    // The piece must be among the legal ones in the latest view; any other click sends nothing.
    if (std::find(legal.begin(), legal.end(), piece) == legal.end()) return;
    _submit("move", piece);
}

void AeroRoomGame::_restart() {
    if (!_ready || !_restart_button->isEnabled()) return;
    _submit("restart");
}

void AeroRoomGame::_back() { _return_to_room(); }

// Asks the host to confirm before the match is ended for all players. One dialog at a time:
// further presses do nothing while it is open.
void AeroRoomGame::_showcase() {
    if (!_ready || !_end_button->isEnabled() || _end_dialog) return;
    ModalArgs args;
    args.title = QStringLiteral("结束飞行棋对局？");
    args.message = QStringLiteral("所有玩家将返回房间，成员和聊天会保留。");
    args.confirm = QStringLiteral("结束对局");
    args.danger = true;
    args.on_confirm = [this] { _submit("end"); };
    _end_dialog = _modals->open(ModalScripts::by_name(QStringLiteral("confirm")), args);
    // The dialog's cancel button says what staying means here.
    if (_end_dialog)
        for (Caption* caption : _end_dialog->findChildren<Caption*>())
            if (caption->source() == QStringLiteral("取消")) caption->setText(tr_text("继续飞行"));
}

void AeroRoomGame::_return_to_room() {
    // Leaving can be set off by a button, the game's end or the loss of the room, and these can
    // follow from one another, so only the first call acts.
    if (_returning) return;
    _returning = true;
    if (_link.in_room()) _link.stay_in_room_lobby();
    _switch_to_lobby();
}

void AeroRoomGame::_close_rules() {
    AeroGame::_close_rules();
    // Open rules hold the player's input, so the controls are worked out again once they close.
    _refresh();
}

QString AeroRoomGame::_guide() const {
    return QStringLiteral(
        "房间里的所有玩家共用一张棋盘，每人驾驶自己颜色的飞机。\n\n"
        "1. 掷骰：掷出 5 或 6 才能让一架飞机起飞，它先停在自己的起飞点，下一次行动才进入外圈航线；"
        "掷出 6 可以再掷一次，但连续三次 6 会跳过这一回合。\n\n"
        "2. 选择：点亮圈内的飞机即可出发，鼠标悬停能预览航线；点骰子或按空格键掷骰。\n\n"
        "3. 捷径：落在自己颜色的格子上会跳跃 4 格，落在自己颜色的航线入口会再飞 12 格；"
        "每次移动只跳跃一次，跳跃可以接上航线。\n\n"
        "4. 撞机：停在最后一格的对手飞机会全部返回各自的机库。\n\n"
        "5. 抵达：沿外圈顺时针飞行，进入自己颜色的终点航道；到达终点需要恰好的点数，多出的点数会折返。"
        "最先让四架飞机全部抵达的一方获胜。\n\n"
        "每次行动有 30 秒；超时或断线时由 AI 代为行动。阅读规则不会暂停其他玩家；返回房间后可以随时回到对局。");
}

// --- Frames ---

void AeroRoomGame::_advance(double dt) {
    _advance_sky(dt);
    _timeline.advance(dt);
    if (!_ready) return;
    bool again = false;
    if (_rules_open() != _rules_was_open) {
        _rules_was_open = _rules_open();
        again = true;
    }
    // If neither a view nor a notice answers a command in time, the controls are released so that
    // the player can try again.
    if (awaiting_host() && now_ms() - _pending_since > PENDING_MS) {
        _pending_version = -1;
        again = true;
    }
    const int64_t second = now_ms() / 1000;
    if (second != _countdown_second) {
        _countdown_second = second;
        const std::string phase = read_string(_net_view, "phase");
        // Only these two phases show remaining seconds, so the countdown costs one refresh a
        // second there and none elsewhere.
        if (phase == "roll" || phase == "choose") again = true;
    }
    if (again) _refresh();
}

}  // namespace jz
