#pragma once
// The frame step: about 60 times a second every registered node gets tick(now_ms), in the
// order the nodes registered. Socket input waits in Qt's queues until its node's tick.
#include <cstdint>
#include <memory>
#include <vector>

#include <QObject>
#include <QTimer>

#include "MonotonicClock.h"

namespace jz {

class FrameNode;

class FrameClock : public QObject {
    Q_OBJECT
public:
    static constexpr int FRAME_INTERVAL_MS = 16;

    // Reads time from the system's monotonic clock.
    explicit FrameClock(QObject* parent = nullptr);
    // Reads time from `clock`, which must outlive this object.
    explicit FrameClock(const MonotonicClock& clock, QObject* parent = nullptr);
    ~FrameClock() override;

    int64_t now_ms() const { return _clock->now_ms(); }
    // The time source itself, for parts that read the time between frames.
    const MonotonicClock& clock() const { return *_clock; }
    // Runs the frame timer; without it frames happen only through `frame`.
    void start();
    void stop();
    // One frame now. Nodes added during a frame get their first tick in the next one;
    // a node removed during a frame gets no further tick.
    void frame();

    void add(FrameNode* node);
    void remove(FrameNode* node);
    size_t node_count() const;

private:
    std::unique_ptr<MonotonicClock> _own_clock;
    const MonotonicClock* _clock;
    QTimer _timer;
    std::vector<FrameNode*> _nodes;
    bool _in_frame = false;
};

}  // namespace jz
