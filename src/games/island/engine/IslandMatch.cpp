/*
 * Runs one island board-game match, keeping seats, board, phase and timers in the shared `_state`
 * and changing them on player commands or as the clock moves. Play begins after `setup`:
 * `begin_turn` opens the roll phase, `move` works out the walk at once, `land` applies the cell
 * reached once the walk's time is up, and `end_turn` passes to the next solvent seat. Offers,
 * services, debts, auctions and trades are phases that interrupt this path. Messages enter through
 * the payload form of `command`, while `advance` hands AI, offline or overdue seats to
 * `IslandAutoPlay`. The match finishes in `go_bankrupt` or `finish_ranked`, and `log` and `event`
 * record what happened on the way.
 */
#include "IslandMatch.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "CommandResult.h"
#include "JsonRead.h"
#include "SecureRandom.h"
#include "Utf8Text.h"
#include "I18n.h"
#include "IslandAutoPlay.h"
#include "IslandEconomy.h"
#include "IslandItemTargets.h"
#include "IslandItems.h"
#include "IslandMapLayout.h"
#include "IslandOptions.h"
#include "IslandStanding.h"
#include "IslandView.h"

namespace jz {

namespace {

constexpr std::string_view SETUP_LINE = "请选择地图与玩法，确认后选择角色。";

// The first six families: the two dearest never get a tourism season.
std::vector<std::string> tourism_groups() {
    std::vector<std::string> out;
    for (size_t k = 0; k < 6; ++k) out.emplace_back(IslandMapLayout::FAMILIES[k].id);
    return out;
}

// On a shared key `extra` wins, which lets `event` offer defaults that its callers override. A
// null `extra`, which is what a caller's `{}` becomes, is skipped, because updating from a
// non-object would throw.
json merged(json base, const json& extra) {
    if (extra.is_object()) base.update(extra);
    return base;
}

}  // namespace

// Seeding must follow `setup`, which seeds the generator from secure randomness itself. The other
// way round the given seed would be lost and the room's draws could not be repeated from it.
std::unique_ptr<IslandMatch> IslandMatch::for_room(const std::vector<GameSeat>& seats, const std::string& match_id,
                                                   uint64_t seed, int64_t now_ms) {
    auto match = std::make_unique<IslandMatch>();
    match->setup(GameSeat::to_json(seats), match_id, now_ms, true, true);
    match->rng.seed(seed);
    return match;
}

// ---- setup and the opening phases ----

IslandMatch::IslandMatch() : _market(std::make_unique<IslandMarket>(*this)) {}

// Resets the whole match, so one object can be set up again. State, feed, market and remembered
// replies are replaced before the seats are added, since `give_item` already works on the new
// state.
void IslandMatch::setup(const json& players, const std::string& id, int64_t now_ms, bool choose_characters,
                        bool configure_first) {
    _now_ms = now_ms;
    _state = IslandState();
    _state.match_id = id;
    _state.options = IslandOptions::defaults();
    _state.calendar.reset(id);
    _feed.clear();
    _market = std::make_unique<IslandMarket>(*this);
    request_memo().clear();
    rng.seed(secure_u64());

    // Either flag leaves the characters open, marked by -1, for `choose_character` or
    // `complete_characters` to fill. With neither flag set, seat 0 gets character 0, seat 1 gets
    // character 1, and so on.
    const bool pending = choose_characters || configure_first;
    if (players.is_array()) {
        for (const json& seat : players) {
            if (!seat.is_object()) continue;
            json player = seat;
            // This is the index the seat will have once it is pushed. Entries that are not objects
            // are skipped without using up a number, so seat numbers stay gapless.
            const int64_t number = int64_t(_state.players.size());
            player["cash"] = START_CASH;
            player["position"] = 0;
            player["bankrupt"] = false;
            player["character"] = pending ? -1 : number;
            // An AI seat that gets a character takes its name.
            if (!pending && player["kind"] == GameSeat::AI && number < int64_t(CHARACTER_NAMES.size()))
                player["name"] = std::string(CHARACTER_NAMES[size_t(number)]);
            player["inventory"] = json::array();
            player["personalTurn"] = 0;
            player["rentWaiver"] = 0;
            player["shield"] = 0;
            // The seat has to be in the list before `give_item` runs, because that method looks
            // the seat up by number and drops the item when the number is not valid.
            _state.players.push_back(std::move(player));
            // The two starting items are given with `announce` false, so they produce neither a
            // log line nor an event.
            give_item(number, "remote_dice", false, {}, now_ms);
            give_item(number, "rent_waiver", false, {}, now_ms);
        }
    }
    // The board is built even when configuration comes first, so the default options already have
    // one to show. If it cannot be built, the match goes to the setup phase whatever the flags
    // say.
    const bool playable = build_board();
    if (configure_first || !playable) {
        log(SETUP_LINE);
        set_phase("setup", now_ms);
    } else {
        _feed.log(welcome());
        if (pending) {
            set_phase("characters", now_ms);
        } else {
            begin_turn(now_ms);
        }
    }
    changed();
}

// When the map does not load, the board becomes an empty array and `_board_error` has been handed
// to the loader for the reason. `begin_characters` tests for that empty board before it lets the
// match go on.
bool IslandMatch::build_board() {
    _board_error.clear();
    auto layout = IslandMapLayout::packaged(read_string(_state.options, "mapId"), &_board_error);
    _state.board = layout ? layout->board(read_string(_state.options, "ruleset")) : json::array();
    return layout.has_value();
}

// The map name and the plan go in as nested messages instead of finished text, so each part keeps
// its own source string.
json IslandMatch::welcome() const {
    const json& options = _state.options;
    const json map = IslandOptions::map_definition(read_string(options, "mapId"));
    const json plan = read_string(options, "mode") == "rounds"
                          ? I18n::message("%d 轮后比拼净资产。", {options["maxRounds"]})
                          : I18n::message("不限时自由经营，提前结束按排行榜结算。");
    return I18n::message("欢迎来到%s！%s", {I18n::message(read_string(map, "name")), plan});
}

// The repeat lookup comes before the phase check: a resent request whose first copy succeeded gets
// the saved reply even if the match has left setup since. The key holds no member id, so callers
// share one set of request ids here.
json IslandMatch::configure(const json& value, const std::string& match_id, const std::string& request_id) {
    if (match_id != _state.match_id) return command_error("stale_action");
    const std::string key = "setup-config:" + request_id;
    if (const json* repeat = request_memo().find(key)) return *repeat;
    if (_state.phase != "setup") return command_error("game_in_progress");
    // Validation works on a separate value, so a refused set of options leaves the current ones
    // untouched.
    json options = IslandOptions::validated(value);
    if (options.empty()) return command_error("invalid_options");
    // Compared before the move below overwrites the old options. The board is built from the map
    // id and ruleset alone, so a change of, say, `maxRounds` keeps the present board.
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
    // Logged at this point because the line names the map and mode, which `configure` could still
    // change until the phase moves on.
    _feed.log(welcome());
    set_phase("characters", now_ms);
    return succeed(key);
}

// Does not go through `guard`, since no turn is running yet and seats may choose in whatever order
// they like. A choice is final: a seat whose character is no longer -1 is refused, and so is a
// character another seat holds.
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
    for (const json& player : _state.players)
        if (player["character"] == *choice) return command_error("character_taken");
    _state.player(seat)["character"] = *choice;
    // The reply is stored by hand instead of through `succeed`, because `complete_characters` may
    // still start the first turn, and `changed` has to come after that.
    request_memo().remember(key, command_ok());
    complete_characters(now_ms);
    changed();
    return command_ok();
}

// Works in two passes. Human seats are settled first, and AI seats get characters only when no
// human is still choosing, so people have first pick. The result is true when a seat was filled or
// the first turn began, which tells `advance` whether there is something to publish.
bool IslandMatch::complete_characters(int64_t now_ms) {
    // With characters 0 and 2 held this yields 1. It scans the seats afresh on each call, so an
    // assignment made a moment earlier counts as taken. The result is -1 when nothing is free.
    auto lowest_free = [this] {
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
        if (player["kind"] == GameSeat::AI || player["character"] != -1) continue;
        // An offline seat is given a character straight away, while an online one is waited for
        // until the deadline, the exact deadline millisecond counting as late.
        if (late || !read_bool(player, "online", true)) {
            player["character"] = lowest_free();
            assigned = true;
        } else {
            waiting = true;
        }
    }
    // Seats filled in this pass are kept even though others are still choosing; the next call
    // carries on from there.
    if (waiting) return assigned;
    for (json& player : _state.players) {
        if (player["kind"] != GameSeat::AI || player["character"] != -1) continue;
        const int64_t c = lowest_free();
        player["character"] = c;
        // A negative result means no character was left. The seat then keeps its old name, and the
        // name table is not indexed with -1.
        if (c >= 0) player["name"] = std::string(CHARACTER_NAMES[size_t(c)]);
    }
    _state.current_seat = 0;
    begin_turn(now_ms);
    return true;
}

int IslandMatch::seat_of(std::string_view member) const {
    // `hand_over_to_ai` blanks the member id of a seat, so an empty id must be refused before the
    // search or it could match such a seat.
    if (member.empty()) return -1;
    return GameSeat::seat_of(_state.players, member);
}

// ---- phases, turns and the walk ----

void IslandMatch::set_phase(std::string_view value, int64_t now_ms) {
    // A phase change alters what viewers see, so cached views are dropped first. Entering a phase
    // also restarts both timers, which means code that stays in the same phase has to move
    // `next_auto_ms` itself, as `upgrade` and `purchase` do.
    _views.clear();
    _state.phase = std::string(value);
    // A finished match has no timer to show, however it ended.
    if (value == "setup" || value == "finished") {
        _state.deadline_ms = 0;
        _state.next_auto_ms = 0;
        return;
    }
    // The deadline is when `advance` begins to act for an online human. `next_auto_ms` is the
    // earliest time for an automatic step, and applies to AI and offline seats as well.
    _state.deadline_ms = now_ms + (value == "roll" || value == "characters" ? LONG_DEADLINE_MS : DEADLINE_MS);
    _state.next_auto_ms = now_ms + AUTO_STEP_MS;
}

// Opens the turn of `_state.current_seat`, which the caller must have set. Anything limited to one
// turn is cleared here: the item, upgrade, purchase and trade flags, the open service and the bank
// list.
void IslandMatch::begin_turn(int64_t now_ms) {
    const int64_t seat = _state.current_seat;
    if (_state.services_enabled()) {
        const json& options = _state.options;
        // Modes other than "rounds" pass 0 to the calendar as the round limit.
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
    _market->trade_used = false;
    _state.bank_redeemable.clear();
    _state.item_used = _state.upgrade_used = _state.purchased_this_turn = false;
    _state.service = json::object();
    json& player = _state.player(seat);
    // Counts this seat's own turns, starting from 0 in `setup`, so the first turn is number 1.
    // Roadblocks, vouchers, shields and deliveries are timed by it, not by the round or the shared
    // turn id.
    const int64_t turn = player["personalTurn"].get<int64_t>() + 1;
    player["personalTurn"] = turn;
    // A roadblock lapses when its owner's turn reaches `expiresTurn`. One placed on personal turn
    // 3 carries 5: it stays when turn 4 begins and goes when turn 5 begins. Blocks of other owners
    // are kept whatever their number.
    json kept = json::array();
    for (json& block : _state.roadblocks)
        if (block["owner"] != seat || block["expiresTurn"].get<int64_t>() > turn) kept.push_back(std::move(block));
    _state.roadblocks = std::move(kept);
    set_phase("roll", now_ms);
    event("turn", now_ms);
}

// Must run while `current_seat` still names the player who is leaving. Vouchers and shields hold
// the last personal turn they cover, with 0 for none: one used on turn 3 holds 5 and is cleared as
// turn 5 ends, later than a roadblock with the same number.
void IslandMatch::end_personal_turn() {
    json& player = _state.player(_state.current_seat);
    const int64_t turn = player["personalTurn"];
    for (const char* key : {"rentWaiver", "shield"}) {
        const int64_t until = player[key];
        if (until > 0 && until <= turn) player[key] = 0;
    }
}

bool IslandMatch::end_turn(int64_t now_ms) {
    end_personal_turn();
    const int64_t count = _state.seat_count();
    int64_t seat = _state.current_seat;
    // Bankrupt seats are stepped over, and passing seat 0 starts a new round even if seat 0 is
    // bankrupt. With four seats, seat 3 leaving and seat 0 out, the first try adds a round and the
    // second stops at seat 1. The bound on tries ends the loop if nobody is solvent.
    for (int64_t tries = 0; tries < count; ++tries) {
        seat = (seat + 1) % count;
        if (seat == 0) ++_state.round_number;
        if (!_state.bankrupt(seat)) break;
    }
    _state.current_seat = seat;
    const json& options = _state.options;
    // The check comes after the round has moved on, so the last round is played in full: with
    // `maxRounds` at 10, the match ends when the counter turns 11.
    if (read_string(options, "mode") == "rounds" && _state.round_number > options["maxRounds"].get<int64_t>()) {
        finish_ranked(false, now_ms);
        return true;
    }
    // The new id makes commands sent for the previous turn fail the check in `guard`.
    ++_state.turn_id;
    begin_turn(now_ms);
    return true;
}

// The two dice are drawn separately, not as one total, because both faces are kept in the state
// and named in the log.
bool IslandMatch::roll(int64_t now_ms) {
    _state.dice[0] = rng.range(1, 6);
    _state.dice[1] = rng.range(1, 6);
    move(now_ms, _state.dice[0] + _state.dice[1], false);
    return true;
}

// Splits a chosen total into two faces by limiting the first so that the second also lands in 1 to
// 6. For 9 the first is drawn from 3 to 6, leaving 6 to 3; for 3 it is 1 or 2. The total must lie
// between 2 and 12, or the range is empty.
std::array<int64_t, 2> IslandMatch::remote_dice_pair(int64_t steps) {
    const int64_t first = rng.range(std::max<int64_t>(1, steps - 6), std::min<int64_t>(6, steps - 1));
    return {first, steps - first};
}

json IslandMatch::preview_move(int64_t seat, int64_t steps) const { return _state.preview_move(seat, steps); }

// Settles the whole walk at once: position, start reward, used roadblocks and shield change now,
// while the cell's own effect waits for `land`. The dice in the state must be set before the call,
// since the closing log line reads them.
void IslandMatch::move(int64_t now_ms, int64_t steps, bool remote) {
    _views.clear();
    const int64_t seat = _state.current_seat;
    const std::string pacing = _state.options.value("pacing", "full");
    const json profile = IslandOptions::pacing_profile(pacing);
    const int64_t lead = profile["leadMs"], step_ms = profile["stepMs"];
    // Taken before roadblocks or the shield are touched, because the walk depends on both. The
    // path begins with the cell the player stands on, so its length is one more than the steps
    // taken.
    const json preview = preview_move(seat, steps);
    const json& path = preview["path"];
    const int64_t landing = preview["landing"];
    json& player = _state.player(seat);

    // Roadblocks met on this walk are used up, whether they stopped the player or a shield carried
    // the player through. The rest stay in place.
    json kept = json::array();
    for (json& block : _state.roadblocks)
        if (std::find(preview["obstacles"].begin(), preview["obstacles"].end(), block["index"]) ==
            preview["obstacles"].end())
            kept.push_back(std::move(block));
    _state.roadblocks = std::move(kept);
    if (preview["shieldConsumed"].get<bool>()) player["shield"] = 0;
    if (!preview["obstacles"].empty()) {
        event("roadblock", now_ms, {{"routeIndex", landing}, {"shieldConsumed", preview["shieldConsumed"]}});
        // A full-length path means the walk was not cut short. For 7 steps, 8 cells means the
        // player got through, while 5 cells means a stop after 4 steps.
        const bool through = int64_t(path.size()) - 1 == steps;
        log("%s %s。", {seat_message(seat), I18n::message(through ? "穿过路障" : "被路障截停")});
    }
    player["position"] = landing;

    // The number is needed by the start events below before the move itself is recorded, so it is
    // worked out here and stored afterwards.
    const int64_t move_id = _state.move_serial + 1;
    // Counting from 1 leaves out the starting cell, so a player setting off from start is not paid
    // for it. Ending exactly on start does pay, and the `break` limits the reward to one per move.
    for (size_t step = 1; step < path.size(); ++step) {
        if (path[step] != 0) continue;
        const int64_t before = player["cash"];
        player["cash"] = before + PASS_START_REWARD;
        // Tells how far into the walk the player reaches start. With a lead of 200 ms and 100 ms a
        // step, reaching it on step 3 gives 500 ms.
        const int64_t delay = lead + int64_t(step) * step_ms;
        event("start", now_ms,
              {{"routeIndex", 0}, {"amount", PASS_START_REWARD}, {"before", before}, {"after", before + PASS_START_REWARD},
               {"moveId", move_id}, {"step", step}, {"delayMs", delay}});
        log("%s 经过起点，领取 %d 金币。", {seat_message(seat), PASS_START_REWARD});
        // The free item is delayed one further `AUTO_STEP_MS`, so it follows the coins instead of
        // coinciding with them.
        give_item(seat, IslandItems::random_type(rng), true,
                  {{"routeIndex", 0}, {"moveId", move_id}, {"delayMs", delay + AUTO_STEP_MS}}, now_ms);
        break;
    }

    _state.move_serial = move_id;
    // Based on the cells really walked, so a walk cut short by a roadblock also takes less time.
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
    // `advance` waits for this moment, not for the phase deadline, before it calls `land`.
    _state.move_end_ms = now_ms + duration;
    set_phase("moving", now_ms);
    log("%s %s %d + %d，前往%s。", {seat_message(seat), I18n::message(remote ? "遥控骰子" : "掷出"), _state.dice[0],
                                   _state.dice[1], I18n::place_message(read_string(_state.cell(landing), "name"))});
}

// ---- landing, property and services ----

void IslandMatch::land(int64_t now_ms) {
    // Cells that need a decision (services, unowned plots) set their own phase and return. The
    // others take effect at once and fall through to the check at the bottom.
    _state.pending_property = -1;
    const int64_t seat = _state.current_seat;
    json& player = _state.player(seat);
    const int64_t index = player["position"];
    const std::string kind = read_string(_state.cell(index), "kind");
    if (kind == "item_shop" || kind == "bank" || kind == "ferry") {
        // The bank offers the plots that are mortgaged at the moment of arrival. `bank_redeem`
        // accepts nothing outside this list.
        _state.bank_redeemable.clear();
        if (kind == "bank")
            for (int64_t own : _state.properties_of(seat))
                if (_state.cell(own)["mortgage"] != 0) _state.bank_redeemable.push_back(own);
        // The growing serial gives each service visit in the match its own id.
        _state.service = {{"id", _state.match_id + "-service-" + std::to_string(++_state.service_serial)},
                          {"type", kind},
                          {"routeIndex", index},
                          {"resumePhase", "end"}};
        set_phase("service", now_ms);
        return;
    }
    if (kind == "property") {
        const json& cell = _state.cell(index);
        const int64_t owner = cell["owner"];
        if (owner < 0) {
            // `buy` and `skip` take the plot from here, not from the request, so a player can
            // answer only for the cell just reached.
            _state.pending_property = index;
            set_phase("offer", now_ms);
            event("offer", now_ms, {{"routeIndex", index}, {"price", cell["price"]}, {"rent", cell["baseRent"]}});
            return;
        }
        if (owner == seat) {
            // Landing on one's own plot costs nothing and leads to the end phase, where `upgrade`
            // becomes possible.
            event("home", now_ms, {{"routeIndex", index}, {"level", cell["level"]}});
        } else if (const int64_t rent = _state.rent(index); rent > 0 && player["rentWaiver"].get<int64_t>() > 0) {
            // The voucher is spent only when there is rent to cancel. A rent of zero leaves it
            // alone and goes to `charge`, which then records a payment of 0.
            player["rentWaiver"] = 0;
            event("waiver", now_ms, {{"routeIndex", index}, {"saved", rent}});
            log("%s 的免租券抵消了 %d 金币租金。", {seat_message(seat), rent});
        } else {
            charge(rent, owner, "rent", index, now_ms);
        }
    } else if (kind == "coin") {
        receive("coin", index, COIN_AMOUNT, now_ms);
        log("%s 收集到 60 枚潮汐金币。", {seat_message(seat)});
    } else if (kind == "gift") {
        for (int64_t i = 0; i < GIFT_ITEMS; ++i) give_item(seat, IslandItems::random_type(rng), true, {}, now_ms);
    } else if (kind == "dice") {
        // The draw includes both ends of its range, giving indexes 0 to 2.
        static constexpr int64_t PRIZES[3] = {40, 80, 120};
        receive("dice", index, PRIZES[rng.range(0, 2)], now_ms);
    } else if (kind == "chance") {
        land_on_chance(index, now_ms);
    }
    // A charge the player could not meet has already switched the phase to debt, and that must not
    // be overwritten. The phase is still "moving" only if nothing on the cell claimed it.
    if (_state.phase == "moving") set_phase("end", now_ms);
}

// Two results pay coins, one gives a random item, one a rent voucher, and two charge a fee. The
// fees have creditor -1, so the coins go to no player, and either may open a debt when cash is
// short.
void IslandMatch::land_on_chance(int64_t index, int64_t now_ms) {
    const int64_t seat = _state.current_seat;
    switch (rng.range(0, 5)) {
    case 0: receive("chance", index, 100, now_ms); break;
    case 1: receive("chance", index, 150, now_ms); break;
    case 2: give_item(seat, IslandItems::random_type(rng), true, {}, now_ms); break;
    case 3: give_item(seat, "rent_waiver", true, {}, now_ms); break;
    case 4: charge(80, -1, "chance_fee", index, now_ms); break;
    default: charge(120, -1, "chance_fee", index, now_ms); break;
    }
}

// Takes the full amount or nothing. Cash equal to the amount is enough: a fee of 80 with 80 in
// hand leaves 0. False means a debt was opened and no coins have moved yet.
bool IslandMatch::charge(int64_t amount, int64_t creditor, std::string_view cause, int64_t index, int64_t now_ms) {
    if (_state.cash(_state.current_seat) < amount) {
        open_debt(amount, creditor, cause, index, now_ms);
        return false;
    }
    pay(cause, index, amount, amount, creditor, false, {}, now_ms);
    return true;
}

// Records what is owed and to whom without taking coins. The cause is kept because `settle` later
// uses it as the event type, so a delayed rent payment is reported as rent just like an immediate
// one.
void IslandMatch::open_debt(int64_t amount, int64_t creditor, std::string_view cause, int64_t index, int64_t now_ms) {
    const int64_t seat = _state.current_seat;
    _state.pending_debt = {{"id", _state.match_id + "-debt-" + std::to_string(++_state.debt_serial)},
                           {"debtor", seat},
                           {"creditor", creditor},
                           {"amount", amount},
                           {"routeIndex", index},
                           {"cause", cause},
                           {"resumePhase", "end"}};
    set_phase("debt", now_ms);
    event("debt", now_ms, {{"routeIndex", index}, {"owed", amount}, {"targetSeat", creditor}});
    log("%s 需要筹措 %d 金币，可抵押或出售地产偿付。", {seat_message(seat), amount});
}

// Moves coins from the current seat without checking the balance, so callers must have done so. A
// creditor that is not a valid seat, such as -1, means the coins leave the game. `amount` and
// `owed` differ when a player concedes: 70 paid on a debt of 120, for instance.
void IslandMatch::pay(std::string_view type, int64_t index, int64_t amount, int64_t owed, int64_t creditor,
                      bool bankrupt, const json& extra, int64_t now_ms) {
    json& player = _state.player(_state.current_seat);
    const int64_t before = player["cash"];
    player["cash"] = before - amount;
    if (_state.valid_seat(creditor)) {
        json& target = _state.player(creditor);
        target["cash"] = target["cash"].get<int64_t>() + amount;
    }
    event(type, now_ms,
          merged({{"routeIndex", index}, {"amount", amount}, {"owed", owed}, {"before", before},
                  {"after", before - amount}, {"targetSeat", creditor}, {"bankrupt", bankrupt}},
                 extra));
}

// Credits the current seat, whichever cell the coins relate to. Coins for another player go
// through the creditor of `pay` instead.
void IslandMatch::receive(std::string_view type, int64_t index, int64_t amount, int64_t now_ms) {
    json& player = _state.player(_state.current_seat);
    const int64_t before = player["cash"];
    player["cash"] = before + amount;
    event(type, now_ms, {{"routeIndex", index}, {"amount", amount}, {"before", before}, {"after", before + amount}});
}

json IslandMatch::place(int64_t index) const { return I18n::place_message(read_string(_state.cell(index), "name")); }

// The checks come before the first change, so a refusal leaves the plot and the cash as they were.
// Having exactly the price is enough.
bool IslandMatch::buy(int64_t now_ms) {
    const int64_t index = _state.pending_property;
    if (_state.phase != "offer" || !_state.is_property(index)) return false;
    json& cell = _state.cell(index);
    const int64_t seat = _state.current_seat, price = cell["price"];
    if (cell["owner"] != -1 || _state.cash(seat) < price) return false;
    // Owner and level are written before `pay`, because the event it sends reports the rent of the
    // plot as it stands after the purchase.
    cell["owner"] = seat;
    cell["level"] = 1;
    pay("buy", index, price, price, -1, false, {{"level", 1}, {"rent", _state.rent(index)}}, now_ms);
    log("%s 在%s建起了 1 级小屋！", {seat_message(seat), place(index)});
    _state.pending_property = -1;
    set_phase("end", now_ms);
    return true;
}

bool IslandMatch::skip(int64_t now_ms) {
    if (_state.phase != "offer") return false;
    if (_market->enabled()) {
        // Declining puts the plot up for auction. The phase and `pending_property` are not changed
        // here in this case; the market takes over from the call.
        _market->start_auction(_state.pending_property, now_ms);
        return true;
    }
    // Without the market a declined plot simply stays unsold.
    event("skip", now_ms, {{"routeIndex", _state.pending_property}});
    _state.pending_property = -1;
    set_phase("end", now_ms);
    return true;
}

// Works on the plot the player stands on, once per turn and up to level 3, and refuses a mortgaged
// plot. A build coupon sets the same flag, so it uses up this turn's upgrade too.
bool IslandMatch::upgrade(int64_t now_ms) {
    const int64_t seat = _state.current_seat;
    const int64_t index = _state.player(seat)["position"];
    if (_state.phase != "end" || _state.upgrade_used || !_state.is_property(index)) return false;
    json& cell = _state.cell(index);
    // Read before the level rises, so the price is that of the step from the current level.
    const int64_t cost = _state.upgrade_cost(index);
    if (cell["owner"] != seat || cell["level"].get<int64_t>() >= 3 || cell["mortgage"] != 0 ||
        _state.cash(seat) < cost)
        return false;
    cell["level"] = cell["level"].get<int64_t>() + 1;
    _state.upgrade_used = true;
    // Read after the level has risen, so the event and the log show the new rent.
    const int64_t rent = _state.rent(index);
    pay("upgrade", index, cost, cost, -1, false, {{"level", cell["level"]}, {"rent", rent}}, now_ms);
    log("%s 升到 %d 级，租金 %d 金币。", {place(index), cell["level"], rent});
    // The phase stays "end", so the automatic step has to be put off by hand to leave a pause
    // after the upgrade.
    _state.next_auto_ms = now_ms + UPGRADE_STEP_MS;
    return true;
}

// Also the last step of a ferry ride, a bank redemption and a shop purchase, so a visit ends after
// one deal.
bool IslandMatch::leave_service(int64_t now_ms) {
    if (_state.phase != "service") return false;
    _state.service = json::object();
    _state.bank_redeemable.clear();
    set_phase("end", now_ms);
    return true;
}

// The player's position and the cell recorded in the open service must agree and be one of the two
// piers.
bool IslandMatch::ferry(int64_t now_ms) {
    const int64_t seat = _state.current_seat;
    const int64_t at = _state.player(seat)["position"];
    const int64_t first = IslandMapLayout::FERRY_CELLS[0], second = IslandMapLayout::FERRY_CELLS[1];
    if (!_state.services_enabled() || _state.phase != "service" || read_string(_state.service, "type") != "ferry" ||
        (at != first && at != second) || _state.service["routeIndex"] != at || _state.cash(seat) < FERRY_FARE)
        return false;
    const int64_t destination = at == first ? second : first;
    // Charged while still at the departure pier, and the event names that cell along with the
    // destination. Arriving does not run `land`, so the far pier opens no second service.
    pay("ferry", at, FERRY_FARE, FERRY_FARE, -1, false, {{"destination", destination}}, now_ms);
    _state.player(seat)["position"] = destination;
    log("%s 支付 60 金币，乘船抵达 %d 号码头。", {seat_message(seat), destination});
    return leave_service(now_ms);
}

// Lets the current player mortgage, redeem or sell a plot they own. Debt is among the accepted
// phases so that coins can be raised to pay it. An action that is neither "mortgage" nor "redeem"
// is treated as a sale, so callers must check the name first.
bool IslandMatch::manage_property(std::string_view action, int64_t index, int64_t now_ms) {
    const int64_t seat = _state.current_seat;
    const std::string& phase = _state.phase;
    if ((phase != "roll" && phase != "end" && phase != "debt") || !_state.is_property(index) ||
        _state.owner(index) != seat)
        return false;
    json& cell = _state.cell(index);
    const int64_t mortgage = cell["mortgage"];
    if (action == "mortgage") {
        if (mortgage != 0) return false;
        const int64_t amount = IslandEconomy::mortgage_amount(cell);
        // The cell stores the amount lent, not a flag. Zero means not mortgaged, and the bank
        // later asks for exactly this principal back.
        cell["mortgage"] = amount;
        receive("mortgage", index, amount, now_ms);
        log("%s 抵押%s，取得 %d 金币。", {seat_message(seat), place(index), amount});
    } else if (action == "redeem") {
        const int64_t cost = IslandEconomy::redeem_cost(cell);
        // Redeeming is refused during a debt, since it would spend the coins needed to settle it.
        if (phase == "debt" || mortgage == 0 || _state.cash(seat) < cost) return false;
        cell["mortgage"] = 0;
        pay("redeem", index, cost, cost, -1, false, {{"principal", mortgage}}, now_ms);
        log("%s 赎回%s，支付 %d 金币。", {seat_message(seat), place(index), cost});
    } else {
        // Worked out before the owner, level and mortgage are reset, because the price is taken
        // from the cell as it stands.
        const int64_t proceeds = IslandEconomy::sale_proceeds(cell);
        cell["owner"] = -1;
        cell["level"] = 0;
        cell["mortgage"] = 0;
        receive("sell", index, proceeds, now_ms);
        log("%s 出售%s，实收 %d 金币。", {seat_message(seat), place(index), proceeds});
    }
    return true;
}

// Redeems for the stored principal, where `manage_property` charges `redeem_cost`. The plot must
// have been listed on arrival and still belong to the player, and the principal must not be zero.
bool IslandMatch::bank_redeem(int64_t index, int64_t now_ms) {
    const int64_t seat = _state.current_seat;
    const auto& listed = _state.bank_redeemable;
    if (!_state.services_enabled() || _state.phase != "service" || read_string(_state.service, "type") != "bank" ||
        std::find(listed.begin(), listed.end(), index) == listed.end() || !_state.is_property(index) ||
        _state.owner(index) != seat)
        return false;
    const int64_t principal = _state.cell(index)["mortgage"];
    if (principal == 0 || _state.cash(seat) < principal) return false;
    _state.cell(index)["mortgage"] = 0;
    pay("bank_redeem", index, principal, principal, -1, false, {{"principal", principal}}, now_ms);
    log("%s 在银行按本金 %d 赎回%s。", {seat_message(seat), principal, place(index)});
    return leave_service(now_ms);
}

// A shop purchase needs the open shop service; a delivery is bought before rolling. The price and
// the right to buy come from `supply_view`, so the offer a player sees and the rule applied here
// cannot drift apart.
bool IslandMatch::purchase(std::string_view kind, std::string_view source, int64_t now_ms) {
    const int64_t seat = _state.current_seat;
    const bool shop = source == "shop";
    if (shop ? _state.phase != "service" || read_string(_state.service, "type") != "item_shop" : _state.phase != "roll")
        return false;
    const json supply = supply_view(seat);
    const auto offer = std::find_if(supply["offers"].begin(), supply["offers"].end(),
                                    [&](const json& o) { return o["itemType"] == kind; });
    if (offer == supply["offers"].end() || !(*offer)["available"].get<bool>()) return false;
    const int64_t price = (*offer)["price"];
    // The offer was available, which means the backpack has room, so `give_item` stores the item
    // and does not turn it into coins.
    give_item(seat, kind, false, {}, now_ms);
    _state.purchased_this_turn = true;
    pay("purchase", _state.player(seat)["position"], price, price, -1, false, {}, now_ms);
    log("%s 采购了一件海岛道具，支付 %d 金币。", {seat_message(seat), price});
    // A shop visit ends with the purchase, which changes the phase and restarts the timers. A
    // delivery leaves the player in the roll phase, so the automatic step is postponed by hand.
    if (shop) return leave_service(now_ms);
    _state.next_auto_ms = now_ms + AUTO_STEP_MS;
    return true;
}

// Lists the known item kinds with the price and, where one cannot be bought, the first reason that
// applies. An empty reason is what makes an offer available, so a new rule has to set a text here
// to take effect.
json IslandMatch::supply_view(int64_t seat) const {
    if (!_state.valid_seat(seat)) return json::object();
    const json& player = _state.player(seat);
    const bool current = seat == _state.current_seat;
    const int64_t turn = player["personalTurn"];
    // Deliveries come on a seat's own turns 4, 8, 12 and so on, and only before the roll. The test
    // for a positive turn keeps turn 0, before play begins, from counting as a multiple of 4.
    const bool due = current && _state.phase == "roll" && turn > 0 && turn % 4 == 0;
    const bool at_shop = current && _state.phase == "service" && read_string(_state.service, "type") == "item_shop";
    const bool bought = current && _state.purchased_this_turn;
    const bool discount = read_string(_state.activity(), "type") == "supply";
    json offers = json::array();
    for (std::string_view kind : IslandItems::IDS) {
        // The supply activity takes 20 off, but the price stays at 1 or more: 50 becomes 30, while
        // 15 becomes 1.
        const int64_t price = std::max<int64_t>(1, IslandItems::price(kind) - (discount ? 20 : 0));
        std::string reason;
        if (!current) reason = "等待自己的回合";
        else if (player["bankrupt"].get<bool>() || (!due && !at_shop)) reason = "配送尚未开放，可落格到访商店";
        else if (bought) reason = "本回合已经采购";
        else if (int64_t(player["inventory"].size()) >= IslandItems::CAPACITY) reason = "背包已满";
        else if (player["cash"].get<int64_t>() < price) reason = "金币不足";
        json offer = json::object();
        offer["itemType"] = kind;
        offer["price"] = price;
        offer["available"] = reason.empty();
        offer["reason"] = std::move(reason);
        offers.push_back(std::move(offer));
    }
    json view = json::object();
    view["deliveryAvailable"] = due && !bought;
    // Gives the next multiple of 4 after the current turn: turn 5 yields 8, and turn 4 also yields
    // 8, since a delivery due now is reported separately.
    view["nextDeliveryTurn"] = turn + 4 - turn % 4;
    view["purchasedThisTurn"] = bought;
    view["offers"] = std::move(offers);
    return view;
}

// Returns an empty object unless the seat is the one being served. For an item shop the offers
// stay empty here, as the goods are listed by `supply_view`.
json IslandMatch::service_view(int64_t seat) const {
    if (seat != _state.current_seat || _state.phase != "service" || _state.service.empty() || !_state.valid_seat(seat))
        return json::object();
    const int64_t cash = _state.cash(seat);
    const std::string type = read_string(_state.service, "type");
    json view{{"type", type}, {"cash", cash}, {"offers", json::array()}};
    if (type == "bank") {
        for (int64_t index : _state.bank_redeemable) {
            const json& cell = _state.cell(index);
            const int64_t principal = cell["mortgage"];
            // Arrival fixed the list, so each plot is checked again against its present owner and
            // mortgage.
            if (cell["owner"] != seat || principal == 0) continue;
            view["offers"].push_back({{"propertyIndex", index},
                                      {"name", cell["name"]},
                                      {"price", principal},
                                      {"regularPrice", IslandEconomy::redeem_cost(cell)},
                                      {"available", cash >= principal},
                                      {"reason", cash >= principal ? "" : "金币不足"}});
        }
    } else if (type == "ferry") {
        // The destination is the pier the player is not standing on.
        const bool first = _state.service["routeIndex"] == IslandMapLayout::FERRY_CELLS[0];
        view["destination"] = IslandMapLayout::FERRY_CELLS[first ? 1 : 0];
        view["price"] = FERRY_FARE;
        view["available"] = cash >= FERRY_FARE;
        view["reason"] = cash >= FERRY_FARE ? "" : "金币不足";
    }
    return view;
}

// Adds an item or, when the backpack is full, pays coins in its place. `announce` controls the log
// line and event alone; the item or the coins are given either way.
void IslandMatch::give_item(int64_t seat, std::string_view kind, bool announce, const json& extra, int64_t now_ms) {
    _views.clear();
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
    // The serial gives each item its own id within the match, so a player holding two of a kind
    // can name the one to use or discard.
    player["inventory"].push_back({{"id", "item-" + std::to_string(++_state.item_serial)}, {"type", kind}});
    if (!announce) return;
    // `event` fills in the current seat by default, so the receiving seat is passed explicitly to
    // replace it.
    event("item_received", now_ms, merged({{"seat", seat}}, extra));
    log("%s 获得了一件海岛道具。", {seat_message(seat)});
}

// ---- frames ----

void IslandMatch::advance(int64_t now_ms) {
    // Called with the current time, it takes at most one step and reports a change only if
    // something happened. Auction and trade phases are left to the market, and setup and finished
    // matches do nothing.
    _now_ms = now_ms;
    const std::string& phase = _state.phase;
    if (phase == "auction" || phase == "trade") {
        _market->advance(now_ms);
        return;
    }
    if (phase == "setup" || phase == "finished" || _state.players.empty()) return;
    if (phase == "characters") {
        // This is what fills the seats of offline players and of those who let the deadline pass,
        // since neither sends a command.
        if (complete_characters(now_ms)) changed();
        return;
    }
    if (phase == "moving") {
        if (now_ms < _state.move_end_ms) return;
        land(now_ms);
        changed();
        return;
    }
    const json& player = _state.player(_state.current_seat);
    // An online human is left alone until the deadline. An AI or offline seat acts as soon as
    // `next_auto_ms` allows, which is what spaces its steps out.
    const bool automatic = player["kind"] == GameSeat::AI || !read_bool(player, "online", true) ||
                           now_ms >= _state.deadline_ms;
    if (automatic && now_ms >= _state.next_auto_ms && IslandAutoPlay::act(*this, now_ms)) changed();
}

// ---- commands ----

std::optional<json> IslandMatch::guard(const std::string& member, const std::string& match_id, int64_t turn_id,
                                       const std::string& request_id, bool round_over_check, int64_t& seat) const {
    // Returns a reply when the command must stop here, or nothing when it may go on, with `seat`
    // filled in. Repeats are answered before the turn id is compared: a resent "end_turn" carries
    // the old turn id, and would otherwise be called stale although it had worked.
    if (match_id != _state.match_id) return command_error("stale_action");
    seat = seat_of(member);
    if (seat < 0) return command_error("not_seated");
    if (const json* repeat = request_memo().find(RequestMemo::key(member, request_id))) return *repeat;
    if (turn_id != _state.turn_id) return command_error("stale_action");
    if (seat != _state.current_seat) return command_error("not_your_turn");
    // `item_command` switches this check off and tests phase and bankruptcy itself.
    if (round_over_check && (_state.phase == "finished" || _state.bankrupt(seat))) return command_error("round_over");
    return std::nullopt;
}

// Only successes are remembered, so a refused command can be sent again under the same request id
// and is judged afresh.
json IslandMatch::succeed(const std::string& key) {
    request_memo().remember(key, command_ok());
    changed();
    return command_ok();
}

// `done` stays false for an unknown action or one that does not fit the phase, and both give the
// same refusal. The phase tests come first in each expression, so a roll out of turn order draws
// no dice.
json IslandMatch::command(const std::string& member, const std::string& action, const std::string& match_id,
                          int64_t turn_id, const std::string& request_id, int64_t now_ms) {
    _now_ms = now_ms;
    int64_t seat = -1;
    if (auto stop = guard(member, match_id, turn_id, request_id, true, seat)) return *stop;
    const std::string& phase = _state.phase;
    bool done = false;
    if (action == "roll") {
        done = phase == "roll" && roll(now_ms);
    } else if (action == "end_turn") {
        done = phase == "end" && end_turn(now_ms);
    } else if (action == "buy") {
        done = buy(now_ms);
    } else if (action == "skip") {
        done = skip(now_ms);
    } else if (action == "upgrade") {
        done = upgrade(now_ms);
    } else if (action == "leave_service") {
        done = leave_service(now_ms);
    } else if (action == "ferry") {
        done = ferry(now_ms);
    } else if (action == "pay_debt") {
        // Paying needs the full amount in hand. Conceding has no such condition and hands over
        // whatever cash there is.
        done = phase == "debt" && _state.cash(seat) >= _state.pending_debt["amount"].get<int64_t>();
        if (done) settle(false, now_ms);
    } else if (action == "concede") {
        done = phase == "debt";
        if (done) settle(true, now_ms);
    }
    if (!done) return command_error("action_not_available");
    return succeed(RequestMemo::key(member, request_id));
}

json IslandMatch::economy_command(const std::string& member, const std::string& action, const json& index,
                                  const std::string& match_id, int64_t turn_id, const std::string& request_id,
                                  int64_t now_ms) {
    _now_ms = now_ms;
    int64_t seat = -1;
    if (auto stop = guard(member, match_id, turn_id, request_id, true, seat)) return *stop;
    const auto cell = whole_number(index, 0, _state.board_size() - 1);
    // `manage_property` sells on an action name it does not know, so the three names are checked
    // here before it is called.
    if ((action != "mortgage" && action != "redeem" && action != "sell") || !cell) return command_error("invalid_choice");
    if (!manage_property(action, *cell, now_ms)) return command_error("action_not_available");
    return succeed(RequestMemo::key(member, request_id));
}

json IslandMatch::bank_command(const std::string& member, const json& index, const std::string& match_id,
                               int64_t turn_id, const std::string& request_id, int64_t now_ms) {
    _now_ms = now_ms;
    int64_t seat = -1;
    if (auto stop = guard(member, match_id, turn_id, request_id, true, seat)) return *stop;
    const auto cell = whole_number(index, 0, _state.board_size() - 1);
    if (!cell) return command_error("invalid_choice");
    if (!bank_redeem(*cell, now_ms)) return command_error("action_not_available");
    return succeed(RequestMemo::key(member, request_id));
}

json IslandMatch::purchase_command(const std::string& member, const json& kind, const json& source,
                                   const std::string& match_id, int64_t turn_id, const std::string& request_id,
                                   int64_t now_ms) {
    _now_ms = now_ms;
    int64_t seat = -1;
    if (auto stop = guard(member, match_id, turn_id, request_id, true, seat)) return *stop;
    // The type tests must precede `get_ref`, which throws when the JSON value is not a string.
    if (!kind.is_string() || !IslandItems::known(kind.get_ref<const std::string&>()) || !source.is_string() ||
        (source != "delivery" && source != "shop"))
        return command_error("invalid_choice");
    if (!purchase(kind.get_ref<const std::string&>(), source.get_ref<const std::string&>(), now_ms))
        return command_error("action_not_available");
    return succeed(RequestMemo::key(member, request_id));
}

// Handles using and discarding together. Using an item is limited to the roll and end phases,
// while discarding is also possible inside an item shop, where a full backpack would block a
// purchase.
json IslandMatch::item_command(const std::string& member, const json& action, const json& item_id,
                               const json& target_type, const json& target, const std::string& match_id,
                               int64_t turn_id, const std::string& request_id, int64_t now_ms) {
    _now_ms = now_ms;
    int64_t seat = -1;
    if (auto stop = guard(member, match_id, turn_id, request_id, false, seat)) return *stop;
    const bool use = action == "use_item";
    if ((!use && action != "discard_item") || !item_id.is_string() ||
        cp_length(item_id.get_ref<const std::string&>()) > 64 || !target_type.is_string())
        return command_error("invalid_choice");
    const std::string& phase = _state.phase;
    const bool shop = phase == "service" && read_string(_state.service, "type") == "item_shop";
    if ((phase != "roll" && phase != "end" && (use || !shop)) || _state.bankrupt(seat))
        return command_error("action_not_available");
    json& inventory = _state.player(seat)["inventory"];
    size_t slot = 0;
    while (slot < inventory.size() && inventory[slot]["id"] != item_id) ++slot;
    // Reaching the end of the list means the player does not hold that item.
    if (slot == inventory.size()) return command_error("invalid_choice");
    if (!use) {
        // Discarding must be addressed to oneself: the target type "self" and the player's own
        // seat number.
        if (target_type != "self" || !integer(target, seat, seat)) return command_error("invalid_choice");
        inventory.erase(slot);
        log("%s 丢弃了一件道具。", {seat_message(seat)});
        return succeed(RequestMemo::key(member, request_id));
    }
    const std::string kind = read_string(inventory[slot], "type");
    // A target may be a cell, a seat or a number of steps, depending on the item, so this range is
    // deliberately wide. The list from `IslandItemTargets` below decides which values really
    // count.
    const auto chosen = whole_number(target, 0, std::max(_state.board_size(), _state.seat_count()));
    // One item may be used per turn. The remote dice also need the roll phase, since they take the
    // place of the roll.
    if (_state.item_used || IslandItems::target(kind) != target_type.get_ref<const std::string&>() ||
        (kind == "remote_dice" && phase != "roll") || !chosen)
        return command_error("action_not_available");
    const json targets = IslandItemTargets::targets(_state, seat, kind);
    if (std::none_of(targets.begin(), targets.end(), [&](const json& t) { return t["id"] == *chosen; }))
        return command_error("action_not_available");
    use_item(slot, *chosen, now_ms);
    return succeed(RequestMemo::key(member, request_id));
}

// Applies an item without checking it again, so `slot` and `target` must already have been
// validated as in `item_command`.
void IslandMatch::use_item(size_t slot, int64_t target, int64_t now_ms) {
    const int64_t seat = _state.current_seat;
    json& player = _state.player(seat);
    // Copied out before the item is erased, because the branches below still need it.
    const std::string kind = read_string(player["inventory"][slot], "type");
    player["inventory"].erase(slot);
    _state.item_used = true;
    log("%s 使用了%s。", {seat_message(seat), I18n::place_message(read_string(IslandItems::DATA[kind], "name"))});
    const int64_t turn = player["personalTurn"];
    json used{{"itemType", kind}, {"target", target}};
    if (kind == "remote_dice") {
        // Here the target is the number of steps. The faces are stored first because `move` logs
        // them.
        const auto pair = remote_dice_pair(target);
        _state.dice[0] = pair[0];
        _state.dice[1] = pair[1];
        move(now_ms, target, true);
    } else if (kind == "roadblock") {
        // The block lasts until its owner's personal turn reaches this number, as checked in
        // `begin_turn`.
        _state.roadblocks.push_back({{"index", target}, {"owner", seat}, {"expiresTurn", turn + 2}});
        used["routeIndex"] = target;
    } else if (kind == "rent_waiver" || kind == "shield") {
        // Stores the last covered turn, so turn 3 gives 5. A second voucher or shield overwrites
        // the number and does not add to it.
        player[kind == "shield" ? "shield" : "rentWaiver"] = turn + 2;
    } else if (kind == "build_coupon") {
        json& cell = _state.cell(target);
        // The level rises without payment, but the turn's upgrade is spent.
        cell["level"] = cell["level"].get<int64_t>() + 1;
        _state.upgrade_used = true;
        used["routeIndex"] = target;
        used["level"] = cell["level"];
    } else if (kind == "demolition") {
        json& cell = _state.cell(target);
        const int64_t owner = cell["owner"];
        json& victim = _state.player(owner);
        // The shield that counts is the plot owner's, not the user's. It is used up in place of
        // the level: a level 2 plot stays at 2 behind a shield and drops to 1 without one.
        const bool blocked = victim["shield"].get<int64_t>() > 0;
        if (blocked) {
            victim["shield"] = 0;
            log("%s 的酷噜护盾抵消了拆迁。", {seat_message(owner)});
        } else {
            cell["level"] = cell["level"].get<int64_t>() - 1;
        }
        used["routeIndex"] = target;
        used["blocked"] = blocked;
    }
    // Sent after the effect, so with remote dice the events of the walk come first and the default
    // cell is already the landing cell.
    event("item_used", now_ms, used);
    _state.next_auto_ms = now_ms + AUTO_STEP_MS;
}

json IslandMatch::command(const std::string& member_id, const std::string& type, const json& payload,
                          const std::string& request_id, int64_t now_ms) {
    static const std::map<std::string_view, std::string_view> PLAY{
        {"ISLAND_ROLL", "roll"},       {"ISLAND_BUY", "buy"},           {"ISLAND_SKIP", "skip"},
        {"ISLAND_UPGRADE", "upgrade"}, {"ISLAND_END_TURN", "end_turn"}, {"ISLAND_PAY_DEBT", "pay_debt"},
        {"ISLAND_CONCEDE", "concede"}, {"ISLAND_LEAVE_SERVICE", "leave_service"}, {"ISLAND_FERRY", "ferry"}};
    // Routes a message by type. Configuring, beginning and choosing a character are handled before
    // `turnId` is read, because no turn exists yet; the remaining types must carry one from 1 to
    // 1000000.
    if (!has_string(payload, "matchId")) return command_error("invalid_choice");
    const std::string match_id = read_string(payload, "matchId");
    auto value = [&payload](std::string_view key) {
        const json* v = field(payload, key);
        // A missing field becomes null, which the type and range checks of the individual handlers
        // then have to judge.
        return v ? *v : json();
    };
    if (type == "ISLAND_CONFIGURE") return configure(value("options"), match_id, request_id);
    if (type == "ISLAND_BEGIN") return begin_characters(match_id, request_id, now_ms);
    if (type == "ISLAND_CHARACTER") return choose_character(member_id, value("character"), match_id, request_id, now_ms);
    const auto turn_id = read_whole(payload, "turnId", 1, 1000000);
    if (!turn_id) return command_error("invalid_choice");
    if (auto play = PLAY.find(type); play != PLAY.end()) {
        return command(member_id, std::string(play->second), match_id, *turn_id, request_id, now_ms);
    }
    static const std::map<std::string_view, std::string> ECONOMY{
        {"ISLAND_MORTGAGE", "mortgage"}, {"ISLAND_REDEEM", "redeem"}, {"ISLAND_SELL", "sell"}};
    if (auto economy = ECONOMY.find(type); economy != ECONOMY.end()) {
        return economy_command(member_id, economy->second, value("propertyIndex"), match_id, *turn_id, request_id, now_ms);
    }
    if (type == "ISLAND_BANK_REDEEM") {
        return bank_command(member_id, value("propertyIndex"), match_id, *turn_id, request_id, now_ms);
    }
    if (type == "ISLAND_USE_ITEM" || type == "ISLAND_DISCARD_ITEM") {
        return item_command(member_id, type == "ISLAND_USE_ITEM" ? "use_item" : "discard_item", value("itemInstanceId"),
                            value("targetType"), value("target"), match_id, *turn_id, request_id, now_ms);
    }
    if (type == "ISLAND_PURCHASE_ITEM") {
        return purchase_command(member_id, value("itemType"), value("source"), match_id, *turn_id, request_id, now_ms);
    }
    static const std::map<std::string_view, std::string> MARKET{
        {"ISLAND_TRADE_OFFER", "trade_offer"},   {"ISLAND_TRADE_ACCEPT", "trade_accept"},
        {"ISLAND_TRADE_REJECT", "trade_reject"}, {"ISLAND_TRADE_CANCEL", "trade_cancel"},
        {"ISLAND_AUCTION_BID", "auction_bid"},   {"ISLAND_AUCTION_PASS", "auction_pass"}};
    if (auto market = MARKET.find(type); market != MARKET.end()) {
        // The market is called directly, so the time is noted here as the match's own command
        // methods do for themselves.
        _now_ms = now_ms;
        // Both ids travel as separate arguments, so they are removed from the terms. The other
        // fields are passed on as sent.
        json terms = payload;
        terms.erase("matchId");
        terms.erase("turnId");
        return _market->command(member_id, market->second, terms, match_id, *turn_id, request_id, now_ms);
    }
    return command_error("action_not_available");
}

// ---- the contract ----

json IslandMatch::seats() const { return _state.players; }

void IslandMatch::set_online(const std::string& member_id, bool online) {
    const int seat = seat_of(member_id);
    if (seat < 0) return;
    // A trade cannot wait for a party who has left, so it is closed before the seat goes offline.
    // No time is passed to this method, hence the last one noted by a command or `advance`.
    if (!online && _state.phase == "trade" && _market->trade_party(seat)) _market->finish_trade(_now_ms, "disconnected");
    _state.player(seat)["online"] = online;
    changed();
}

void IslandMatch::hand_over_to_ai(const std::string& member_id) {
    const int seat = seat_of(member_id);
    if (seat < 0) return;
    if (_state.phase == "trade" && _market->trade_party(seat)) _market->finish_trade(_now_ms, "departed");
    json& player = _state.player(seat);
    // Logged before the name changes, so the line still shows the departing player's name.
    log("%s 由 AI 接管。", {seat_message(seat)});
    player["kind"] = GameSeat::AI;
    // With the id blank, the former member no longer maps to this seat and cannot command it. The
    // seat is also marked online, as an AI has no connection to lose.
    player["memberId"] = "";
    player["online"] = true;
    const int64_t character = player["character"];
    if (character >= 0 && character < int64_t(CHARACTER_NAMES.size()))
        player["name"] = std::string(CHARACTER_NAMES[size_t(character)]);
    // The seat may have been the last one being waited for. As an AI it no longer holds the others
    // up, so the first turn can begin here.
    if (_state.phase == "characters") complete_characters(_now_ms);
    changed();
}

std::optional<json> IslandMatch::view_for_member(const std::string& member_id, int64_t now_ms) {
    return view_for(member_id, now_ms);
}

json IslandMatch::view_for(const std::string& member_id, int64_t now_ms) const {
    return _views.view(*this, seat_of(member_id), now_ms);
}

std::optional<std::string> IslandMatch::view_text_for_member(const std::string& member_id, int64_t now_ms) {
    const int64_t seat = seat_of(member_id);
    // A member without a seat gets no text, whereas `view_for` still asks for a view with seat -1.
    if (!_state.valid_seat(seat)) return std::nullopt;
    return view_text(seat, now_ms);
}

std::string IslandMatch::view_text(int64_t seat, int64_t now_ms) const { return _views.text(*this, seat, now_ms); }

// ---- debt and the endings ----

void IslandMatch::settle(bool concede, int64_t now_ms) {
    // The debt is taken out and cleared in one step, so nothing below sees it as still open. On a
    // concession the payment is capped by the cash: owing 120 with 70 in hand pays 70.
    const json debt = std::exchange(_state.pending_debt, json::object());
    const int64_t seat = _state.current_seat, owed = debt["amount"];
    const int64_t paid = concede ? std::min(_state.cash(seat), owed) : owed;
    pay(read_string(debt, "cause"), debt["routeIndex"], paid, owed, debt["creditor"], concede, {}, now_ms);
    // Must follow the payment, because bankruptcy sets the cash to 0 and the creditor would get
    // nothing.
    if (concede) go_bankrupt(seat, now_ms);
    // The bankruptcy may have left a single player and finished the match, and that phase must
    // stand.
    if (_state.phase != "finished") set_phase("end", now_ms);
}

// Raises coins for an open debt without asking the player, then settles it. Plots are mortgaged
// first and sold only if that is not enough; a plot just mortgaged can still be sold in the second
// round.
void IslandMatch::raise_money(int64_t now_ms) {
    _views.clear();
    const int64_t seat = _state.current_seat;
    const int64_t owed = _state.pending_debt.value("amount", int64_t(0));
    // Plots outside a complete group first, then the lower rent, then the lower route index.
    auto next_plot = [&](bool mortgaging) {
        int64_t best = -1;
        std::tuple<bool, int64_t, int64_t> best_key;
        for (int64_t index : _state.properties_of(seat)) {
            const json& cell = _state.cell(index);
            if (mortgaging && cell["mortgage"] != 0) continue;
            const bool complete =
                IslandEconomy::group_progress(_state.board, seat, read_string(cell, "group"))["bonus"] == 25;
            // Tuples compare from left to right and false sorts before true, which gives the order
            // above. The index settles equal rents, so the choice does not depend on how the plots
            // are listed.
            const auto key = std::make_tuple(complete, _state.rent(index), index);
            if (best < 0 || key < best_key) {
                best = index;
                best_key = key;
            }
        }
        return best;
    };
    for (const char* action : {"mortgage", "sell"}) {
        // Stops as soon as the debt is covered. Owing 200 with 50 in hand and loans of 60 each,
        // three mortgages give 110, 170 and 230, and no further plot is touched. A refused action
        // also ends the loop, which would otherwise pick the same plot again without end.
        while (_state.cash(seat) < owed) {
            const int64_t index = next_plot(std::string_view(action) == "mortgage");
            if (index < 0 || !manage_property(action, index, now_ms)) break;
        }
    }
    // If the coins still fall short, the debt ends in a concession.
    settle(_state.cash(seat) < owed, now_ms);
}

// Takes the player out of the game: cash, items, protections and roadblocks go, and the plots
// become unowned and unbuilt, so others can buy them again. The match ends here when no more than
// one solvent seat is left.
void IslandMatch::go_bankrupt(int64_t seat, int64_t now_ms) {
    json& player = _state.player(seat);
    player["bankrupt"] = true;
    player["cash"] = 0;
    player["inventory"] = json::array();
    player["rentWaiver"] = 0;
    player["shield"] = 0;
    json kept = json::array();
    for (json& block : _state.roadblocks)
        if (block["owner"] != seat) kept.push_back(std::move(block));
    _state.roadblocks = std::move(kept);
    for (int64_t index : _state.properties_of(seat)) {
        json& cell = _state.cell(index);
        cell["owner"] = -1;
        cell["level"] = 0;
        cell["mortgage"] = 0;
    }
    log("%s 的海岛旅行结束，地产归还。", {seat_message(seat)});
    std::vector<int64_t> left;
    for (int64_t s = 0; s < _state.seat_count(); ++s)
        if (!_state.bankrupt(s)) left.push_back(s);
    if (left.size() > 1) return;
    // If nobody is left, seat 0 is named so that the closing messages still have a seat to refer
    // to.
    _state.winner = left.empty() ? 0 : left.front();
    _state.winners = {_state.winner};
    set_phase("finished", now_ms);
    log("%s 成为酷噜海岛首富！", {seat_message(_state.winner)});
    event("finished", now_ms,
          {{"seat", _state.winner}, {"reason", "最后一位海岛旅人"}, {"reasonMessage", I18n::message("最后一位海岛旅人")}});
}

// Ends the match by the standing. Solvent seats that share rank 1 all win, and `winner` holds the
// first of them, with seat 0 as the fallback when there is none.
void IslandMatch::finish_ranked(bool early, int64_t now_ms) {
    // Taken before the market, the move and the service are cleared, so the ranking reflects the
    // state in which play stopped.
    const json board = IslandStanding::leaderboard(_state);
    _state.winners.clear();
    for (const json& entry : board)
        if (entry["rank"] == 1 && !entry["bankrupt"].get<bool>()) _state.winners.push_back(entry["seat"]);
    _state.winner = _state.winners.empty() ? 0 : _state.winners.front();
    set_phase("finished", now_ms);
    _state.move = json::object();
    _market->clear();
    _state.service = json::object();
    _state.pending_property = -1;
    json names = json::object();
    // Wraps the list built so far into the next message: two winners A and B give A first, then
    // "A、B". Names stay nested messages, so a translatable AI name remains one.
    for (int64_t seat : _state.winners)
        names = names.empty() ? I18n::message("%s", {seat_message(seat)})
                              : I18n::message("%s、%s", {names, seat_message(seat)});
    if (names.empty()) names = I18n::message("%s", {seat_message(_state.winner)});
    const json ending = early ? I18n::message("提前结束") : I18n::message("%d 轮结束", {_state.options["maxRounds"]});
    const int64_t net = IslandStanding::assets(_state, _state.winner);
    const bool tie = _state.winners.size() > 1;
    log("%s！%s 以 %d 净资产%s。", {ending, names, net, I18n::message(tie ? "并列获胜" : "获胜")});
    event("finished", now_ms,
          {{"seat", _state.winner},
           {"winners", _state.winners},
           {"reasonMessage", I18n::message("%s · 净资产 %d%s", {ending, net, tie ? I18n::message(" · 并列获胜") : json("")})}});
}

// Does nothing before play has begun or after it has ended. An open debt is resolved first, so the
// standing counts the coins where they belong.
void IslandMatch::finish_early(int64_t now_ms) {
    _now_ms = now_ms;
    const std::string& phase = _state.phase;
    if (phase == "setup" || phase == "characters" || phase == "finished") return;
    if (!_state.pending_debt.empty()) raise_money(now_ms);
    // `raise_money` can bankrupt the debtor and finish the match through `go_bankrupt`. Ranking it
    // again would replace that result.
    if (_state.phase != "finished") finish_ranked(true, now_ms);
    changed();
}

// ---- logs and events ----

json IslandMatch::seat_message(int64_t seat) const {
    if (!_state.valid_seat(seat)) return "";
    const json& player = _state.player(seat);
    const std::string name = read_string(player, "name");
    // Only an AI name with a known source text becomes a translatable message. A person's name is
    // shown as typed, even if it happens to equal such a text.
    if (player["kind"] == GameSeat::AI && I18n::has_source(name)) return I18n::message(name);
    return name;
}

void IslandMatch::log(std::string_view source, json::array_t args) { _feed.log(I18n::message(source, std::move(args))); }

void IslandMatch::event(std::string_view type, int64_t now_ms, json data) {
    const int64_t seat = _state.current_seat;
    // These are defaults that `data` may replace. A purchase names its own cell, for instance, and
    // a reward during a walk sets its own `delayMs`; without one, the event has no delay.
    json record{{"matchId", _state.match_id},
                {"type", type},
                {"seat", seat},
                {"turnId", _state.turn_id},
                {"routeIndex", _state.valid_seat(seat) ? _state.player(seat)["position"] : json(0)},
                {"delayMs", 0}};
    _feed.event(merged(std::move(record), data), now_ms);
}

}  // namespace jz
