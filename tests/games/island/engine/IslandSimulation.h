#pragma once
// Plays a seeded island match under `advance` alone, in fixed virtual frames, and checks the
// match's invariants after every change. The tests, the benchmark and the fuzz target share it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRandom.h"
#include "IslandMatch.h"

namespace island_test {

using json = nlohmann::json;

class IslandSimulation {
public:
    struct Setup {
        int ais = 6;
        int offline_humans = 0;
        json options;  // an `IslandMatchOptions` record, through `configure`
        uint64_t seed = 1;
        int64_t frame_ms = 50;
        bool check = true;  // invariants after every change (off for the benchmark)
        // Online humans ("m0", ... before the offline ones) that send seeded market commands,
        // sound and unsound, while the engine plays their turns at the deadlines.
        int traders = 0;
    };

    explicit IslandSimulation(Setup setup);
    // Frames until "finished", the round cap or the virtual time cap; true when it finished.
    bool run(int64_t max_rounds = 1000, int64_t max_ms = 500LL * 60 * 60 * 1000);

    // The broken invariants of `match`; payments are checked once, in events newer than
    // `seen_event`, which moves on to the newest.
    static std::vector<std::string> invariant_faults(const jz::IslandMatch& match, int64_t& seen_event);

    jz::IslandMatch& match() { return *_match; }
    const std::vector<std::string>& faults() const { return _faults; }
    int64_t frames() const { return _frames; }
    int64_t changes() const { return _changes; }
    int64_t now() const { return _now; }
    int64_t auctions() const { return _auctions; }
    int64_t auction_sales() const { return _auction_sales; }
    int64_t trades() const { return _trades; }
    int64_t accepted_trades() const { return _accepted_trades; }

private:
    void check();
    void check_market();
    // One command of a trader, from the current state; a refusal must change nothing.
    void trade_step();
    json market_command(const std::string& type, int seat, json payload);
    void fault(std::string text);

    Setup _setup;
    std::unique_ptr<jz::IslandMatch> _match;
    std::vector<std::string> _faults;
    int64_t _now = 1000;
    int64_t _frames = 0;
    int64_t _changes = 0;
    int64_t _last_version = 0;
    int64_t _last_change_ms = 0;
    int64_t _last_event_id = 0;
    std::string _last_phase;
    int64_t _auctions = 0, _auction_sales = 0, _trades = 0, _accepted_trades = 0;
    jz::GameRandom _traders_rng;
    int64_t _requests = 0;
};

}  // namespace island_test
