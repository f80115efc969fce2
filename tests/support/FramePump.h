#pragma once
// Drives Qt's event loop and the frame step by hand in tests, bounded in real time.
#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include "FrameClock.h"

namespace jz::test {

class FramePump {
public:
    explicit FramePump(FrameClock& frames) : _frames(frames) {}

    // Qt events, then one frame, again and again until `done` holds or `limit_ms` pass.
    bool until(const std::function<bool()>& done, int limit_ms = 5000) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > limit_ms) return false;
            step();
        }
        return true;
    }

    // Events and frames for `ms` of real time (to see that something does not happen).
    void for_ms(int ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) step();
    }

    // Qt events only, no frame: socket input piles up for the next frame.
    static void events_for(int ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) settle();
    }

    void step() {
        settle();
        _frames.frame();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    static void settle() {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FrameClock& _frames;
};

}  // namespace jz::test
