/*
 * Starts a throwaway timer and returns its start moment, so no state is kept.
 */
#include "SystemClock.h"

#include <QElapsedTimer>

namespace jz {

int64_t SystemClock::now_ms() const {
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}

}  // namespace jz
