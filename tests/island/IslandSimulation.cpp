/*
 * Seats the players, starts the match and then drives it with a virtual clock, so a run depends on
 * its setup and not on real time. The change callback is installed before the match is set up, so
 * the first change is counted and checked too. Faults are gathered as text instead of stopping the
 * run, and the caller reads them afterwards. A second call of run continues from the current
 * virtual time.
 */
#include "IslandSimulation.h"

#include <set>

#include "common/JsonRead.h"

namespace island_test {

namespace {

// Events of these types carry amount, before, after and owed, which check() compares.
const std::set<std::string> PAYMENTS{"rent", "chance_fee", "buy", "upgrade", "redeem", "bank_redeem", "ferry", "purchase"};

}  // namespace

IslandSimulation::IslandSimulation(Setup setup) : _setup(std::move(setup)), _match(std::make_unique<jz::IslandMatch>()) {
    json seats = json::array();
    for (int i = 0; i < _setup.offline_humans; ++i)
        seats.push_back({{"kind", "human"}, {"memberId", "m" + std::to_string(i)}, {"name", "P" + std::to_string(i)},
                         {"avatar", "C01"}, {"online", true}});
    for (int i = 0; i < _setup.ais; ++i)
        seats.push_back({{"kind", "ai"}, {"memberId", ""}, {"name", "AI " + std::to_string(i + 1)}, {"avatar", "AI"}, {"online", true}});
    if (_setup.check) {
        // The callback holds a pointer to this object, so the simulation must not be moved while
        // the match can still report changes.
        _match->on_changed([this] {
            ++_changes;
            // One callback must stand for exactly one version step. The count starts at 0, so the
            // first change has to be version 1.
            if (_match->version() != _last_version + 1) fault("version " + std::to_string(_match->version()));
            _last_version = _match->version();
            _last_change_ms = _now;
            check();
        });
    } else {
        _match->on_changed([this] { ++_changes; });
    }
    // 1000 + seed % 9000 has four digits for any seed, which keeps the length of the id fixed:
    // seed 7 gives 1007.
    const std::string id = "5eed0000000000000000" + std::to_string(1000 + _setup.seed % 9000);
    _match->setup(seats, id, _now, true, true);
    // Seeding after setup means that whatever setup drew does not matter; the draws from here on
    // follow the seed.
    _match->rng.seed(_setup.seed);
    if (!_setup.options.is_null()) _match->configure(_setup.options, id, "options");
    _match->begin_characters(id, "begin", _now);
    // The humans join online and leave once character choice has begun. The ids must match the
    // memberId values given to the seats above.
    for (int i = 0; i < _setup.offline_humans; ++i) _match->set_online("m" + std::to_string(i), false);
}

// False means that one of the two caps was reached first. max_ms counts from the time of this
// call, not from the start of the match.
bool IslandSimulation::run(int64_t max_rounds, int64_t max_ms) {
    const int64_t end = _now + max_ms;
    while (_match->phase() != "finished" && _match->state().round_number <= max_rounds && _now < end) {
        _now += _setup.frame_ms;
        _match->advance(_now);
        ++_frames;
        // _last_change_ms moves only when checks are on, so the test depends on _setup.check. The
        // longest phase deadline is 45 s, so a healthy match changes something before 46 s pass.
        if (_setup.check && _match->phase() != "setup" && _match->phase() != "finished" &&
            _now - _last_change_ms > 46000)
            fault("no change for 46 s in " + _match->phase());
    }
    return _match->phase() == "finished";
}

void IslandSimulation::fault(std::string text) {
    // Stops collecting at 20, since a broken rule tends to be reported again on later changes.
    if (_faults.size() < 20) _faults.push_back("version " + std::to_string(_match->version()) + ": " + text);
}

void IslandSimulation::check() {
    const jz::IslandState& s = _match->state();
    // Shared by all seats, so one item id held by two players is found too.
    std::set<std::string> ids;
    for (int64_t seat = 0; seat < s.seat_count(); ++seat) {
        const json& p = s.player(seat);
        if (p["cash"].get<int64_t>() < 0) fault("negative cash of seat " + std::to_string(seat));
        if (p["inventory"].size() > 4) fault("more than four items");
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
    // A cell holds at most one roadblock, and a seat has at most one on the board.
    std::set<int64_t> cells, owners;
    for (const json& b : s.roadblocks) {
        if (!s.is_property(b["index"])) fault("roadblock off a property");
        if (!cells.insert(b["index"].get<int64_t>()).second) fault("two roadblocks on a cell");
        if (!owners.insert(b["owner"].get<int64_t>()).second) fault("two roadblocks of one owner");
    }
    const auto& events = _match->feed().events();
    if (events.size() > 64) fault("more than 64 events");
    int64_t previous = 0;
    for (const json& e : events) {
        const int64_t id = e["id"];
        if (id <= previous) fault("event ids not rising");
        previous = id;
        // Events stay in the feed over several changes. The id order is checked on the whole list
        // each time, but a payment just once, when it is new.
        if (id <= _last_event_id) continue;
        if (PAYMENTS.count(e["type"].get<std::string>())) {
            const int64_t amount = e["amount"], before = e["before"], after = e["after"], owed = e["owed"];
            // Paying 80 of 100 owed passes with before 80 and after 0: a payer may fall short, but
            // cannot pay more than owed.
            if (before - after != amount || amount > owed) fault("payment " + e.dump());
        }
    }
    if (!events.empty()) _last_event_id = events.back()["id"];
    const auto& lines = _match->feed().lines();
    if (lines.size() > 16) fault("more than 16 lines");
    // lines() and messages() run in parallel, so the same index gives the raw message behind a
    // blank line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].empty()) fault("blank line " + _match->feed().messages()[i].dump());
}

}  // namespace island_test
