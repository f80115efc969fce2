#include "FrameClock.h"

#include <algorithm>

#include "FrameNode.h"
#include "SystemClock.h"

namespace jz {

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
    if (_in_frame) return;
    _in_frame = true;
    const int64_t now = now_ms();
    const size_t first = _first.size();
    const size_t normal = _nodes.size();
    for (size_t i = 0; i < first; ++i) {
        if (FrameNode* node = _first[i]) node->tick(now);
    }
    for (size_t i = 0; i < normal; ++i) {
        if (FrameNode* node = _nodes[i]) node->tick(now);
    }
    for (auto* lane : {&_first, &_nodes}) lane->erase(std::remove(lane->begin(), lane->end(), nullptr), lane->end());
    _in_frame = false;
}

void FrameClock::add(FrameNode* node, FrameLane lane) {
    if (!node) return;
    for (const auto* nodes : {&_first, &_nodes}) {
        if (std::find(nodes->begin(), nodes->end(), node) != nodes->end()) return;
    }
    (lane == FrameLane::First ? _first : _nodes).push_back(node);
}

void FrameClock::remove(FrameNode* node) {
    for (auto* nodes : {&_first, &_nodes}) {
        auto it = std::find(nodes->begin(), nodes->end(), node);
        if (it == nodes->end()) continue;
        // During a frame the slot is only emptied, so the loop's indices stay valid.
        if (_in_frame) *it = nullptr;
        else nodes->erase(it);
        return;
    }
}

size_t FrameClock::node_count() const {
    const auto live = [](FrameNode* n) { return n != nullptr; };
    return static_cast<size_t>(std::count_if(_first.begin(), _first.end(), live) +
                               std::count_if(_nodes.begin(), _nodes.end(), live));
}

}  // namespace jz
