/*
 * Drives the registered nodes from a repeating timer or from direct calls to `frame`. Nodes are
 * held as plain pointers, not owned, so each must be removed before it dies. `add` and `remove`
 * may be called from inside a tick: the list then only grows at the end or gets empty slots, which
 * are swept out after the loop.
 */
#include "FrameClock.h"

#include <algorithm>

#include "FrameNode.h"
#include "SystemClock.h"

namespace jz {

// `_own_clock` is declared before `_clock` in the class and so is built first; swapping them would
// make `_clock` read an unbuilt pointer.
FrameClock::FrameClock(QObject* parent)
    : QObject(parent), _own_clock(std::make_unique<SystemClock>()), _clock(_own_clock.get()) {
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.setInterval(FRAME_INTERVAL_MS);
    connect(&_timer, &QTimer::timeout, this, &FrameClock::frame);
}

FrameClock::FrameClock(const MonotonicClock& clock, QObject* parent) : QObject(parent), _clock(&clock) {
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.setInterval(FRAME_INTERVAL_MS);
    connect(&_timer, &QTimer::timeout, this, &FrameClock::frame);
}

FrameClock::~FrameClock() = default;

void FrameClock::start() { _timer.start(); }

void FrameClock::stop() { _timer.stop(); }

void FrameClock::frame() {
    // A tick that runs a nested event loop can let the timer fire again; that inner frame is
    // skipped.
    if (_in_frame) return;
    _in_frame = true;
    const int64_t now = now_ms();
    // The count is fixed up front and slots are read by index, because a node added during a tick
    // may reallocate the vector.
    const size_t count = _nodes.size();
    for (size_t i = 0; i < count; ++i) {
        if (FrameNode* node = _nodes[i]) node->tick(now);
    }
    _nodes.erase(std::remove(_nodes.begin(), _nodes.end(), nullptr), _nodes.end());
    _in_frame = false;
}

void FrameClock::add(FrameNode* node) {
    if (node && std::find(_nodes.begin(), _nodes.end(), node) == _nodes.end()) _nodes.push_back(node);
}

void FrameClock::remove(FrameNode* node) {
    auto it = std::find(_nodes.begin(), _nodes.end(), node);
    if (it == _nodes.end()) return;
    // During a frame the slot is only emptied, so the loop's indices stay valid.
    if (_in_frame) *it = nullptr;
    else _nodes.erase(it);
}

size_t FrameClock::node_count() const {
    return static_cast<size_t>(std::count_if(_nodes.begin(), _nodes.end(), [](FrameNode* n) { return n; }));
}

}  // namespace jz
