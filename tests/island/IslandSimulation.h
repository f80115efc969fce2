#pragma once
// Plays a seeded island match under `advance` alone, in fixed virtual frames, and checks the
// match's invariants after every change. The tests, the benchmark and the fuzz target share it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "island/IslandMatch.h"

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
    };

    explicit IslandSimulation(Setup setup);
    // Frames until "finished", the round cap or the virtual time cap; true when it finished.
    bool run(int64_t max_rounds = 1000, int64_t max_ms = 500LL * 60 * 60 * 1000);

    jz::IslandMatch& match() { return *_match; }
    const std::vector<std::string>& faults() const { return _faults; }
    int64_t frames() const { return _frames; }
    int64_t changes() const { return _changes; }
    int64_t now() const { return _now; }

private:
    void check();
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
};

}  // namespace island_test
