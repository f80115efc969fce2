/*
 * Runs a match by laying timed phases over the rules object. A roll or move changes the rules at
 * once, and the room then stays in Rolling or Moving until advance() finds the deadline passed and
 * takes over the phase the rules have reached. Member commands and automatic play end in the same
 * roll() and move(), so both are timed and logged alike. Commands pass through a request memo,
 * which lets a repeated request get its first answer without acting twice. Nothing happens by
 * itself: the host has to keep calling advance() with its clock.
 */
#include "AeroRoomMatch.h"

#include <algorithm>

#include "CommandResult.h"
#include "I18n.h"
#include "JsonRead.h"
#include "SecureRandom.h"
#include "Utf8Text.h"
#include "AeroViewCheck.h"
#include "RequestMemo.h"

namespace jz {

namespace {

// The board's animation times of each part of a move.
constexpr int64_t BASE_MS = 240;
constexpr int64_t LAUNCH_MS = 720;
constexpr int64_t FLIGHT_MS = 950;
constexpr int64_t JUMP_MS = 500;
constexpr int64_t STEP_MS = 140;
constexpr int64_t CAPTURE_MS = 650;
constexpr int64_t FINISH_MS = 500;

constexpr std::string_view ROLL = "roll";
constexpr std::string_view MOVE = "move";
constexpr std::string_view RESTART = "restart";

// The action of a message type, "" for any other type.
std::string_view action_of(std::string_view type) {
    if (type == JorviZetProtocol::AERO_ROLL) return ROLL;
    if (type == JorviZetProtocol::AERO_MOVE) return MOVE;
    if (type == JorviZetProtocol::AERO_RESTART) return RESTART;
    return {};
}

// Two players get teams 0 and 2 instead of 0 and 1. More than four seats still give four teams,
// and setup() then seats just the first four players.
std::vector<int> teams_for(size_t seats) {
    if (seats == 2) return {0, 2};
    std::vector<int> teams;
    for (int team = 0; team < int(std::min<size_t>(seats, AeroMatch::TEAMS)); ++team) teams.push_back(team);
    return teams;
}

json pieces_json(const AeroMatch::Pieces& pieces) {
    json::array_t out;
    out.reserve(pieces.size());
    for (const auto& planes : pieces) out.emplace_back(json::array_t(planes.begin(), planes.end()));
    return out;
}

// No rules phase maps to Rolling: that one exists in the room alone and is set by roll().
AeroRoomMatch::Phase room_phase(AeroMatch::Phase phase) {
    switch (phase) {
        case AeroMatch::Phase::Roll: return AeroRoomMatch::Phase::Roll;
        case AeroMatch::Phase::Choose: return AeroRoomMatch::Phase::Choose;
        case AeroMatch::Phase::Skip: return AeroRoomMatch::Phase::Skip;
        case AeroMatch::Phase::Moving: return AeroRoomMatch::Phase::Moving;
        case AeroMatch::Phase::Finished: return AeroRoomMatch::Phase::Finished;
    }
    return AeroRoomMatch::Phase::Roll;
}

}  // namespace

AeroRoomMatch::AeroRoomMatch() : AeroRoomMatch(secure_u64()) {}

AeroRoomMatch::AeroRoomMatch(uint64_t seed) : AeroEngine(MAX_REQUESTS), _rules(seed) {}

void AeroRoomMatch::setup(const std::vector<GameSeat>& players, const std::string& match_id, int64_t now_ms) {
    _teams = teams_for(players.size());
    _seats = json::array();
    // Seats and teams share one index from here on: seat i plays _teams[i]. current_seat() and
    // team_of() depend on it.
    for (size_t i = 0; i < _teams.size(); ++i) {
        json seat = players[i].to_json();
        seat["team"] = _teams[i];
        _seats.push_back(std::move(seat));
    }
    _rules.reset();
    _rules.active_teams = _teams;
    _match_id = match_id;
    _turn_id = 1;
    _round_id = 1;
    _phase = Phase::Roll;
    _move.reset();
    _move_serial = 0;
    _roll_serial = 0;
    // Answers remembered from an earlier match must not be given for requests of the new one.
    request_memo().clear();
    _logs.clear();
    start_turn_timers(now_ms);
    log("航程开始，按顺时针顺序行动。");
    changed();
}

int AeroRoomMatch::seat_of(const std::string& member_id) const { return GameSeat::seat_of(_seats, member_id); }

// Turns the playing team into a seat index. With teams 0 and 2, turn 2 is seat 1; a team that is
// not seated gives -1.
int AeroRoomMatch::current_seat() const {
    auto at = std::find(_teams.begin(), _teams.end(), _rules.turn);
    return at == _teams.end() ? -1 : int(at - _teams.begin());
}

int AeroRoomMatch::team_of(int seat) const {
    return seat >= 0 && size_t(seat) < _teams.size() ? _teams[size_t(seat)] : -1;
}

std::string AeroRoomMatch::name_of(int seat) const {
    return seat < 0 ? std::string() : read_string(_seats[size_t(seat)], "name");
}

bool AeroRoomMatch::automatic(int seat) const {
    if (seat < 0) return true;
    const json& record = _seats[size_t(seat)];
    // A record without "online" counts as online, so a human seat is not played automatically
    // merely because the field is absent.
    return read_string(record, "kind") != GameSeat::HUMAN || !read_bool(record, "online", true);
}

// Sets both limits whoever is playing; advance() picks the one that applies. A human who goes
// offline 5 seconds into a turn is therefore already past the 700 ms mark and is played for at the
// next advance().
void AeroRoomMatch::start_turn_timers(int64_t now_ms) {
    _deadline_ms = now_ms + HUMAN_MS;
    _automatic_ms = now_ms + AI_MS;
}

void AeroRoomMatch::log(std::string line) {
    _logs.push_back(std::move(line));
    while (_logs.size() > MAX_LOGS) _logs.pop_front();
}

void AeroRoomMatch::set_online(const std::string& member_id, bool online) {
    const int seat = seat_of(member_id);
    // An unchanged state returns before changed(), so repeated reports do not count as a change of
    // the match.
    if (seat < 0 || read_bool(_seats[size_t(seat)], "online", true) == online) return;
    _seats[size_t(seat)]["online"] = online;
    changed();
}

void AeroRoomMatch::hand_over_to_ai(const std::string& member_id) {
    const int seat = seat_of(member_id);
    if (seat < 0) return;
    json& record = _seats[size_t(seat)];
    record["kind"] = GameSeat::AI;
    // With the id cleared the member no longer matches this seat, so later commands are refused as
    // forbidden. Name and team stay, and the game goes on from the same position.
    record["memberId"] = "";
    record["online"] = true;
    changed();
}

void AeroRoomMatch::advance(int64_t now_ms) {
    if (_phase == Phase::Finished || _seats.empty()) return;
    if (_phase == Phase::Rolling) {
        if (now_ms < _deadline_ms) return;
        // The rules moved on when the die was drawn; the room takes over their phase only now,
        // after the roll has been shown. A skip gets its short display time, while a choice gets
        // fresh turn timers.
        _phase = room_phase(_rules.phase);
        if (_phase == Phase::Skip) _deadline_ms = now_ms + SKIP_MS;
        else start_turn_timers(now_ms);
        changed();
        return;
    }
    if (_phase == Phase::Moving || _phase == Phase::Skip) {
        if (now_ms < _deadline_ms) return;
        // Ends the turn after the display time, for a move as for a skip. Raising the turn id here
        // makes commands still on their way for the old turn stale. Roll and move of one turn
        // carry the same id, since the roll does not raise it.
        _rules.end_turn();
        _phase = room_phase(_rules.phase);
        ++_turn_id;
        // The turn does not pass at the end, so the playing seat is the winner's.
        if (_phase == Phase::Finished)
            log(I18n::fill("%s 的四架飞机全部抵达，获得胜利！", {name_of(current_seat())}));
        start_turn_timers(now_ms);
        changed();
        return;
    }
    // Roll and Choose are the phases left here. For a turn started at 10000, an automatic seat
    // acts from 10700 and an online human is played for from 40000, using the same ai_piece()
    // choice.
    const bool due = (automatic(current_seat()) && now_ms >= _automatic_ms) || now_ms >= _deadline_ms;
    if (!due) return;
    if (_phase == Phase::Roll) roll(now_ms);
    else move(_rules.ai_piece(), now_ms);
    changed();
}

void AeroRoomMatch::roll(int64_t now_ms) {
    // The result is fixed here, before the Rolling phase starts; the wait of ROLL_MS only delays
    // what may follow.
    const int die = _rules.roll();
    ++_roll_serial;
    _phase = Phase::Rolling;
    _deadline_ms = now_ms + ROLL_MS;
    log(I18n::fill("%s 掷出 %d。", {name_of(current_seat()), die}));
}

void AeroRoomMatch::move(int piece, int64_t now_ms) {
    const int seat = current_seat();
    Move record;
    // Must be copied before _rules.move() changes the positions, because receivers get it as the
    // starting point of the move they show.
    record.before = _rules.pieces;
    record.plan = _rules.move(piece);
    record.id = ++_move_serial;
    record.started_ms = now_ms;
    record.total_ms = movement_ms(record.plan);
    _phase = Phase::Moving;
    _deadline_ms = now_ms + record.total_ms;

    const AeroPlan& plan = record.plan;
    // Later tests replace earlier texts, so the last matching event names the move: a jump
    // followed by a flight is logged as a flight. A capture is appended, but a finish then
    // replaces the whole text, capture included.
    std::string action = I18n::fill("前进 %d 格", {_rules.die});
    if (plan.has(AeroPlan::Event::Launch)) action = "离开机库，准备起飞";
    if (plan.has(AeroPlan::Event::Jump)) action = "同色跳跃 +4";
    if (plan.has(AeroPlan::Event::Flight)) action = "穿越航线 +12";
    if (plan.capture_count > 0) action += "，撞机成功";
    if (plan.has(AeroPlan::Event::Finish)) action = "顺利抵达终点";
    log(I18n::fill("%s · %d 号机 %s。", {name_of(seat), piece + 1, action}));
    _move = std::move(record);
}

// Keeps the seats, the log, the request memo and the move and roll serials. The turn id goes on
// rising instead of returning to 1, so commands from the finished round cannot match a turn of the
// new one.
void AeroRoomMatch::restart(int64_t now_ms) {
    _rules.reset();
    ++_round_id;
    ++_turn_id;
    _phase = Phase::Roll;
    _move.reset();
    log("新航程开启，祝你一路顺风。");
    start_turn_timers(now_ms);
}

std::optional<json> AeroRoomMatch::refusal(int seat, const std::string& member_id, std::string_view action,
                                           int64_t turn, int piece) const {
    if (turn != _turn_id) return command_error("stale_action");
    // Restart is checked before the turn owner, since the member in seat 0 may ask for it
    // whichever team played last.
    if (action == RESTART) {
        if (member_id != read_string(_seats[0], "memberId")) return command_error("forbidden");
        if (_phase != Phase::Finished) return command_error("action_not_available");
        return std::nullopt;
    }
    if (current_seat() != seat) return command_error("not_your_turn");
    if (action == ROLL && _phase != Phase::Roll) return command_error("action_not_available");
    if (action == MOVE) {
        const std::vector<int> legal = _rules.legal_pieces();
        // The piece must be among the legal ones and the room itself in Choose; during Rolling the
        // rules may already allow a choice that is not open yet.
        if (_phase != Phase::Choose || std::find(legal.begin(), legal.end(), piece) == legal.end())
            return command_error("action_not_available");
    }
    return std::nullopt;
}

// Checks go from cheap to specific: seat, shape of the payload, match id, memo, then the state of
// the game. Game state changes only after all of them pass.
json AeroRoomMatch::command(const std::string& member_id, const std::string& type, const json& payload,
                            const std::string& request_id, int64_t now_ms) {
    const int seat = seat_of(member_id);
    if (seat < 0) return command_error("forbidden");
    const std::string_view action = action_of(type);
    if (action.empty() || request_id.empty() || cp_length(request_id) > MAX_REQUEST_ID)
        return command_error("invalid_choice");
    if (!payload.is_object()) return command_error("invalid_choice");
    // Unknown keys are refused, and "piece" is accepted for a move only.
    for (auto it = payload.begin(); it != payload.end(); ++it)
        if (it.key() != "matchId" && it.key() != "turnId" && !(action == MOVE && it.key() == "piece"))
            return command_error("invalid_choice");
    const json* match = field(payload, "matchId");
    const std::optional<int64_t> turn = read_whole(payload, "turnId", 1, MAX_ID);
    if (!match || !match->is_string() || !turn) return command_error("invalid_choice");
    // Other actions get 0 as a placeholder so the shared check below passes; refusal() ignores the
    // piece for them.
    const std::optional<int64_t> piece = action == MOVE ? read_whole(payload, "piece", 0, AeroMatch::PLANES - 1)
                                                        : std::optional<int64_t>(0);
    if (!piece) return command_error("invalid_choice");
    if (match->get_ref<const std::string&>() != _match_id) return command_error("stale_action");

    const std::string key = RequestMemo::key(member_id, request_id);
    // Has to precede refusal(): after a successful roll the phase is no longer Roll, so a resent
    // roll would be refused although it had worked. The same id with another action or payload is
    // stale.
    if (const json* known = request_memo().find(key)) {
        if (read_string(*known, "action") != action || (*known)["payload"] != payload)
            return command_error("stale_action");
        return (*known)["result"];
    }
    if (auto refused = refusal(seat, member_id, action, *turn, int(*piece))) return *refused;

    if (action == RESTART) restart(now_ms);
    else if (action == ROLL) roll(now_ms);
    else move(int(*piece), now_ms);
    json result = command_ok();
    // Only accepted commands are stored, so a refused one may be sent again under the same id.
    request_memo().remember(key, {{"action", std::string(action)}, {"payload", payload}, {"result", result}});
    changed();
    return result;
}

json AeroRoomMatch::move_view(int64_t now_ms) const {
    if (!_move) return json::object();
    // A finished game keeps its last move on screen for as long as it stays open; receivers take
    // ages up to MAX_ID only.
    const int64_t age = std::clamp<int64_t>(now_ms - _move->started_ms, 0, MAX_ID);
    json out = json::object();
    out["id"] = _move->id;
    out["result"] = _move->plan.to_json();
    out["before"] = pieces_json(_move->before);
    out["totalMs"] = _move->total_ms;
    out["ageMs"] = age;
    // With a total of 1310 ms and an age of 400 this gives 910; once the age passes the total it
    // stays 0.
    out["remainingMs"] = std::max<int64_t>(0, _move->total_ms - age);
    return out;
}

json AeroRoomMatch::view_for(const std::string& member_id, int64_t now_ms) const {
    const int self = seat_of(member_id);
    const int self_team = team_of(self);
    // Testing the seat first keeps the -1 of a member without a seat from being compared as a
    // team.
    const bool own_turn = self >= 0 && self_team == _rules.turn;
    json::array_t legal;
    if (own_turn && _phase == Phase::Choose)
        for (int piece : _rules.legal_pieces()) legal.emplace_back(piece);
    json::array_t logs(_logs.begin(), _logs.end());

    json view = json::object();
    view["game"] = "aeroplane";
    view["aeroplaneRulesVersion"] = RULES_VERSION;
    view["matchId"] = _match_id;
    view["version"] = version();
    view["turnId"] = _turn_id;
    view["roundId"] = _round_id;
    view["roundNumber"] = _rules.rounds;
    // PHASES is indexed by the enum value, so both must keep the same order.
    view["phase"] = std::string(PHASES[size_t(_phase)]);
    view["players"] = _seats;
    view["activeTeams"] = _teams;
    view["selfSeat"] = self;
    view["selfTeam"] = self_team;
    view["currentTeam"] = _rules.turn;
    // During Moving these are already the positions after the move; "before" in the move record
    // holds the earlier ones.
    view["pieces"] = pieces_json(_rules.pieces);
    view["die"] = _rules.die;
    view["sixes"] = _rules.sixes;
    view["winner"] = _rules.winner;
    view["legalPieces"] = std::move(legal);
    view["canRoll"] = own_turn && _phase == Phase::Roll;
    view["remainingMs"] = std::clamp<int64_t>(_deadline_ms - now_ms, 0, HUMAN_MS);
    view["rollId"] = _roll_serial;
    view["move"] = move_view(now_ms);
    view["logs"] = std::move(logs);
    return view;
}

std::optional<json> AeroRoomMatch::view_for_member(const std::string& member_id, int64_t now_ms) {
    // A member without a seat gets no view at all, whereas view_for() would build one with
    // selfSeat -1.
    if (seat_of(member_id) < 0) return std::nullopt;
    return view_for(member_id, now_ms);
}

// The qualifier is needed: a plain integer() would find this member function and call itself
// without end.
bool AeroRoomMatch::integer(const json& value, int64_t low, int64_t high) { return jz::integer(value, low, high); }

bool AeroRoomMatch::valid_pieces(const json& value) { return valid_aero_pieces(value); }

bool AeroRoomMatch::valid_view(const json& view) { return valid_aero_view(view); }

// Tells the kind of each step by its distance from the one before. From 5 over 6, 7 and 8 with one
// capture: 240 + 3 * 140 + 650 = 1310 ms. A launch alone, from -1, takes 240 + 720 = 960 ms.
int64_t AeroRoomMatch::movement_ms(const AeroPlan& plan) {
    if (plan.empty()) return 0;
    int64_t total = BASE_MS;
    int previous = plan.from;
    for (uint8_t i = 0; i < plan.route_size; ++i) {
        const int at = plan.route[i];
        if (previous < 0) total += LAUNCH_MS;
        else if (at == previous + 12) total += FLIGHT_MS;
        else if (at == previous + 4) total += JUMP_MS;
        else total += STEP_MS;  // one step, forwards or bouncing back
        previous = at;
    }
    total += CAPTURE_MS * plan.capture_count;
    if (plan.has(AeroPlan::Event::Finish)) total += FINISH_MS;
    return total;
}

}  // namespace jz
