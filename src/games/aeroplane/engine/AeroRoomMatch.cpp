#include "AeroRoomMatch.h"

#include "JsonRead.h"
#include "AeroViewCheck.h"

namespace jz {

namespace {

// The board's animation times of each part of a move.
constexpr int64_t BASE_MS = 240;
constexpr int64_t LAUNCH_MS = 720;
constexpr int64_t FLIGHT_MS = 950;
constexpr int64_t JUMP_MS = 500;
constexpr int64_t STEP_MS = 140;
constexpr int64_t CAPTURE_MS = 650;
constexpr int64_t FINISH_MS = 500;

}  // namespace

bool AeroRoomMatch::integer(const json& value, int64_t low, int64_t high) { return jz::integer(value, low, high); }

bool AeroRoomMatch::valid_pieces(const json& value) { return valid_aero_pieces(value); }

bool AeroRoomMatch::valid_view(const json& view) { return valid_aero_view(view); }

int64_t AeroRoomMatch::movement_ms(const AeroPlan& plan) {
    if (plan.empty()) return 0;
    int64_t total = BASE_MS;
    int previous = plan.from;
    for (uint8_t i = 0; i < plan.route_size; ++i) {
        const int at = plan.route[i];
        if (previous < 0) total += LAUNCH_MS;
        else if (at == previous + 12) total += FLIGHT_MS;
        else if (at == previous + 4) total += JUMP_MS;
        else total += STEP_MS;  // one step, forwards or bouncing back
        previous = at;
    }
    total += CAPTURE_MS * plan.capture_count;
    if (plan.has(AeroPlan::Event::Finish)) total += FINISH_MS;
    return total;
}

}  // namespace jz
