/*
 * Runs trades and auctions as phases of the match, each with one open record that is an empty
 * object when nothing is open. Player actions enter through `command`, while `advance` handles
 * timeouts, absent parties and AI decisions; both end in the same private steps. A trade
 * interrupts "roll" or "end" and `finish_trade` puts that phase back with its remaining time,
 * whereas an auction leads on to "end". The two share `_next_step_ms`, the earliest moment for the
 * next AI action.
 */
#include "IslandMarket.h"

#include <algorithm>
#include <limits>

#include "CommandResult.h"
#include "JsonRead.h"
#include "GameSeat.h"
#include "I18n.h"
#include "IslandEconomy.h"
#include "IslandMatch.h"

namespace jz {

namespace {

constexpr std::string_view TRADE_LINE = "交易未成交，继续原回合。";

// An offered value, already checked to be a whole number, as an integer.
int64_t whole(const json& value) {
    // Halving the limits keeps the sum or difference of two such values within int64_t.
    return whole_number(value, std::numeric_limits<int64_t>::min() / 2, std::numeric_limits<int64_t>::max() / 2)
        .value_or(0);
}

// True when `payload` is an object with exactly `keys`.
bool exactly(const json& payload, std::initializer_list<std::string_view> keys) {
    // Equal size plus the presence of each key rules out extra keys, provided `keys` has no
    // duplicates. Callers rely on this to index the payload directly and, for an offer, to store
    // it whole.
    if (!payload.is_object() || payload.size() != keys.size()) return false;
    return std::all_of(keys.begin(), keys.end(), [&](std::string_view key) { return field(payload, key) != nullptr; });
}

// Ties an action to the record it was meant for: one that names an earlier trade or auction fails,
// and an empty record matches nothing.
bool names(const json& payload, const json& record) {
    const json* id = field(payload, "marketId");
    return id && !record.empty() && *id == record["id"];
}

}  // namespace

bool IslandMarket::enabled() const { return game().state().market_enabled(); }

// Trades and auctions draw on one counter, so no two records of a market share an id: the first
// ends in "-market-1", the next in "-market-2".
std::string IslandMarket::next_id() { return _game->match_id() + "-market-" + std::to_string(++_serial); }

// A player record without an "online" entry counts as online.
bool IslandMarket::available(int64_t seat) const {
    const IslandState& state = game().state();
    return state.valid_seat(seat) && !state.bankrupt(seat) && read_bool(state.player(seat), "online", true);
}

// The proposer must still be a human seat. `targetHuman` was fixed when the offer was made, so a
// human target whose seat has since changed kind no longer counts as available, and the AI does
// not answer in its place.
bool IslandMarket::parties_available() const {
    if (trade.empty()) return false;
    const IslandState& state = game().state();
    const int64_t from = trade["fromSeat"], to = whole(trade["toSeat"]);
    if (!available(from) || !available(to)) return false;
    if (state.player(from)["kind"] != GameSeat::HUMAN) return false;
    return !trade["targetHuman"].get<bool>() || state.player(to)["kind"] == GameSeat::HUMAN;
}

bool IslandMarket::trade_party(int64_t seat) const {
    return !trade.empty() && (trade["fromSeat"] == seat || whole(trade["toSeat"]) == seat);
}

// -1 stands for "no plot" on that side of the trade and passes; `offer` separately demands cash in
// that case.
bool IslandMarket::tradable(int64_t index, int64_t owner) const {
    if (index == -1) return true;
    const IslandState& state = game().state();
    if (!state.is_property(index)) return false;
    const json& cell = state.cell(index);
    const int64_t level = cell["level"];
    return level >= 1 && level <= 3 && cell["mortgage"] == 0 && cell["owner"] == owner;
}

json IslandMarket::view_for(int64_t seat, int64_t now_ms) const {
    const IslandState& state = game().state();
    const bool seated = state.valid_seat(seat);
    const bool can_offer = seated && enabled() && !trade_used && seat == state.current_seat &&
                           (state.phase == "roll" || state.phase == "end") && !state.bankrupt(seat);
    json open_auction = json::object();
    if (!auction.empty()) {
        // A copy, so the countdown goes to the viewer and not into the stored record. It ends with
        // the earlier of the two deadlines: 7000 ms for the bidder but 3000 ms left in the auction
        // shows 3000.
        open_auction = auction;
        open_auction["bidderRemainingMs"] =
            std::max<int64_t>(0, std::min(_bidder_deadline_ms, state.deadline_ms) - now_ms);
    }
    // The auction goes to every viewer, the trade just to its two parties; others get an empty
    // record.
    return {{"enabled", enabled()},
            {"canOffer", can_offer},
            {"auction", std::move(open_auction)},
            {"trade", seated && trade_party(seat) ? trade : json::object()}};
}

json IslandMarket::command(const std::string& member, const std::string& action, const json& payload,
                           const std::string& match_id, int64_t turn_id, const std::string& request_id, int64_t now_ms) {
    IslandState& state = _game->state();
    if (match_id != state.match_id) return command_error("stale_action");
    const int seat = _game->seat_of(member);
    if (seat < 0) return command_error("not_seated");
    const std::string key = RequestMemo::key(member, request_id);
    // Looked up before the turn check, so a repeated request still gets its stored answer after
    // the turn has moved on, instead of "stale_action".
    if (const json* repeat = _game->request_memo().find(key)) return *repeat;
    if (turn_id != state.turn_id) return command_error("stale_action");
    if (!enabled() || state.bankrupt(seat) || now_ms >= state.deadline_ms) return command_error("action_not_available");

    bool done = false;
    if (action == "trade_offer") {
        done = offer(seat, payload, now_ms);
    } else if (action == "trade_accept" || action == "trade_reject" || action == "trade_cancel") {
        // The proposer may cancel and the target may accept or reject; a mismatch of role and
        // action leaves `done` false and ends as "action_not_available".
        if (state.phase == "trade" && exactly(payload, {"marketId"}) && names(payload, trade) && parties_available()) {
            const bool target = whole(trade["toSeat"]) == seat;
            if (action == "trade_cancel" && trade["fromSeat"] == seat) {
                finish_trade(now_ms, "cancelled");
                done = true;
            } else if (action == "trade_reject" && target) {
                finish_trade(now_ms, "rejected");
                done = true;
            } else if (action == "trade_accept" && target) {
                done = accept(now_ms);
            }
        }
    } else if (action == "auction_bid" || action == "auction_pass") {
        const bool bidder = state.phase == "auction" && names(payload, auction) && auction["bidderSeat"] == seat &&
                            now_ms < _bidder_deadline_ms && available(seat);
        if (bidder && action == "auction_pass" && exactly(payload, {"marketId"})) {
            pass(now_ms);
            done = true;
        } else if (bidder && action == "auction_bid" && exactly(payload, {"marketId", "amount"})) {
            // The amount must beat the standing bid by at least one step, be a multiple of 10 and
            // be covered by the seat's cash. Over a bid of 30, with 57 in cash, 40 and 50 pass
            // while 45 and 60 are refused.
            const auto amount = whole_number(payload["amount"], auction["amount"].get<int64_t>() + BID_STEP, state.cash(seat));
            done = amount && *amount % BID_STEP == 0 && bid(*amount, now_ms);
        }
    }
    if (!done) return command_error("action_not_available");
    return _game->succeed(key);
}

// ---- trades ----

bool IslandMarket::offer(int64_t seat, const json& payload, int64_t now_ms) {
    IslandState& state = _game->state();
    // One offer per turn, made by the human seat on turn. Nothing is changed until all the checks
    // below have passed, so a refused offer does not use up the turn's chance.
    if (trade_used || (state.phase != "roll" && state.phase != "end") || seat != state.current_seat ||
        state.player(seat)["kind"] != GameSeat::HUMAN)
        return false;
    if (!exactly(payload, {"toSeat", "giveProperty", "takeProperty", "giveCash", "takeCash"})) return false;
    const auto to = whole_number(payload["toSeat"], 0, state.seat_count() - 1);
    if (!to || *to == seat || !available(seat) || !available(*to)) return false;
    // The range starts at -1, the value for "no plot".
    const auto give = whole_number(payload["giveProperty"], -1, state.board_size() - 1);
    const auto take = whole_number(payload["takeProperty"], -1, state.board_size() - 1);
    if (!give || !take) return false;
    const auto give_cash = whole_number(payload["giveCash"], 0, CASH_LIMIT);
    const auto take_cash = whole_number(payload["takeCash"], 0, CASH_LIMIT);
    if (!give_cash || !take_cash) return false;
    if (!tradable(*give, seat) || !tradable(*take, *to)) return false;
    if (*give_cash > state.cash(seat) || *take_cash > state.cash(*to)) return false;
    // Each side must give something: a plot, cash or both. Pure gifts are refused in either
    // direction.
    if ((*give == -1 && *give_cash == 0) || (*take == -1 && *take_cash == 0)) return false;

    // The payload holds exactly the five checked keys, so it can become the record itself. Its
    // numbers stay as they were sent, which is why later reads go through `whole`, while
    // `fromSeat` is set here and read directly.
    trade = payload;
    trade["id"] = next_id();
    trade["fromSeat"] = seat;
    trade["targetHuman"] = state.player(*to)["kind"] == GameSeat::HUMAN;
    // Saved before the phase and the deadline are overwritten. An offer made in "roll" with 12000
    // ms left returns to "roll" with 12000 ms, however long the answer took.
    _resume_phase = state.phase;
    _resume_left_ms = std::max<int64_t>(0, state.deadline_ms - now_ms);
    trade_used = true;
    _game->set_phase("trade", now_ms);
    state.deadline_ms = now_ms + TRADE_MS;
    _next_step_ms = now_ms + AI_ANSWER_MS;
    return true;
}

bool IslandMarket::accept(int64_t now_ms) {
    IslandState& state = _game->state();
    const int64_t from = trade["fromSeat"], to = whole(trade["toSeat"]);
    const int64_t give = whole(trade["giveProperty"]), take = whole(trade["takeProperty"]);
    const int64_t give_cash = whole(trade["giveCash"]), take_cash = whole(trade["takeCash"]);
    // Checked again, as cash, ownership and mortgages are read from the live state and not from
    // the time of the offer. Each side must hold the full cash it gives; what it would receive
    // does not count towards it.
    if (!parties_available() || !tradable(give, from) || !tradable(take, to) || state.cash(from) < give_cash ||
        state.cash(to) < take_cash)
        return false;
    // With 50 given and 200 taken, the proposer goes from 300 to 450 and the target from 400 to
    // 250. `offer` has made sure the seats differ; with equal seats the second line would build on
    // the first.
    state.player(from)["cash"] = state.cash(from) + take_cash - give_cash;
    state.player(to)["cash"] = state.cash(to) + give_cash - take_cash;
    // Just the owner changes, so the plot keeps its level.
    if (give >= 0) state.cell(give)["owner"] = to;
    if (take >= 0) state.cell(take)["owner"] = from;
    _game->log("%s 与 %s 完成交易。", {_game->seat_message(from), _game->seat_message(to)});
    _game->event("trade", now_ms,
                 {{"seat", from}, {"targetSeat", to}, {"giveCash", give_cash}, {"takeCash", take_cash},
                  {"giveProperty", give}, {"takeProperty", take}});
    finish_trade(now_ms, "accepted");
    return true;
}

void IslandMarket::finish_trade(int64_t now_ms, std::string_view reason) {
    // Makes a second call harmless: without an open trade, the saved phase and time must not be
    // restored again.
    if (trade.empty()) return;
    trade = json::object();
    _game->set_phase(_resume_phase, now_ms);
    _game->state().deadline_ms = now_ms + _resume_left_ms;
    // An accepted trade has already logged its own line in `accept`.
    if (reason != "accepted") _game->log(TRADE_LINE);
}

// Judged from the target's side: what it receives must be worth at least what it gives, and its
// cash afterwards must not fall below the reserve. Getting 100 in cash and a plot valued 200 for
// one valued 300 is just enough in value.
bool IslandMarket::ai_accepts() const {
    const IslandState& state = game().state();
    const int64_t to = whole(trade["toSeat"]);
    const int64_t give = whole(trade["giveProperty"]), take = whole(trade["takeProperty"]);
    const int64_t give_cash = whole(trade["giveCash"]), take_cash = whole(trade["takeCash"]);
    const int64_t receives = give_cash + (give >= 0 ? IslandEconomy::property_value(state.cell(give)) : 0);
    const int64_t gives = take_cash + (take >= 0 ? IslandEconomy::property_value(state.cell(take)) : 0);
    return receives >= gives && state.cash(to) - take_cash + give_cash >= _game->ai_cash_reserve;
}

void IslandMarket::answer_ai(int64_t now_ms) {
    // `accept` can still refuse after a favourable judgement, so both failures lead to a rejection
    // and the trade ends in this call either way.
    if (!ai_accepts() || !accept(now_ms)) finish_trade(now_ms, "rejected");
}

// ---- auctions ----

void IslandMarket::start_auction(int64_t index, int64_t now_ms) {
    IslandState& state = _game->state();
    // An amount of 0 makes the first valid bid 10, and `highSeat` -1 means nobody leads yet.
    auction = {{"id", next_id()},
               {"propertyIndex", index},
               {"amount", 0},
               {"highSeat", -1},
               {"bidderSeat", state.current_seat},
               {"passed", json::array()}};
    state.pending_property = -1;
    _game->set_phase("auction", now_ms);
    // Must be set before `next_bidder`, which caps the bidder's time by this deadline.
    state.deadline_ms = now_ms + AUCTION_MS;
    // Before the first bidder is chosen: an auction nobody can join ends right away, and its
    // end must read after its start.
    _game->log("%s 开始拍卖，底价 10 金币。", {_game->place(index)});
    // The search starts at the current seat, so the seat that declined the plot may still bid, and
    // does so first.
    next_bidder(state.current_seat, now_ms);
}

void IslandMarket::next_bidder(int64_t from, int64_t now_ms) {
    const IslandState& state = game().state();
    const int64_t count = state.seat_count(), amount = auction["amount"], high = auction["highSeat"];
    const json& passed = auction["passed"];
    // Goes round the table once, and the modulo lets callers pass `seat + 1` even after the last
    // seat. With four seats, `from` 3 and seat 2 leading, it tries 3, 0 and 1 and skips 2.
    for (int64_t k = 0; k < count; ++k) {
        const int64_t seat = (from + k) % count;
        // The leader is skipped so that it does not bid against itself, and a pass holds for the
        // rest of the auction. Once nobody else is left, the loop runs out and the sale closes.
        if (state.bankrupt(seat) || seat == high || state.cash(seat) < amount + BID_STEP ||
            std::find(passed.begin(), passed.end(), seat) != passed.end())
            continue;
        auction["bidderSeat"] = seat;
        _bidder_deadline_ms = std::min(now_ms + BID_MS, state.deadline_ms);
        _next_step_ms = now_ms + AI_BID_MS;
        return;
    }
    finish_auction(now_ms);
}

// Does not check the amount; `command` and `advance` do so before calling.
bool IslandMarket::bid(int64_t amount, int64_t now_ms) {
    const int64_t seat = auction["bidderSeat"];
    auction["amount"] = amount;
    auction["highSeat"] = seat;
    next_bidder(seat + 1, now_ms);
    return true;
}

void IslandMarket::pass(int64_t now_ms) {
    const int64_t seat = auction["bidderSeat"];
    json& passed = auction["passed"];
    // `passed` refers into `auction`, which `next_bidder` may replace when it ends the sale, so it
    // must not be used after that call.
    if (std::find(passed.begin(), passed.end(), seat) == passed.end()) passed.push_back(seat);
    next_bidder(seat + 1, now_ms);
}

void IslandMarket::finish_auction(int64_t now_ms) {
    IslandState& state = _game->state();
    // Copied out first, because the record is emptied on the next line.
    const int64_t index = auction["propertyIndex"], winner = auction["highSeat"], amount = auction["amount"];
    auction = json::object();
    // The winner must still be able to pay and the plot must still be unowned; otherwise no cash
    // moves and the plot stays as it is.
    if (winner >= 0 && amount > 0 && !state.bankrupt(winner) && state.cash(winner) >= amount &&
        state.is_property(index) && state.owner(index) == -1) {
        const int64_t before = state.cash(winner);
        state.player(winner)["cash"] = before - amount;
        json& cell = state.cell(index);
        cell["owner"] = winner;
        cell["level"] = 1;
        // Sent after owner and level are set, so that the rent is read from the plot in its new
        // state.
        _game->event("buy", now_ms,
                     {{"seat", winner}, {"routeIndex", index}, {"amount", amount}, {"owed", amount}, {"before", before},
                      {"after", before - amount}, {"targetSeat", -1}, {"bankrupt", false}, {"rent", state.rent(index)},
                      {"level", 1}, {"auction", true}});
        _game->log("%s 以 %d 金币竞得%s。", {_game->seat_message(winner), amount, _game->place(index)});
    } else {
        _game->log("无人出价，地产保留为无主。");
    }
    _game->set_phase("end", now_ms);
}

int64_t IslandMarket::ai_ceiling(int64_t seat) const {
    const IslandState& state = game().state();
    const json& cell = state.cell(auction["propertyIndex"]);
    const int64_t price = cell["price"];
    const json progress = IslandEconomy::group_progress(state.board, seat, read_string(cell, "group"));
    // Owning part of the group raises the limit from 85% to 120% of the price: 240 instead of 170
    // for a plot priced 200. Cash above the reserve caps both, and a seat below its reserve gets a
    // negative ceiling and so passes.
    const int64_t percent = progress["owned"].get<int64_t>() > 0 ? 120 : 85;
    return std::min(state.cash(seat) - _game->ai_cash_reserve, price * percent / 100);
}

// Phase, deadline and the id counter are left alone, so the caller has to set the phase that
// follows.
void IslandMarket::clear() {
    auction = json::object();
    trade = json::object();
}

// ---- frames ----

void IslandMarket::advance(int64_t now_ms) {
    // Takes at most one step per call and reports a change just when it took one; the early
    // returns keep idle frames quiet.
    const IslandState& state = game().state();
    if (state.phase == "trade" && !trade.empty()) {
        // Expiry comes before the AI's answer, so a late frame closes the trade instead of
        // accepting it.
        if (now_ms >= state.deadline_ms || !parties_available()) {
            finish_trade(now_ms, "expired");
        } else if (!trade["targetHuman"].get<bool>() && now_ms >= _next_step_ms) {
            answer_ai(now_ms);
        } else {
            return;
        }
        _game->changed();
    } else if (state.phase == "auction" && !auction.empty()) {
        const int64_t seat = auction["bidderSeat"];
        // The auction's own deadline outranks the bidder's: when both have run out, the sale
        // closes for the current leader without another turn.
        if (now_ms >= state.deadline_ms) {
            finish_auction(now_ms);
        } else if (now_ms >= _bidder_deadline_ms || !available(seat)) {
            pass(now_ms);
        } else if (state.player(seat)["kind"] == GameSeat::AI && now_ms >= _next_step_ms) {
            // The AI raises by the smallest step and passes when that exceeds its ceiling: at 160
            // with a ceiling of 170 it bids 170, at 170 it passes.
            const int64_t amount = auction["amount"].get<int64_t>() + BID_STEP;
            if (amount <= ai_ceiling(seat)) bid(amount, now_ms);
            else pass(now_ms);
        } else {
            return;
        }
        _game->changed();
    }
}

}  // namespace jz
