#pragma once
// A clock that moves only when told to, so tests decide exactly when deadlines pass.
#include "MonotonicClock.h"

namespace jz {

class ManualClock final : public MonotonicClock {
public:
    explicit ManualClock(int64_t start_ms = 100000) : _now(start_ms) {}
    int64_t now_ms() const override { return _now; }
    void advance(int64_t ms) { _now += ms; }

private:
    int64_t _now;
};

}  // namespace jz
