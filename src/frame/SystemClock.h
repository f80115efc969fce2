#pragma once
// The operating system's monotonic clock (milliseconds since an arbitrary fixed point).
#include "MonotonicClock.h"

namespace jz {

class SystemClock final : public MonotonicClock {
public:
    int64_t now_ms() const override;
};

}  // namespace jz
