#pragma once
// A queue of timed steps stepped by its owner's frame update: no timers and no nested event loops,
// so an owner that goes away takes every pending step and callback with it. A step starts when it
// reaches the front, sees its progress (0..1) every step of time, and ends once its duration has
// passed; time left over in a frame flows on into the next step. Steps of no duration run at once.
#include <deque>
#include <functional>

namespace jz {

class AeroTimeline {
public:
    struct Step {
        double duration = 0;  // seconds
        std::function<void()> start;
        std::function<void(double fraction)> progress;
        std::function<void()> end;
    };

    void add(Step step) { _steps.push_back(Running{std::move(step), 0, false}); }
    void then(std::function<void()> action) { add({0, std::move(action), {}, {}}); }
    void wait(double seconds) { add({seconds, {}, {}, {}}); }
    // Moves time on by `dt` seconds (0 runs whatever needs no time).
    void advance(double dt);
    bool busy() const { return !_steps.empty(); }
    void clear() { _steps.clear(); }

private:
    struct Running {
        Step step;
        double elapsed = 0;
        bool started = false;
    };
    std::deque<Running> _steps;
    bool _advancing = false;
};

}  // namespace jz
