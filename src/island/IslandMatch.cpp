/*
 * Takes a board match from setup through character choice into turns that run roll, moving, end.
 * The payload form of command() routes incoming messages: the setup steps check match id and phase
 * themselves, while play actions pass through guard() first. A request that succeeded is kept in
 * request_memo(), so sending it again returns the stored answer instead of acting twice. advance()
 * is the timed path, which closes character choice and ends a walk. Everything works on _state,
 * with logs and events going to _feed, and setup() resets both, so it comes before any other call.
 */
#include "island/IslandMatch.h"

#include <algorithm>
#include <map>

#include "common/CommandResult.h"
#include "common/JsonRead.h"
#include "common/SecureRandom.h"
#include "core/I18n.h"
#include "island/IslandEconomy.h"
#include "island/IslandItems.h"
#include "island/IslandMapLayout.h"
#include "island/IslandOptions.h"

namespace jz {

namespace {

// Logged by setup() when the match stops in the setup phase; the welcome line then waits for
// begin_characters().
constexpr std::string_view SETUP_LINE = "请选择地图与玩法，确认后选择角色。";

// The first six families: the two dearest never get a tourism season.
std::vector<std::string> tourism_groups() {
    // Relies on FAMILIES staying in price order: index 5 costs 160 + 35 * 5 = 335, while the
    // left-out 6 and 7 cost 370 and 405.
    std::vector<std::string> out;
    for (size_t k = 0; k < 6; ++k) out.emplace_back(IslandMapLayout::FAMILIES[k].id);
    return out;
}

// Keys in `extra` overwrite the same keys in `base`, which lets callers of event() replace its
// default fields. Anything but an object, such as a null from an empty argument, leaves `base` as
// it was.
json merged(json base, const json& extra) {
    if (extra.is_object()) base.update(extra);
    return base;
}

}  // namespace

// Both flags are true, so the match stops in setup and no turn starts here. The given seed has to
// be applied after setup(), because setup() seeds the generator itself from a random source and
// would overwrite it.
std::unique_ptr<IslandMatch> IslandMatch::for_room(const std::vector<GameSeat>& seats, const std::string& match_id,
                                                   uint64_t seed, int64_t now_ms) {
    auto match = std::make_unique<IslandMatch>();
    match->setup(GameSeat::to_json(seats), match_id, now_ms, true, true);
    match->rng.seed(seed);
    return match;
}

// ---- setup and the opening phases ----

void IslandMatch::setup(const json& players, const std::string& id, int64_t now_ms, bool choose_characters,
                        bool configure_first) {
    // Old state, feed and remembered requests all go before the players are added. Request keys do
    // not contain the match id, so a memo left over from the previous match could answer a request
    // of this one.
    _now_ms = now_ms;
    _state = IslandState();
    _state.match_id = id;
    _state.options = IslandOptions::defaults();
    _state.calendar.reset(id);
    _feed.clear();
    request_memo().clear();
    rng.seed(secure_u64());

    // With either flag set, characters start at -1 (none chosen). Otherwise each seat takes the
    // character with its own number.
    const bool pending = choose_characters || configure_first;
    if (players.is_array()) {
        for (const json& seat : players) {
            if (!seat.is_object()) continue;
            json player = seat;
            // The seat number is the count of players already stored, not the index in the input,
            // so skipped non-object entries leave no gaps.
            const int64_t number = int64_t(_state.players.size());
            player["cash"] = START_CASH;
            player["position"] = 0;
            player["bankrupt"] = false;
            player["character"] = pending ? -1 : number;
            player["inventory"] = json::array();
            player["personalTurn"] = 0;
            player["rentWaiver"] = 0;
            player["shield"] = 0;
            // The player has to be in the list before the gifts below, because give_item() refuses
            // a seat that is not valid yet. The gifts are not announced, so they leave no event or
            // log line.
            _state.players.push_back(std::move(player));
            give_item(number, "remote_dice", false, {}, now_ms);
            give_item(number, "rent_waiver", false, {}, now_ms);
        }
    }
    const bool playable = build_board();
    // A board that could not be built holds the match in setup even when the caller did not ask
    // for configuration.
    if (configure_first || !playable) {
        log(SETUP_LINE);
        set_phase("setup", now_ms);
    } else {
        // welcome() is a finished message, so it goes straight to the feed; log() would treat its
        // argument as a source text to be formatted.
        _feed.log(welcome());
        if (pending) {
            set_phase("characters", now_ms);
        } else {
            begin_turn(now_ms);
        }
    }
    changed();
}

// Rebuilds the cells from the current mapId and ruleset, so _state.options must be set first. On
// failure the board becomes an empty array, which begin_characters() tests, and the reason stays
// in _board_error.
bool IslandMatch::build_board() {
    _board_error.clear();
    auto layout = IslandMapLayout::packaged(read_string(_state.options, "mapId"), &_board_error);
    _state.board = layout ? layout->board(read_string(_state.options, "ruleset")) : json::array();
    return layout.has_value();
}

json IslandMatch::welcome() const {
    const json& options = _state.options;
    const json map = IslandOptions::map_definition(read_string(options, "mapId"));
    // Only the "rounds" plan shows maxRounds. The option is also present in the other mode but
    // does not limit play there.
    const json plan = read_string(options, "mode") == "rounds"
                          ? I18n::message("%d 轮后比拼净资产。", {options["maxRounds"]})
                          : I18n::message("不限时自由经营，提前结束按排行榜结算。");
    return I18n::message("欢迎来到%s！%s", {I18n::message(read_string(map, "name")), plan});
}

json IslandMatch::configure(const json& value, const std::string& match_id, const std::string& request_id) {
    if (match_id != _state.match_id) return command_error("stale_action");
    const std::string key = "setup-config:" + request_id;
    // The memo is asked before the phase check, so a repeat that arrives after the match has left
    // setup still gets its first answer. Only success is remembered; a refused request id can be
    // used again with better options.
    if (const json* repeat = request_memo().find(key)) return *repeat;
    if (_state.phase != "setup") return command_error("game_in_progress");
    json options = IslandOptions::validated(value);
    if (options.empty()) return command_error("invalid_options");
    // Compared before the options are replaced, since the old values are gone afterwards. Only the
    // map and the rule set shape the board; a new mode, round limit or pacing keeps the present
    // one.
    const bool rebuild = options["mapId"] != _state.options["mapId"] || options["ruleset"] != _state.options["ruleset"];
    _state.options = std::move(options);
    if (rebuild) build_board();
    return succeed(key);
}

json IslandMatch::begin_characters(const std::string& match_id, const std::string& request_id, int64_t now_ms) {
    _now_ms = now_ms;
    if (match_id != _state.match_id) return command_error("stale_action");
    const std::string key = "setup-begin:" + request_id;
    if (const json* repeat = request_memo().find(key)) return *repeat;
    // A match without a board cannot be played: it never leaves setup.
    if (_state.phase != "setup" || _state.board.empty()) return command_error("action_not_available");
    _feed.log(welcome());
    set_phase("characters", now_ms);
    return succeed(key);
}

// Seats one member's pick and, when it was the last one awaited, starts the first turn within the
// same call. A pick is final: a second one with a new request id gets "character_locked".
json IslandMatch::choose_character(const std::string& member, const json& value, const std::string& match_id,
                                   const std::string& request_id, int64_t now_ms) {
    _now_ms = now_ms;
    if (match_id != _state.match_id) return command_error("stale_action");
    const int seat = seat_of(member);
    if (seat < 0) return command_error("not_seated");
    const std::string key = RequestMemo::key(member, request_id);
    if (const json* repeat = request_memo().find(key)) return *repeat;
    if (_state.phase != "characters") return command_error("action_not_available");
    const auto choice = whole_number(value, 0, int64_t(CHARACTER_NAMES.size()) - 1);
    if (!choice) return command_error("invalid_choice");
    if (_state.player(seat)["character"] != -1) return command_error("character_locked");
    // The player's own value is -1 here, so a match can only come from another seat.
    for (const json& player : _state.players)
        if (player["character"] == *choice) return command_error("character_taken");
    _state.player(seat)["character"] = *choice;
    request_memo().remember(key, command_ok());
    // Called on every pick, not just the last, because complete_characters() itself works out
    // whether anyone is still to choose.
    complete_characters(now_ms);
    changed();
    return command_ok();
}

// Settles the character phase as far as it can and returns whether anything changed. Humans who
// are offline or past the deadline get a character, and the first turn starts once no human is
// awaited. Picks, timed frames and a handover to AI all lead here.
bool IslandMatch::complete_characters(int64_t now_ms) {
    auto lowest_free = [this] {
        // Gives the lowest character number no seat holds: with 0 and 2 taken it returns 1. It is
        // -1 when all are held. The players are read anew on each call, so characters assigned a
        // moment ago count as taken.
        for (int64_t c = 0; c < int64_t(CHARACTER_NAMES.size()); ++c) {
            bool held = false;
            for (const json& player : _state.players) held = held || player["character"] == c;
            if (!held) return c;
        }
        return int64_t(-1);
    };
    const bool late = now_ms >= _state.deadline_ms;
    bool assigned = false, waiting = false;
    for (json& player : _state.players) {
        // AI seats are left out of this pass, so that they do not take a character from a human
        // who is still choosing.
        if (player["kind"] == GameSeat::AI || player["character"] != -1) continue;
        if (late || !read_bool(player, "online", true)) {
            player["character"] = lowest_free();
            assigned = true;
        } else {
            waiting = true;
        }
    }
    // An offline player may already have been given a character while another is awaited, so the
    // caller still has to learn of that change.
    if (waiting) return assigned;
    for (json& player : _state.players) {
        if (player["kind"] != GameSeat::AI || player["character"] != -1) continue;
        const int64_t c = lowest_free();
        player["character"] = c;
        // An AI seat takes on the name of its character, but only if one was left; -1 would be no
        // valid index.
        if (c >= 0) player["name"] = std::string(CHARACTER_NAMES[size_t(c)]);
    }
    _state.current_seat = 0;
    // Moves the phase on to "roll", which keeps the callers that test for "characters" from
    // running this again.
    begin_turn(now_ms);
    return true;
}

int IslandMatch::seat_of(std::string_view member) const {
    // Seats handed to AI have an empty memberId, so an empty member must not reach the lookup and
    // match one of them.
    if (member.empty()) return -1;
    return GameSeat::seat_of(_state.players, member);
}

// ---- phases, turns and the walk ----

void IslandMatch::set_phase(std::string_view value, int64_t now_ms) {
    _state.phase = std::string(value);
    // A finished match has no timer to show, however it ended.
    if (value == "setup" || value == "finished") {
        _state.deadline_ms = 0;
        _state.next_auto_ms = 0;
        return;
    }
    _state.deadline_ms = now_ms + (value == "roll" || value == "characters" ? LONG_DEADLINE_MS : DEADLINE_MS);
    _state.next_auto_ms = now_ms + AUTO_STEP_MS;
}

// Opens the turn of _state.current_seat, which must be set beforehand: the events below take their
// seat and position from it.
void IslandMatch::begin_turn(int64_t now_ms) {
    const int64_t seat = _state.current_seat;
    if (_state.services_enabled()) {
        const json& options = _state.options;
        // A limit of 0 stands for play without a round limit.
        const int64_t limit = read_string(options, "mode") == "rounds" ? options["maxRounds"].get<int64_t>() : 0;
        for (const json& notice : _state.calendar.sync(_state.round_number, limit, rng, tourism_groups())) {
            const json& activity = notice["activity"];
            event("public_event", now_ms, {{"stage", notice["stage"]}, {"activity", activity}});
            log("公共活动%s：%s（第 %d–%d 轮）。",
                {I18n::message(notice["stage"] == "announced" ? "预告" : "开始"),
                 I18n::message(IslandEvents::type_name(read_string(activity, "type"))), activity["startRound"],
                 activity["endRound"]});
        }
    }
    // What belongs to a single turn is cleared here, so nothing carries over from the previous
    // seat.
    _state.bank_redeemable.clear();
    _state.item_used = _state.upgrade_used = _state.purchased_this_turn = false;
    _state.service = json::object();
    json& player = _state.player(seat);
    const int64_t turn = player["personalTurn"].get<int64_t>() + 1;
    player["personalTurn"] = turn;
    json kept = json::array();
    // Roadblocks expire by their owner's personal turns, not by rounds. One with expiresTurn 5
    // survives the start of turn 4 and is dropped as turn 5 starts; other seats' blocks are
    // untouched. The test runs before the move, so a block is read while still intact.
    for (json& block : _state.roadblocks)
        if (block["owner"] != seat || block["expiresTurn"].get<int64_t>() > turn) kept.push_back(std::move(block));
    _state.roadblocks = std::move(kept);
    set_phase("roll", now_ms);
    event("turn", now_ms);
}

// Ends effects whose last personal turn is the current one: a value of 5 is still in force during
// turn 5 and becomes 0 at its end. Zero means no effect.
void IslandMatch::end_personal_turn() {
    json& player = _state.player(_state.current_seat);
    const int64_t turn = player["personalTurn"];
    for (const char* key : {"rentWaiver", "shield"}) {
        const int64_t until = player[key];
        if (until > 0 && until <= turn) player[key] = 0;
    }
}

bool IslandMatch::end_turn(int64_t now_ms) {
    // Must come before current_seat changes, or the next player's effects would be cleared
    // instead.
    end_personal_turn();
    const int64_t count = _state.seat_count();
    int64_t seat = _state.current_seat;
    // Looks for the next seat that is not bankrupt, at most once around the table, so the loop
    // ends even if there is none. The round rises on passing seat 0 even when that seat is
    // bankrupt: from seat 2 of 3, with seat 0 out, play goes to seat 1 in a new round.
    for (int64_t tries = 0; tries < count; ++tries) {
        seat = (seat + 1) % count;
        if (seat == 0) ++_state.round_number;
        if (!_state.bankrupt(seat)) break;
    }
    // Makes commands sent for the finished turn stale, as guard() compares this id.
    ++_state.turn_id;
    _state.current_seat = seat;
    begin_turn(now_ms);
    return true;
}

bool IslandMatch::roll(int64_t now_ms) {
    _state.dice[0] = rng.range(1, 6);
    _state.dice[1] = rng.range(1, 6);
    move(now_ms, _state.dice[0] + _state.dice[1], false);
    return true;
}

std::array<int64_t, 2> IslandMatch::remote_dice_pair(int64_t steps) {
    // The bounds keep both dice within 1 to 6 for totals from 2 to 12. For 9 steps the first die
    // lies between 3 and 6, so the second does too.
    const int64_t first = rng.range(std::max<int64_t>(1, steps - 6), std::min<int64_t>(6, steps - 1));
    return {first, steps - first};
}

// Walks the route cell by cell without changing state; move() then applies the result. The path
// includes the starting cell, so its length is one more than the steps taken.
json IslandMatch::preview_move(int64_t seat, int64_t steps) const {
    const json& player = _state.player(seat);
    int64_t at = player["position"];
    json path = json::array({at});
    json obstacles = json::array();
    bool shield = player["shield"].get<int64_t>() > 0, used = false;
    for (int64_t step = 0; step < steps; ++step) {
        // Wraps at the end of the route: on 40 cells, 3 steps from 38 visit 39, 0 and 1.
        at = (at + 1) % _state.board_size();
        path.push_back(at);
        const int64_t block = _state.roadblock_at(at);
        // A player's own roadblock neither stops the walk nor counts as an obstacle.
        if (block < 0 || _state.roadblocks[size_t(block)]["owner"] == seat) continue;
        obstacles.push_back(at);
        // The shield carries the player past one foreign block only. From cell 2 with blocks on 3
        // and 5, a shielded walk of 6 steps has the path 2, 3, 4, 5 and stops on 5; without the
        // shield it stops on 3.
        if (shield && !used) {
            used = true;
            continue;
        }
        break;
    }
    const int64_t owner = _state.is_property(at) ? _state.owner(at) : -1;
    // Rent is due only on a cell owned by another seat while no waiver is running. Otherwise the
    // preview shows 0.
    const bool owes = owner >= 0 && owner != seat && player["rentWaiver"] == 0;
    return {{"path", path},
            {"obstacles", obstacles},
            {"shieldConsumed", used},
            {"landing", at},
            {"name", _state.cell(at)["name"]},
            {"rent", owes ? _state.rent(at) : 0}};
}

// Applies the whole walk at once: position, roadblocks, shield and start reward are final before
// the "moving" phase begins. The timing fields only describe how long that walk is shown.
void IslandMatch::move(int64_t now_ms, int64_t steps, bool remote) {
    const int64_t seat = _state.current_seat;
    const std::string pacing = _state.options.value("pacing", "full");
    const json profile = IslandOptions::pacing_profile(pacing);
    const int64_t lead = profile["leadMs"], step_ms = profile["stepMs"];
    const json preview = preview_move(seat, steps);
    const json& path = preview["path"];
    const int64_t landing = preview["landing"];
    json& player = _state.player(seat);

    // Every block met is used up, both the one the shield passed and the one that stopped the
    // walk. The player's own blocks are not among the obstacles and stay.
    json kept = json::array();
    for (json& block : _state.roadblocks)
        if (std::find(preview["obstacles"].begin(), preview["obstacles"].end(), block["index"]) ==
            preview["obstacles"].end())
            kept.push_back(std::move(block));
    _state.roadblocks = std::move(kept);
    if (preview["shieldConsumed"].get<bool>()) player["shield"] = 0;
    if (!preview["obstacles"].empty()) {
        event("roadblock", now_ms, {{"routeIndex", landing}, {"shieldConsumed", preview["shieldConsumed"]}});
        const bool through = int64_t(path.size()) - 1 == steps;
        log("%s %s。", {seat_message(seat), I18n::message(through ? "穿过路障" : "被路障截停")});
    }
    player["position"] = landing;

    // Fixed before the move is recorded, so that the start and gift events carry the same id as
    // _state.move below.
    const int64_t move_id = _state.move_serial + 1;
    // Begins at 1 so that leaving the start cell earns nothing, while passing or landing on it
    // does. The break limits the reward to one per move.
    for (size_t step = 1; step < path.size(); ++step) {
        if (path[step] != 0) continue;
        const int64_t before = player["cash"];
        player["cash"] = before + PASS_START_REWARD;
        // Times the reward to the step that reaches the start. In the full profile, step 4 gives
        // 3200 + 4 * 300 = 4400 ms; the gift below follows AUTO_STEP_MS later.
        const int64_t delay = lead + int64_t(step) * step_ms;
        event("start", now_ms,
              {{"routeIndex", 0}, {"amount", PASS_START_REWARD}, {"before", before}, {"after", before + PASS_START_REWARD},
               {"moveId", move_id}, {"step", step}, {"delayMs", delay}});
        log("%s 经过起点，领取 %d 金币。", {seat_message(seat), PASS_START_REWARD});
        give_item(seat, IslandItems::random_type(rng), true,
                  {{"routeIndex", 0}, {"moveId", move_id}, {"delayMs", delay + AUTO_STEP_MS}}, now_ms);
        break;
    }

    _state.move_serial = move_id;
    // Counts the steps really walked, so a roadblock shortens it. Seven steps in the quick profile
    // last 1800 + 7 * 150 = 2850 ms.
    const int64_t duration = lead + (int64_t(path.size()) - 1) * step_ms;
    _state.move = {{"matchId", _state.match_id},
                   {"id", move_id},
                   {"seat", seat},
                   {"path", path},
                   {"remote", remote},
                   {"pacing", pacing},
                   {"releaseMs", profile["releaseMs"]},
                   {"revealMs", profile["revealMs"]},
                   {"returnMs", profile["returnMs"]},
                   {"leadMs", lead},
                   {"durationMs", duration},
                   {"remainingMs", duration}};
    // advance() waits for this time, not for the phase deadline, before it calls land().
    _state.move_end_ms = now_ms + duration;
    set_phase("moving", now_ms);
    log("%s %s %d + %d，前往%s。", {seat_message(seat), I18n::message(remote ? "遥控骰子" : "掷出"), _state.dice[0],
                                   _state.dice[1], I18n::place_message(read_string(_state.cell(landing), "name"))});
}

// The position was already set by move(), so only the phase changes here, which allows the turn to
// be ended.
void IslandMatch::land(int64_t now_ms) {
    _state.pending_property = -1;
    set_phase("end", now_ms);
}

// Adds an item, or pays coins when the backpack is full. An unknown kind or seat is ignored.
// `announce` decides only about the event and log line; the item or the coins are given either
// way.
void IslandMatch::give_item(int64_t seat, std::string_view kind, bool announce, const json& extra, int64_t now_ms) {
    if (!IslandItems::known(kind) || !_state.valid_seat(seat)) return;
    json& player = _state.player(seat);
    if (int64_t(player["inventory"].size()) >= IslandItems::CAPACITY) {
        const int64_t before = player["cash"];
        player["cash"] = before + FULL_BACKPACK_COINS;
        if (!announce) return;
        event("gift", now_ms,
              merged({{"seat", seat}, {"amount", FULL_BACKPACK_COINS}, {"before", before},
                      {"after", before + FULL_BACKPACK_COINS}},
                     extra));
        log("%s 背包已满，免费道具改为 40 金币。", {seat_message(seat)});
        return;
    }
    // The serial is shared by all seats, so item ids are unique within a match and are not tied to
    // a seat.
    player["inventory"].push_back({{"id", "item-" + std::to_string(++_state.item_serial)}, {"type", kind}});
    if (!announce) return;
    event("item_received", now_ms, merged({{"seat", seat}}, extra));
    log("%s 获得了一件海岛道具。", {seat_message(seat)});
}

// ---- frames ----

void IslandMatch::advance(int64_t now_ms) {
    _now_ms = now_ms;
    // This is a reference to the live phase, which the calls below may change. Each branch returns
    // after acting, so one frame makes at most one such transition.
    const std::string& phase = _state.phase;
    if (phase == "auction" || phase == "trade") return;
    if (phase == "setup" || phase == "finished" || _state.players.empty()) return;
    if (phase == "characters") {
        // Polled on each frame, so a passed deadline or a player gone offline moves the match on
        // without a command. A change is reported only if there was one.
        if (complete_characters(now_ms)) changed();
        return;
    }
    if (phase == "moving") {
        if (now_ms < _state.move_end_ms) return;
        land(now_ms);
        changed();
        return;
    }
}

// ---- commands ----

std::optional<json> IslandMatch::guard(const std::string& member, const std::string& match_id, int64_t turn_id,
                                       const std::string& request_id, bool round_over_check, int64_t& seat) const {
    if (match_id != _state.match_id) return command_error("stale_action");
    seat = seat_of(member);
    if (seat < 0) return command_error("not_seated");
    // Has to precede the turn checks. A request that ended turn 7 raises the id to 8, and its
    // repeat still names turn 7; checked later, it would get "stale_action" instead of its stored
    // success.
    if (const json* repeat = request_memo().find(RequestMemo::key(member, request_id))) return *repeat;
    if (turn_id != _state.turn_id) return command_error("stale_action");
    if (seat != _state.current_seat) return command_error("not_your_turn");
    if (round_over_check && (_state.phase == "finished" || _state.bankrupt(seat))) return command_error("round_over");
    return std::nullopt;
}

json IslandMatch::succeed(const std::string& key) {
    request_memo().remember(key, command_ok());
    changed();
    return command_ok();
}

json IslandMatch::command(const std::string& member, const std::string& action, const std::string& match_id,
                          int64_t turn_id, const std::string& request_id, int64_t now_ms) {
    _now_ms = now_ms;
    int64_t seat = -1;
    if (auto stop = guard(member, match_id, turn_id, request_id, true, seat)) return *stop;
    const std::string& phase = _state.phase;
    bool done = false;
    if (action == "roll") {
        // The phase is tested first, so a refused action draws no dice and changes nothing.
        done = phase == "roll" && roll(now_ms);
    } else if (action == "end_turn") {
        done = phase == "end" && end_turn(now_ms);
    }
    if (!done) return command_error("action_not_available");
    return succeed(RequestMemo::key(member, request_id));
}

bool IslandMatch::has_end_request(const std::string& request_id) const {
    return request_memo().find("end:" + request_id) != nullptr;
}

void IslandMatch::record_end_request(const std::string& request_id) {
    // The "end:" prefix keeps these ids apart from the setup and member keys in the same memo.
    request_memo().remember("end:" + request_id, command_ok());
}

json IslandMatch::command(const std::string& member_id, const std::string& type, const json& payload,
                          const std::string& request_id, int64_t now_ms) {
    static const std::map<std::string_view, std::string_view> PLAY{
        {"ISLAND_ROLL", "roll"},       {"ISLAND_BUY", "buy"},           {"ISLAND_SKIP", "skip"},
        {"ISLAND_UPGRADE", "upgrade"}, {"ISLAND_END_TURN", "end_turn"}, {"ISLAND_PAY_DEBT", "pay_debt"},
        {"ISLAND_CONCEDE", "concede"}, {"ISLAND_LEAVE_SERVICE", "leave_service"}, {"ISLAND_FERRY", "ferry"}};
    if (!has_string(payload, "matchId")) return command_error("invalid_choice");
    const std::string match_id = read_string(payload, "matchId");
    // A missing field becomes null, which the checks in configure() and choose_character() then
    // refuse.
    auto value = [&payload](std::string_view key) {
        const json* v = field(payload, key);
        return v ? *v : json();
    };
    // These three are handled before turnId is read, because they belong to the phases before the
    // first turn.
    if (type == "ISLAND_CONFIGURE") return configure(value("options"), match_id, request_id);
    if (type == "ISLAND_BEGIN") return begin_characters(match_id, request_id, now_ms);
    if (type == "ISLAND_CHARACTER") return choose_character(member_id, value("character"), match_id, request_id, now_ms);
    const auto turn_id = read_whole(payload, "turnId", 1, 1000000);
    if (!turn_id) return command_error("invalid_choice");
    if (auto play = PLAY.find(type); play != PLAY.end()) {
        return command(member_id, std::string(play->second), match_id, *turn_id, request_id, now_ms);
    }
    return command_error("action_not_available");
}

// ---- the contract ----

json IslandMatch::seats() const { return _state.players; }

void IslandMatch::set_online(const std::string& member_id, bool online) {
    const int seat = seat_of(member_id);
    if (seat < 0) return;
    _state.player(seat)["online"] = online;
    changed();
}

// Turns a human seat into an AI seat, keeping its cash, items and position. With the memberId
// emptied, seat_of() no longer finds the former member.
void IslandMatch::hand_over_to_ai(const std::string& member_id) {
    const int seat = seat_of(member_id);
    if (seat < 0) return;
    json& player = _state.player(seat);
    // Logged before the seat changes, so the line shows the human's name and not the character's.
    log("%s 由 AI 接管。", {seat_message(seat)});
    player["kind"] = GameSeat::AI;
    player["memberId"] = "";
    player["online"] = true;
    const int64_t character = player["character"];
    if (character >= 0) player["name"] = std::string(CHARACTER_NAMES[size_t(character)]);
    // The phase may have been waiting for just this player. No time is passed in, so the last one
    // recorded is used.
    if (_state.phase == "characters") complete_characters(_now_ms);
    changed();
}

std::optional<json> IslandMatch::view_for_member(const std::string& member_id, int64_t now_ms) {
    (void)now_ms;
    if (seat_of(member_id) < 0) return std::nullopt;
    return json::object();
}

void IslandMatch::finish_early(int64_t now_ms) { (void)now_ms; }

// ---- logs and events ----

json IslandMatch::seat_message(int64_t seat) const {
    if (!_state.valid_seat(seat)) return "";
    const json& player = _state.player(seat);
    const std::string name = read_string(player, "name");
    // Only an AI name is looked up for translation; a human's name is shown as typed, even if it
    // equals a known text.
    if (player["kind"] == GameSeat::AI && I18n::has_source(name)) return I18n::message(name);
    return name;
}

void IslandMatch::log(std::string_view source, json::array_t args) { _feed.log(I18n::message(source, std::move(args))); }

void IslandMatch::event(std::string_view type, int64_t now_ms, json data) {
    // The defaults describe the current seat. Fields in `data` win over them, as when give_item()
    // names the receiving seat or move() gives its own routeIndex and delayMs.
    const int64_t seat = _state.current_seat;
    json record{{"matchId", _state.match_id},
                {"type", type},
                {"seat", seat},
                {"turnId", _state.turn_id},
                {"routeIndex", _state.valid_seat(seat) ? _state.player(seat)["position"] : json(0)},
                {"delayMs", 0}};
    _feed.event(merged(std::move(record), data), now_ms);
}

}  // namespace jz
