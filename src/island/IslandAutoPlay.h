#pragma once
// The engine's own play for a seat: AI seats, offline members and humans past their deadline.
// One action per call, through the engine's internal operations (never its guarded commands,
// so nothing reaches the request memo).
#include <cstdint>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;
class IslandMatch;
struct IslandState;

class IslandAutoPlay {
public:
    // Takes the current seat's next action; true when it acted.
    static bool act(IslandMatch& match, int64_t now_ms);
    // Rents of other seats' plots 2 to 12 cells ahead of `index`, weighted by the ways two dice make each distance.
    static int64_t ferry_risk(const IslandState& state, int64_t seat, int64_t index);

private:
    static bool serve(IslandMatch& match, int64_t now_ms);
    static bool redeem(IslandMatch& match, int64_t now_ms);
    static bool buy_item(IslandMatch& match, int64_t now_ms);
    static bool use_item(IslandMatch& match, int64_t now_ms);
    static bool fallback(IslandMatch& match, int64_t now_ms);
};

}  // namespace jz
