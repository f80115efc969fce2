#pragma once
// What the room host reads of a mahjong match beyond the common contract. Commands arrive
// through `command` with their message type ("MJ_DISCARD", "MJ_BEGIN", ...) after the host's
// own checks.
#include <cstdint>

#include "MatchEngine.h"

namespace jz {

class MahjongEngine : public MatchEngine {
public:
    // The `MahjongOptions` in force; the room keeps them once a deal has begun.
    virtual json options() const = 0;
};

}  // namespace jz
