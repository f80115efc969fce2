#pragma once
// The developer autoplay of the local seat: the host confirms the setup, a seat without a figure
// asks for the lowest free one, and the seat's turns are played one action a second with reserves
// of its own (150 coins left after a purchase, 350 after an upgrade).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class IslandTableAutoplay {
public:
    static constexpr int64_t STEP_MS = 1000;
    static constexpr int64_t BUY_RESERVE = 150;
    static constexpr int64_t UPGRADE_RESERVE = 350;
    static constexpr int CHARACTERS = 6;

    struct Move {
        enum Kind { None, Begin, Character, Action } kind = None;
        int character = -1;
        std::string action;
        bool operator==(const Move&) const = default;
    };
    struct Situation {
        bool host = false;
        bool online = false;
        bool waiting = false;  // a turn action is in flight
    };

    // Every view taken holds the next action back for a step.
    void view_taken(int64_t now_ms) { _next_at = now_ms + STEP_MS; }
    // What to do this frame.
    Move next(const json& view, const Situation& situation, int64_t now_ms);

    // The lowest character nobody holds; -1 when all are taken.
    static int free_character(const json& view);
    // The turn action in "roll", "offer" and "end"; "" in any other phase.
    static std::string turn_action(const json& view);

private:
    int64_t _next_at = 0;
};

}  // namespace jz
