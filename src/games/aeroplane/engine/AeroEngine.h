#pragma once
// What the room host reads of an aeroplane chess match beyond the common contract. Commands
// arrive through `command` with their message type ("AERO_ROLL", "AERO_MOVE", "AERO_RESTART").
#include <cstdint>
#include <string>

#include "MatchEngine.h"

namespace jz {

class AeroEngine : public MatchEngine {
public:
    using MatchEngine::MatchEngine;

    // The 24-hex-digit id given at setup.
    virtual const std::string& match_id() const = 0;
    // The current turn, from 1; AERO_END must name it.
    virtual int64_t turn_id() const = 0;
};

}  // namespace jz
