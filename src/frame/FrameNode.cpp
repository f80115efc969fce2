/*
 * Ties registration to lifetime: construction adds the node, destruction removes it, and the
 * QPointer covers a clock destroyed first.
 */
#include "FrameNode.h"

#include "FrameClock.h"

namespace jz {

FrameNode::FrameNode(FrameClock& clock) : _clock(&clock) { clock.add(this); }

FrameNode::~FrameNode() { stop_ticking(); }

int64_t FrameNode::now_ms() const { return _clock ? _clock->now_ms() : 0; }

void FrameNode::stop_ticking() {
    if (_clock) _clock->remove(this);
    _clock = nullptr;
}

}  // namespace jz
