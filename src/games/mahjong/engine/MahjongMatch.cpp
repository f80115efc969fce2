/*
 * Runs a match around one GameRound: it checks members' commands, paces draws and AI moves,
 * gathers claims and builds each seat's view. A state signalled by the round goes through the
 * listener set in begin, which saves it, notes drawn tiles and has replan set new deadlines and a
 * new decision number. tick then performs what has come due, and that leads to the next signal.
 * Claims are gathered in _window and settled together by resolve_window. Time comes in through
 * now_ms arguments; no clock is read here.
 */
#include "MahjongMatch.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "CommandResult.h"
#include "JsonRead.h"
#include "JorviZetProtocol.h"
#include "MahjongVariants.h"
#include "MahjongView.h"

namespace jz {

namespace {

using P = JorviZetProtocol;

// True for a hand that owes a discard: 14, 11, 8, 5 or 2 tiles, as each meld takes three from the
// count. A waiting hand of 13 or 10 gives false.
bool leaves_two(size_t count) { return count % 3 == 2; }

// The tiles of `now` that `before` lacks, both sorted.
std::vector<int> added_tiles(const std::vector<int>& before, const std::vector<int>& now) {
    std::vector<int> added;
    // Equal tiles are matched one for one: {3, 3, 7} before and {3, 3, 3, 7} now give {3}, so
    // drawing a copy of a held tile still shows.
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(added));
    return added;
}

}  // namespace

MahjongMatch::MahjongMatch(uint64_t seed, RulesMaker rules)
    : _rng(seed), _make_rules(rules ? std::move(rules) : RulesMaker(MahjongVariants::create_rules)),
      _options(MahjongVariants::defaults()) {}

// ---- lifecycle ----

void MahjongMatch::setup(const std::vector<GameSeat>& seats, const json& options, int64_t unix_seconds) {
    if (_match_id.empty()) _match_id = std::to_string(unix_seconds) + "-" + std::to_string(_rng.range(0, 999999));
    _seats = GameSeat::to_json(seats);
    // Read before normalising, which drops the key.
    const double seconds = read_number(options, "responseSeconds", DEFAULT_RESPONSE_SECONDS);
    // The limits are applied while the value is still a double, so a huge number cannot overflow
    // the integer cast. A fraction is cut off: 7.9 counts as 7 and, if within the limits, gives
    // 7000 ms.
    const double clamped = std::clamp(std::trunc(seconds), double(MIN_RESPONSE_SECONDS), double(MAX_RESPONSE_SECONDS));
    _response_ms = int64_t(clamped) * 1000;
    _options = MahjongVariants::normalize(options);
    changed();
}

json MahjongMatch::configure(const json& options) {
    if (!in_setup()) return command_error("game_in_progress");
    _options = MahjongVariants::normalize(options);
    changed();
    return command_ok();
}

json MahjongMatch::begin(int64_t now_ms, int dealer) {
    if (!in_setup()) return command_error("game_in_progress");
    note_time(now_ms);
    _round = std::make_unique<GameRound>(_rng, _make_rules(_options));
    // The listener must be in place before start_round, whose signal fills _hand_state and plans
    // the first step. It runs inside that call, so the deal number and the hold below have to be
    // set before it too.
    _round->on_state_changed([this](const json& state) {
        _hand_state = state;
        on_hand_changed();
    });
    ++_deal_id;
    start_deal_hold();
    std::vector<std::string> names;
    for (int seat = 0; seat < SEATS; ++seat) names.push_back(read_string(seat_record(seat), "name"));
    if (dealer < 0 || dealer >= SEATS) dealer = int(_rng.range(0, SEATS - 1));
    _round->start_round(names, dealer, 0, 1);
    // The wildcard belongs to a single hand, so it is read after the deal, here and again in
    // next_round.
    _ai.wildcard = _round->rules().wildcard_tile_id();
    return command_ok();
}

json MahjongMatch::next_round() {
    if (!_round || _round->phase() != GameRound::GAME_OVER) return command_error("round_not_over");
    const int64_t hold_before = _hold_until;
    // The round signals from inside the start call, so the new deal number, the hold and the
    // emptied tracking must stand by then. If the start is refused, the number and the hold are
    // put back.
    ++_deal_id;
    start_deal_hold();
    forget_hand_tracking();
    const bool over = read_bool(_round->last_round_result(), "is_match_over");
    if (!(over ? _round->restart_match() : _round->start_next_round())) {
        --_deal_id;
        _hold_until = hold_before;
        return command_error("next_round_unavailable");
    }
    _ai.wildcard = _round->rules().wildcard_tile_id();
    return command_ok();
}

// Succeeds without any change when already in setup. The decision and deal numbers keep their
// values, so a later match goes on counting from them.
json MahjongMatch::back_to_setup() {
    if (in_setup()) return command_ok();
    if (_round->phase() != GameRound::GAME_OVER) return command_error("round_not_over");
    _round.reset();
    _hand_state = json::object();
    _window.reset();
    _ai_due = {};
    forget_hand_tracking();
    _timer = {};
    _hold_until = 0;
    _draw_due = -1;
    _ai.wildcard = -1;
    changed();
    return command_ok();
}

void MahjongMatch::start_deal_hold() { _hold_until = instant ? 0 : _now + DEAL_MS; }

void MahjongMatch::forget_hand_tracking() {
    // With the earlier hands emptied, a fresh deal adds many tiles at once rather than one, so
    // track_drawn_tiles marks none as drawn.
    _last_drawn.fill(-1);
    for (auto& hand : _prev_hands) hand.clear();
}

// ---- commands ----

json MahjongMatch::command(const std::string& member_id, const std::string& type, const json& payload,
                           const std::string& request_id, int64_t now_ms) {
    note_time(now_ms);
    if (type == P::MJ_DISCARD) {
        return submit_discard(member_id, read_string(payload, "tile"),
                              read_whole(payload, "decisionId", INT64_MIN, INT64_MAX).value_or(-1), request_id);
    }
    if (type == P::MJ_ACTION) {
        const json* choice = field(payload, "choice");
        return submit_action(member_id, read_string(payload, "action"), choice ? *choice : json(),
                             read_whole(payload, "decisionId", INT64_MIN, INT64_MAX).value_or(-1), request_id);
    }
    if (type == P::MJ_CONFIG) return configure(read_record(payload, "options"));
    if (type == P::MJ_BEGIN) return begin(now_ms);
    if (type == P::MJ_NEXT) return next_round();
    if (type == P::MJ_SETUP) return back_to_setup();
    return command_error("unknown_command");
}

// Callers use _round after an empty result, so the setup check has to stay here. The decision
// number rises with each replan, so an answer to an earlier state is refused even when the same
// seat is asked again.
std::optional<json> MahjongMatch::refusal_before_play(int seat, int64_t decision_id) const {
    if (seat < 0) return command_error("not_seated");
    if (in_setup() || dealing()) return command_error("not_started");
    if (decision_id != _decision_id) return command_error("stale_action");
    return std::nullopt;
}

json MahjongMatch::submit_discard(const std::string& member_id, const std::string& tile_instance,
                                  int64_t decision_id, const std::string& request_id) {
    const std::string key = RequestMemo::key(member_id, request_id);
    // A request found in the memo gets its first answer back and the move is not made twice.
    // Refusals are handed to the memo as well.
    if (const json* known = request_memo().find(key)) return *known;
    return request_memo().remember(key, discard_checked(seat_of(member_id), tile_instance, decision_id));
}

json MahjongMatch::discard_checked(int seat, const std::string& tile_instance, int64_t decision_id) {
    if (auto refusal = refusal_before_play(seat, decision_id)) return *refusal;
    if (seat != _round->current_seat()) return command_error("not_your_turn");
    const int position = MahjongView::instance_position(_round->get_my_hand(seat), tile_instance);
    const PendingAction* offer = pending_for(seat);
    if (_round->phase() == GameRound::RESPONDING && offer && offer->self_turn) {
        // The tile is checked first, so that a refused discard keeps the offer open.
        if (position < 0) return command_error("tile_not_in_hand");
        // The pass makes the round signal, which raises _decision_id. The sender's number was
        // checked before that, so one message can both decline the offer and discard. The offer
        // pointer must not be used after this call.
        _round->process_action(seat, "pass");
    }
    if (_round->phase() != GameRound::DISCARDING) return command_error("not_your_turn");
    if (position < 0) return command_error("tile_not_in_hand");
    _round->discard_tile(position);
    return command_ok();
}

json MahjongMatch::submit_action(const std::string& member_id, const std::string& action, const json& choice,
                                 int64_t decision_id, const std::string& request_id) {
    const std::string key = RequestMemo::key(member_id, request_id);
    if (const json* known = request_memo().find(key)) return *known;
    return request_memo().remember(key, action_checked(seat_of(member_id), action, choice, decision_id));
}

json MahjongMatch::action_checked(int seat, const std::string& action, const json& choice, int64_t decision_id) {
    if (auto refusal = refusal_before_play(seat, decision_id)) return *refusal;
    const PendingAction* entry = _round->phase() == GameRound::RESPONDING ? pending_for(seat) : nullptr;
    if (!entry || !entry->offers(action)) return command_error("action_not_available");
    std::optional<json> clean = clean_choice(*entry, action, choice);
    if (!clean) return command_error("invalid_choice");
    // Claims are saved, not carried out, until the window is complete, so a seat is told ok even
    // if another seat's claim then wins. Saving does not replan, so the other seats can still
    // answer with the same decision number.
    if (_window && _window->includes(seat)) {
        if (_window->decided(seat)) return command_error("already_decided");
        _window->decide(seat, {action, *clean});
        changed();
        resolve_window();
        return command_ok();
    }
    if (!_round->process_action(seat, action, *clean)) return command_error("action_not_available");
    return command_ok();
}

// Gives nullopt for a choice that does not fit the offer, but a JSON null for an action that needs
// no choice. Callers must test the optional, not the value inside.
std::optional<json> MahjongMatch::clean_choice(const PendingAction& entry, const std::string& action,
                                               const json& choice) {
    if (action == "chi") {
        if (!choice.is_array()) return std::nullopt;
        for (const ChiOption& option : entry.chi_options) {
            bool same = choice.size() == option.size();
            for (size_t i = 0; same && i < option.size(); ++i) {
                // Order counts: [5, 4, 3] does not match the option {3, 4, 5}. An entry that is no
                // whole number gives an empty optional, which cannot equal a filled one.
                same = whole_number(choice[i], INT_MIN, INT_MAX) == std::optional<int64_t>(option[i]);
            }
            if (same) return json(option);
        }
        return std::nullopt;
    }
    if (action == "an_gang" || action == "jia_gang") {
        const std::optional<int64_t> tile = whole_number(choice, INT_MIN, INT_MAX);
        auto tiles = entry.action_tiles.find(action);
        if (!tile || tiles == entry.action_tiles.end()) return std::nullopt;
        if (std::find(tiles->second.begin(), tiles->second.end(), int(*tile)) == tiles->second.end()) return std::nullopt;
        return json(int(*tile));
    }
    return json();
}

// ---- seats ----

void MahjongMatch::set_online(const std::string& member_id, bool online) {
    const int seat = seat_of(member_id);
    if (seat < 0 || is_online(seat) == online) return;
    _seats[size_t(seat)]["online"] = online;
    // Going offline can shorten a running turn but not lengthen it, and coming back does not
    // restore the earlier deadline. The shared claims timer is left alone; tick_claims_window
    // passes for offline seats.
    if (!online && _timer.seat == seat) _timer.due_ms = std::min(_timer.due_ms, _now + OFFLINE_MS);
    changed();
}

void MahjongMatch::hand_over_to_ai(const std::string& member_id) {
    const int seat = seat_of(member_id);
    if (seat < 0) return;
    json& record = _seats[size_t(seat)];
    record["kind"] = GameSeat::AI;
    record["name"] = read_string(record, "name") + " (AI)";
    record["memberId"] = "";
    // Nothing is replanned here, so the decision number stays valid for the other seats. A seat
    // being waited for therefore needs its thinking time now; for any other, a later plan sees the
    // AI kind and sets it.
    const bool awaited = _timer.seat == seat || (_window && _window->includes(seat) && !_window->decided(seat));
    if (awaited) _ai_due[size_t(seat)] = _now + thinking_ms();
    changed();
}

int MahjongMatch::seat_of(const std::string& member_id) const { return GameSeat::seat_of(_seats, member_id); }

std::vector<int> MahjongMatch::human_seats() const {
    std::vector<int> seats;
    for (int seat = 0; seat < int(_seats.size()); ++seat) {
        if (is_human(seat)) seats.push_back(seat);
    }
    return seats;
}

const json& MahjongMatch::seat_record(int seat) const {
    static const json none = json::object();
    return seat >= 0 && size_t(seat) < _seats.size() ? _seats[size_t(seat)] : none;
}

bool MahjongMatch::is_human(int seat) const { return read_string(seat_record(seat), "kind") == GameSeat::HUMAN; }

bool MahjongMatch::is_online(int seat) const { return read_bool(seat_record(seat), "online", true); }

// The pointer leads into the round's own list, so it must not be kept across a call that changes
// the round.
const PendingAction* MahjongMatch::pending_for(int seat) const {
    for (const PendingAction& entry : _round->pending_actions()) {
        if (entry.seat == seat) return &entry;
    }
    return nullptr;
}

// ---- pacing ----

bool MahjongMatch::timer_on() const { return read_bool(_options, "timer", true); }

int64_t MahjongMatch::turn_ms() const {
    return timer_on() ? int64_t(read_number(_options, "turnSeconds", 20)) * 1000 : NO_LIMIT_MS;
}

// Draws from the generator that also shuffles the walls, so AI waits influence later deals from
// the same seed. Instant mode draws nothing.
int64_t MahjongMatch::thinking_ms() { return instant ? 0 : _rng.range(AI_MIN_MS, AI_MAX_MS); }

void MahjongMatch::note_time(int64_t now_ms) { _now = std::max(_now, now_ms); }

// changed comes last, so that views built after it carry the new drawn tile, decision number and
// timer.
void MahjongMatch::on_hand_changed() {
    track_drawn_tiles();
    replan();
    changed();
}

// A normal draw and a kong's replacement become the seat's drawn tile; a discard clears it.
void MahjongMatch::track_drawn_tiles() {
    for (int seat = 0; seat < SEATS; ++seat) {
        std::vector<int> hand = _round->get_my_hand(seat);
        const std::vector<int> added = added_tiles(_prev_hands[size_t(seat)], hand);
        // A draw takes 13 tiles to 14 and adds one. A seat that claims a discard goes from 13 to
        // 11 with nothing added, so neither branch runs and its mark stays at -1.
        if (seat == _round->current_seat() && added.size() == 1 && leaves_two(hand.size())) {
            _last_drawn[size_t(seat)] = added.front();
        } else if (!leaves_two(hand.size())) {
            _last_drawn[size_t(seat)] = -1;
        }
        _prev_hands[size_t(seat)] = std::move(hand);
    }
}

void MahjongMatch::replan() {
    ++_decision_id;
    _ai_due = {};
    _window.reset();
    _timer = {};
    _draw_due = -1;
    // Nothing is timed while the tiles are dealt; the end of the hold plans again.
    if (!_round || dealing()) return;
    const int current = _round->current_seat();
    switch (_round->phase()) {
    case GameRound::DRAWING:
        // The draw waits for tick even without a delay, so the round is not called again from
        // within its own signal.
        _draw_due = _now + (instant ? 0 : DRAW_DELAY_MS);
        break;
    case GameRound::DISCARDING:
        arm(current, turn_ms());
        break;
    case GameRound::RESPONDING: {
        const PendingAction* own = pending_for(current);
        if (own && own->self_turn) {
            arm(current, timer_on() ? std::min(SELF_ACTION_MS, turn_ms()) : NO_LIMIT_MS);
        } else {
            open_claims_window();
        }
        break;
    }
    default:
        break;
    }
}

// An AI seat acts after its thinking time; its deadline only feeds the countdown.
void MahjongMatch::arm(int seat, int64_t limit_ms) {
    _timer = {seat, _now, _now + (is_online(seat) ? limit_ms : OFFLINE_MS)};
    if (!is_human(seat)) _ai_due[size_t(seat)] = _now + thinking_ms();
}

void MahjongMatch::open_claims_window() {
    std::vector<int> seats;
    for (const PendingAction& entry : _round->pending_actions()) seats.push_back(entry.seat);
    _window.emplace(seats, _now);
    // One deadline serves all the asked seats, so the timer holds CLAIMS_TIMER in place of a seat
    // number.
    _timer = {CLAIMS_TIMER, _now, _now + (timer_on() ? _response_ms : NO_LIMIT_MS)};
    for (int seat : seats) {
        if (!is_human(seat)) _ai_due[size_t(seat)] = _now + thinking_ms();
    }
}

// Handles a single phase per call: a draw in this tick leaves the discard to a later one, even in
// instant mode.
void MahjongMatch::tick(int64_t now_ms) {
    note_time(now_ms);
    if (!_round || _round->phase() == GameRound::GAME_OVER) return;
    if (dealing()) {
        if (_now < _hold_until) return;
        _hold_until = 0;
        replan();
        changed();
    }
    const int current = _round->current_seat();
    const std::optional<int64_t> due = _ai_due[size_t(current)];
    const bool ai_ready = due && _now >= *due;
    // A deadline acts on human seats alone; an AI seat moves when its thinking time is over.
    const bool out_of_time = is_human(current) && _timer.seat == current && _now >= _timer.due_ms;
    switch (_round->phase()) {
    case GameRound::DRAWING:
        if (_draw_due >= 0 && _now >= _draw_due) _round->draw_for_current();
        break;
    case GameRound::DISCARDING:
        if (ai_ready) {
            discard_for(current, _ai.choose_discard(_round->get_my_hand(current)));
        } else if (out_of_time) {
            discard_for(current, fallback_discard(current));
        }
        break;
    case GameRound::RESPONDING:
        if (_window) {
            tick_claims_window();
            break;
        }
        if (const PendingAction* offer = pending_for(current)) {
            if (ai_ready) {
                const AIDecision decision = _ai.decide(*offer, _round->get_my_hand(current));
                _round->process_action(current, decision.action, decision.choice);
            } else if (out_of_time) {
                // A player whose time runs out still takes an offered "zimo"; any other offer is
                // declined.
                _round->process_action(current, offer->offers("zimo") ? "zimo" : "pass");
            }
        }
        break;
    default:
        break;
    }
}

void MahjongMatch::discard_for(int seat, int position) {
    if (position >= 0 && seat == _round->current_seat()) _round->discard_tile(position);
}

// The tile just drawn when it is still held, else the AI's choice.
int MahjongMatch::fallback_discard(int seat) const {
    const std::vector<int> hand = _round->get_my_hand(seat);
    const int drawn = _last_drawn[size_t(seat)];
    auto held = std::find(hand.begin(), hand.end(), drawn);
    // Equal tiles are interchangeable, so the first match serves: a drawn 7 in {3, 7, 7} gives
    // position 1.
    if (drawn >= 0 && held != hand.end()) return int(held - hand.begin());
    return _ai.choose_discard(hand);
}

void MahjongMatch::tick_claims_window() {
    const std::vector<int> seats = _window->seats();
    for (int seat : seats) {
        if (_window->decided(seat)) continue;
        const std::optional<int64_t> due = _ai_due[size_t(seat)];
        if (due && _now >= *due) {
            const PendingAction* entry = pending_for(seat);
            _window->decide(seat, entry ? _ai.decide(*entry, _round->get_my_hand(seat)) : AIDecision{"pass", nullptr});
        } else if (is_human(seat) && !is_online(seat) && _now >= _window->opened_ms() + OFFLINE_MS) {
            _window->decide(seat, {"pass", nullptr});
        }
    }
    if (_now >= _timer.due_ms) {
        for (int seat : seats) _window->decide(seat, {"pass", nullptr});
    }
    resolve_window();
}

void MahjongMatch::resolve_window() {
    if (!_window || !_window->complete()) return;
    const GameRound::LastDiscard& last = _round->last_discard();
    const int discarder = last.empty() ? _round->current_seat() : last.seat;
    // process_action signals, and replan then resets or replaces _window. The local copy keeps the
    // decisions alive while they are passed by reference and while the loop below walks the seats.
    const ClaimsWindow window = std::move(*_window);
    _window.reset();
    const int winner = window.winner(discarder);
    // Once the winning claim is accepted, the other claims are dropped. With no winner, or a
    // refused claim, the seats pass instead.
    if (winner >= 0 && _round->process_action(winner, window.decision(winner).action, window.decision(winner).choice)) {
        return;
    }
    // Each pass plans anew and may open a fresh window: walk the saved seats.
    for (int seat : window.seats()) {
        // An earlier pass in this loop may have ended the responses or removed this seat's offer,
        // so both are tested again.
        if (_round->phase() == GameRound::RESPONDING && pending_for(seat)) _round->process_action(seat, "pass");
    }
}

// ---- views ----

std::optional<json> MahjongMatch::view_for_member(const std::string& member_id, int64_t) {
    const int seat = seat_of(member_id);
    if (seat < 0) return std::nullopt;
    return view_for(seat);
}

json MahjongMatch::timer_view(int seat) const {
    const bool running = _timer.seat != NO_TIMER;
    const int64_t length = _timer.due_ms - _timer.start_ms;
    const bool mine = _timer.seat == seat || (_timer.seat == CLAIMS_TIMER && _window && _window->includes(seat));
    // totalMs is at least 1, so a reader can divide by it even with no timer running. Five seconds
    // into a 20-second turn, the view shows 15000 of 20000.
    return {{"seat", _timer.seat},
            {"remainingMs", running ? std::max<int64_t>(0, _timer.due_ms - _now) : 0},
            {"totalMs", std::max<int64_t>(1, length)},
            {"mine", mine},
            {"unlimited", running && length >= NO_LIMIT_MS}};
}

json MahjongMatch::view_for(int seat) const {
    json summaries = json::array();
    for (int s = 0; s < SEATS; ++s) summaries.push_back(MahjongView::seat_summary(seat_record(s)));
    if (!_round) {
        return {{"setup", true},       {"selfSeat", seat},  {"seats", summaries},
                {"options", _options}, {"version", version()}, {"decisionId", _decision_id},
                {"dealId", _deal_id},  {"matchId", _match_id}};
    }
    // This is a copy, so the cuts made for one seat leave the saved state whole for the others.
    json view = _hand_state;
    view["setup"] = false;
    view["options"] = _options;
    view["dealId"] = _deal_id;
    view["matchId"] = _match_id;
    // pending_gang lists the seats still to be asked, which would show who else can rob the kong.
    view.erase("pending_gang");
    json own = json::array();
    for (const PendingAction& entry : _round->pending_actions()) {
        if (entry.seat == seat) own.push_back(entry.to_json());
    }
    view["pending_actions"] = std::move(own);
    view["decided"] = _window && _window->decided(seat);
    for (int s = 0; s < int(view["players"].size()); ++s) {
        if (s != seat) MahjongView::mask_concealed_kongs(view["players"][size_t(s)]["melds"]);
    }
    view["hand"] = MahjongView::hand_tiles(_round->get_my_hand(seat));
    view["drawnTile"] = seat >= 0 && seat < SEATS ? _last_drawn[size_t(seat)] : -1;
    view["selfSeat"] = seat;
    view["version"] = version();
    view["decisionId"] = _decision_id;
    view["seats"] = std::move(summaries);
    view["dealing"] = dealing();
    view["timer"] = timer_view(seat);
    const int winner = _round->win_seat();
    if (_round->phase() == GameRound::GAME_OVER && winner >= 0) {
        // With the hand over, the winner's tiles are shown to every seat. The melds are fetched
        // from the round because those in the copy may have been masked above.
        json& result = view["round_result"];
        result["winner_hand"] = _round->get_my_hand(winner);
        json melds = json::array();
        for (const Meld& meld : _round->players()[size_t(winner)].melds) melds.push_back(meld.to_json());
        result["winner_melds"] = std::move(melds);
        // A missing or negative loser seat means the winner drew the tile, and win_tile is -1.
        // Otherwise it is the last discard, which may be the tile of a robbed kong.
        const bool self_drawn = read_number(result, "loser_seat", -1) < 0;
        result["win_tile"] = self_drawn ? -1 : _round->last_discard().tile;
    }
    return view;
}

}  // namespace jz
