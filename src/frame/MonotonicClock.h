#pragma once
// A millisecond count that never goes backwards; the frame step reads its time from one.
#include <cstdint>

namespace jz {

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual int64_t now_ms() const = 0;
};

}  // namespace jz
