#pragma once
// The host's authoritative aeroplane chess match of a room, and the checks every receiver of its
// views applies.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "AeroPlan.h"

namespace jz {

using json = nlohmann::json;

class AeroRoomMatch {
public:
    // A number (whole or real) that is finite, has no fraction and lies in low..high.
    static bool integer(const json& value, int64_t low, int64_t high);
    // Four teams of four positions, each -1..57.
    static bool valid_pieces(const json& value);
    // Whether a record is a well-formed `AeroView`.
    static bool valid_view(const json& view);
    // How long showing the move takes, in ms; the "moving" phase lasts this long.
    static int64_t movement_ms(const AeroPlan& plan);
};

}  // namespace jz
