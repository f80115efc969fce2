/*
 * Plays queued steps in order, spending the time given on the front one and carrying what is left
 * into the next.
 */
#include "AeroTimeline.h"

namespace jz {

void AeroTimeline::advance(double dt) {
    // A step's callback may add steps or advance again; the outer call carries on with them.
    if (_advancing) return;
    _advancing = true;
    double left = dt;
    while (!_steps.empty()) {
        if (!_steps.front().started) {
            _steps.front().started = true;
            if (auto start = _steps.front().step.start) start();
            if (_steps.empty()) break;
        }
        Running& running = _steps.front();
        const double need = running.step.duration - running.elapsed;
        if (left < need) {
            running.elapsed += left;
            if (running.step.progress) running.step.progress(running.elapsed / running.step.duration);
            break;
        }
        // With steps of 0.2 and 0.3 and a dt of 0.25, the second gets 0.05 in the same call.
        left -= need;
        // Taken out before the pop destroys the step, so the callbacks can change the queue.
        auto progress = running.step.progress;
        auto end = std::move(running.step.end);
        _steps.pop_front();
        if (progress) progress(1.0);
        if (end) end();
    }
    _advancing = false;
}

}  // namespace jz
