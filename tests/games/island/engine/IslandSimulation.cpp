/*
 * Plays whole matches on a simulated clock and collects broken rules as texts instead of stopping
 * at the first. The constructor seats traders, offline humans and AIs and brings the match to the
 * characters step; run then advances it frame by frame and now and then lets a trader act. With
 * checking on, the match's change callback compares the version and inspects state, events, log
 * and market after each change. Market commands are checked as well, for leaving no trace when
 * refused and making one change when accepted.
 */
#include "IslandSimulation.h"

#include <set>

#include "JsonRead.h"

namespace island_test {

namespace {

// Event types that must carry amount, before, after and owed. invariant_faults reads these fields
// without testing for them, so a type added here has to supply all four.
const std::set<std::string> PAYMENTS{"rent", "chance_fee", "buy", "upgrade", "redeem", "bank_redeem", "ferry", "purchase"};

}  // namespace

IslandSimulation::IslandSimulation(Setup setup) : _setup(std::move(setup)), _match(std::make_unique<jz::IslandMatch>()) {
    // The traders draw from their own generator, so their choices do not use up the match's draws.
    // Seed 3 gives 3 * 7919 + 1 = 23758.
    _traders_rng.seed(_setup.seed * 7919 + 1);
    json seats = json::array();
    // Traders come first, so they hold seats 0 to traders - 1 with member ids "m" plus the seat
    // number. trade_step and market_command rely on both.
    for (int i = 0; i < _setup.traders + _setup.offline_humans; ++i)
        seats.push_back({{"kind", "human"}, {"memberId", "m" + std::to_string(i)}, {"name", "P" + std::to_string(i)},
                         {"avatar", "C01"}, {"online", true}});
    for (int i = 0; i < _setup.ais; ++i)
        seats.push_back({{"kind", "ai"}, {"memberId", ""}, {"name", "AI " + std::to_string(i + 1)}, {"avatar", "AI"}, {"online", true}});
    if (_setup.check) {
        _match->on_changed([this] {
            ++_changes;
            // A callback must find the version exactly one higher than the last. Going from 7 to 9
            // means that a change went by without its callback or was counted twice.
            if (_match->version() != _last_version + 1) fault("version " + std::to_string(_match->version()));
            _last_version = _match->version();
            _last_change_ms = _now;
            check();
        });
    } else {
        _match->on_changed([this] { ++_changes; });
    }
    // The remainder keeps the suffix at four digits, 1000 to 9999, so the id has a constant length
    // of 24: seed 42 ends in 1042. Seeds 9000 apart share an id.
    const std::string id = "5eed0000000000000000" + std::to_string(1000 + _setup.seed % 9000);
    _match->setup(seats, id, _now, true, true);
    // Seeding after setup gives play a known start, whatever setup itself has drawn.
    _match->rng.seed(_setup.seed);
    // Options the match refuses would leave it on the defaults: a test would run another game.
    if (!_setup.options.is_null() && _match->configure(_setup.options, id, "options").value("ok", false) != true)
        fault("options refused: " + _setup.options.dump());
    _match->begin_characters(id, "begin", _now);
    // These members go offline once the characters step is open, so they are assigned a character
    // by a frame instead of choosing one.
    for (int i = _setup.traders; i < _setup.traders + _setup.offline_humans; ++i)
        _match->set_online("m" + std::to_string(i), false);
}

// Ends when the match finishes, the round number passes max_rounds or max_ms of simulated time is
// used up; true means that it finished. The time limit counts from the current clock, so a further
// call carries on from there.
bool IslandSimulation::run(int64_t max_rounds, int64_t max_ms) {
    const int64_t end = _now + max_ms;
    while (_match->phase() != "finished" && _match->state().round_number <= max_rounds && _now < end) {
        _now += _setup.frame_ms;
        _match->advance(_now);
        ++_frames;
        if (_setup.traders > 0 && _traders_rng.range(0, 9) == 0) trade_step();
        // Waiting phases are expected to end by their deadline, so 46 seconds without a change
        // counts as a stall. It is reported again on later frames until something changes.
        if (_setup.check && _match->phase() != "setup" && _match->phase() != "finished" &&
            _now - _last_change_ms > 46000)
            fault("no change for 46 s in " + _match->phase());
    }
    return _match->phase() == "finished";
}

void IslandSimulation::fault(std::string text) {
    // Keeps the first 20 faults, since one broken rule tends to repeat at later changes and would
    // bury its cause.
    if (_faults.size() < 20) _faults.push_back("version " + std::to_string(_match->version()) + ": " + text);
}

void IslandSimulation::check() {
    check_market();
    // Sales and trades are counted before invariant_faults moves _last_event_id to the newest
    // event. In the other order this loop would skip them all.
    for (const json& e : _match->feed().events()) {
        if (e.value("id", int64_t(0)) <= _last_event_id) continue;
        if (e["type"] == "buy" && e.value("auction", false)) ++_auction_sales;
        if (e["type"] == "trade") ++_accepted_trades;
    }
    for (std::string& text : invariant_faults(*_match, _last_event_id)) fault(std::move(text));
}

// Takes the match as an argument and returns the faults found. seen_event is read and then moved
// to the newest id, so a payment that stays in the feed over several changes is checked once.
std::vector<std::string> IslandSimulation::invariant_faults(const jz::IslandMatch& match, int64_t& seen_event) {
    std::vector<std::string> faults;
    auto fault = [&faults](std::string text) { faults.push_back(std::move(text)); };
    const jz::IslandState& s = match.state();
    std::set<std::string> ids;
    for (int64_t seat = 0; seat < s.seat_count(); ++seat) {
        const json& p = s.player(seat);
        if (p["cash"].get<int64_t>() < 0) fault("negative cash of seat " + std::to_string(seat));
        if (p["inventory"].size() > 4) fault("more than four items");
        // The set spans all seats, so an item held by two players is caught as well as a duplicate
        // in one backpack.
        for (const json& item : p["inventory"])
            if (!ids.insert(item["id"].get<std::string>()).second) fault("item id twice");
        if (p["bankrupt"].get<bool>() && (!p["inventory"].empty() || !s.properties_of(seat).empty() || p["cash"] != 0))
            fault("a bankrupt seat holds something");
    }
    for (int64_t i = 0; i < s.board_size(); ++i) {
        const json& c = s.cell(i);
        const int64_t owner = c["owner"], level = c["level"], mortgage = c["mortgage"];
        if (owner >= 0 && (level < 1 || level > 3)) fault("owned level " + std::to_string(level));
        if (owner < 0 && (level != 0 || mortgage != 0)) fault("unowned plot built or mortgaged");
    }
    std::set<int64_t> cells, owners;
    for (const json& b : s.roadblocks) {
        if (!s.is_property(b["index"])) fault("roadblock off a property");
        if (!cells.insert(b["index"].get<int64_t>()).second) fault("two roadblocks on a cell");
        if (!owners.insert(b["owner"].get<int64_t>()).second) fault("two roadblocks of one owner");
    }
    const auto& events = match.feed().events();
    if (events.size() > 64) fault("more than 64 events");
    int64_t previous = 0;
    for (const json& e : events) {
        const int64_t id = e["id"];
        if (id <= previous) fault("event ids not rising");
        previous = id;
        if (id <= seen_event) continue;
        if (PAYMENTS.count(e["type"].get<std::string>())) {
            const int64_t amount = e["amount"], before = e["before"], after = e["after"], owed = e["owed"];
            // A payer short of cash may pay less than is owed, but the cash must fall by exactly
            // the amount: before 30, owed 50, amount 30, after 0 passes.
            if (before - after != amount || amount > owed) fault("payment " + e.dump());
        }
    }
    if (!events.empty()) seen_event = events.back()["id"];
    const auto& lines = match.feed().lines();
    if (lines.size() > 16) fault("more than 16 lines");
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].empty()) fault("blank line " + match.feed().messages()[i].dump());
    return faults;
}

void IslandSimulation::check_market() {
    const jz::IslandState& s = _match->state();
    const jz::IslandMarket& market = _match->market();
    const std::string& phase = s.phase;
    if (phase == "auction" && _last_phase != "auction") ++_auctions;
    if (phase == "trade" && _last_phase != "trade") ++_trades;
    _last_phase = phase;
    // Fails both ways: an auction phase without a record, and a record left behind in another
    // phase. The trade line does the same.
    if ((phase == "auction") != !market.auction.empty()) fault("auction record in " + phase);
    if ((phase == "trade") != !market.trade.empty()) fault("trade record in " + phase);
    if (!market.auction.empty()) {
        const json& a = market.auction;
        const int64_t amount = a["amount"], high = a["highSeat"], bidder = a["bidderSeat"];
        // The amount is 0 exactly while there is no high bidder. 250 with seat 2 passes; 255, or
        // 250 with seat -1, is a fault.
        if (amount % 10 != 0 || (amount > 0) != (high >= 0)) fault("auction bid " + a.dump());
        if (high >= 0 && s.cash(high) < amount) fault("a high bid beyond the cash " + a.dump());
        if (bidder == high || s.bankrupt(bidder)) fault("auction bidder " + a.dump());
        for (const json& p : a["passed"])
            if (p == bidder) fault("a passed seat bids " + a.dump());
        if (s.owner(a["propertyIndex"]) != -1) fault("an owned plot on sale");
    }
    if (!market.trade.empty() && market.trade["fromSeat"] != s.current_seat) fault("a trade of another seat");
}

// Sends a command with the current match and turn ids and a fresh request id, so the memo cannot
// answer it. The rules decide the outcome; the check is that a refusal changes nothing and a
// success raises the version by one.
json IslandSimulation::market_command(const std::string& type, int seat, json payload) {
    const jz::IslandState& s = _match->state();
    payload["matchId"] = s.match_id;
    payload["turnId"] = s.turn_id;
    const int64_t version = _match->version();
    // s refers to the live state, so the values are copied here before the command runs.
    const json before = {s.players, s.board, s.phase, s.deadline_ms};
    const json result =
        _match->command("m" + std::to_string(seat), type, payload, "t" + std::to_string(++_requests), _now);
    if (result.value("ok", false) != true) {
        if (_match->version() != version || json{s.players, s.board, s.phase, s.deadline_ms} != before)
            fault("a refused " + type + " changed the match");
    } else if (_match->version() != version + 1) {
        fault(type + " without one change");
    }
    return result;
}

// Makes one random move for one random trader. It does not look at whether that seat may act, so
// refusals are a normal result and get checked too.
void IslandSimulation::trade_step() {
    const jz::IslandState& s = _match->state();
    const jz::IslandMarket& market = _match->market();
    jz::GameRandom& draw = _traders_rng;
    const int seat = int(draw.range(0, _setup.traders - 1));
    const int64_t seats = s.seat_count();
    // Now and then a value no rule accepts.
    auto odd = [&](json sound) -> json {
        // Four of the 25 draws replace the sound value: a negative, a string, a fraction or a huge
        // number.
        switch (draw.range(0, 24)) {
        case 0: return -1;
        case 1: return "7";
        case 2: return 12.5;
        case 3: return 99999999;
        default: return sound;
        }
    };
    const std::string& phase = s.phase;
    if (phase == "auction" && !market.auction.empty()) {
        const json& a = market.auction;
        if (draw.range(0, 2) == 0) {
            market_command("ISLAND_AUCTION_PASS", seat, {{"marketId", a["id"]}});
        } else {
            // Raises the bid by 10 to 80 in steps of 10, so from 200 it offers 210 to 280, whether
            // or not the trader has the cash.
            const int64_t amount = a["amount"].get<int64_t>() + 10 * draw.range(1, 8);
            market_command("ISLAND_AUCTION_BID", seat, {{"marketId", a["id"]}, {"amount", odd(amount)}});
        }
        return;
    }
    if (phase == "trade" && !market.trade.empty()) {
        static const char* ANSWERS[] = {"ISLAND_TRADE_ACCEPT", "ISLAND_TRADE_REJECT", "ISLAND_TRADE_CANCEL"};
        market_command(ANSWERS[draw.range(0, 2)], seat, {{"marketId", odd(market.trade["id"])}});
        return;
    }
    // An offer: one of the actor's plots or nothing, one of the target's or nothing, some coins.
    const int64_t to = draw.range(0, seats - 1);
    // -1 stands for no plot. It is returned when the owner has none, and in one of three draws
    // otherwise.
    auto plot_of = [&](int64_t owner) -> int64_t {
        const std::vector<int64_t> plots = s.properties_of(owner);
        if (plots.empty() || draw.range(0, 2) == 0) return -1;
        return plots[size_t(draw.range(0, int64_t(plots.size()) - 1))];
    };
    const int64_t give = plot_of(seat), take = plot_of(to);
    json payload{{"toSeat", odd(to)}, {"giveProperty", odd(give)}, {"takeProperty", odd(take)},
                 {"giveCash", odd(10 * draw.range(0, 30))}, {"takeCash", odd(10 * draw.range(0, 30))}};
    // The target may be the trader's own seat, and the phase may be one that takes no offers.
    market_command("ISLAND_TRADE_OFFER", seat, std::move(payload));
}

}  // namespace island_test
