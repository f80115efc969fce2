/*
 * Drives the frame clock through nodes that write "name@time" into a shared log, so one string
 * comparison checks both tick order and tick time. Most cases call the frame step by hand on a
 * manual clock, while one lets the event loop run the timer. The last case measures the system
 * clock against Qt's own timer.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "FrameNode.h"
#include "ManualClock.h"
#include "SystemClock.h"

namespace {

using jz::FrameClock;

// Holds the log by reference, so each test declares its log before the nodes and it is destroyed
// after them.
struct Recorder : jz::FrameNode {
    Recorder(FrameClock& clock, std::string name, std::vector<std::string>& log)
        : FrameNode(clock), name(std::move(name)), log(log) {}
    void tick(int64_t now) override {
        log.push_back(name + "@" + std::to_string(now));
        if (on_tick) on_tick();
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> on_tick;
};

}  // namespace

TEST(FrameClock, TicksNodesInRegistrationOrderWithTheClocksTime) {
    jz::ManualClock clock(5000);
    FrameClock frames(clock);
    std::vector<std::string> log;
    Recorder a(frames, "a", log), b(frames, "b", log), c(frames, "c", log);
    frames.frame();
    clock.advance(16);
    frames.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a@5000", "b@5000", "c@5000", "a@5016", "b@5016", "c@5016"}));
}

TEST(FrameClock, NodesAddedOrRemovedDuringAFrame) {
    jz::ManualClock clock(0);
    FrameClock frames(clock);
    std::vector<std::string> log;
    auto a = std::make_unique<Recorder>(frames, "a", log);
    auto b = std::make_unique<Recorder>(frames, "b", log);
    std::unique_ptr<Recorder> late;
    // a frees b and adds a new node: b gets no tick, the new node waits for the next frame.
    a->on_tick = [&] {
        if (b) b.reset();
        // The callback runs again in the second frame. Without this check it would replace the
        // waiting node, and "late@0" would not be logged there.
        if (!late) late = std::make_unique<Recorder>(frames, "late", log);
    };
    frames.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
    frames.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "a@0", "late@0"}));
    EXPECT_EQ(frames.node_count(), 2u);
}

TEST(FrameClock, NodeOutlivingItsClockIsSafe) {
    std::vector<std::string> log;
    auto frames = std::make_unique<FrameClock>();
    Recorder node(*frames, "n", log);
    // The node is still alive here, so its destructor runs at the closing brace with the clock
    // already gone; that is what this test exercises.
    frames.reset();
    SUCCEED();
}

TEST(FrameClock, TimerRunsFramesAboutSixtyTimesASecond) {
    FrameClock frames;
    std::vector<std::string> log;
    Recorder node(frames, "n", log);
    frames.start();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    frames.stop();
    // 300 ms at 16 ms per frame is about 18 frames; a loaded machine may lose some.
    EXPECT_GE(log.size(), 8u);
    // 300 / 16 is 18.75, so more than 20 ticks would mean frames coming too fast.
    EXPECT_LE(log.size(), 20u);
}

TEST(SystemClock, IsMonotonic) {
    jz::SystemClock clock;
    int64_t first = clock.now_ms();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20) {}
    EXPECT_GE(clock.now_ms() - first, 20);
}
