#pragma once
// Something that needs time: the frame clock calls its tick once per frame while it lives.
#include <cstdint>

#include <QPointer>

namespace jz {

class FrameClock;

class FrameNode {
public:
    explicit FrameNode(FrameClock& clock);
    virtual ~FrameNode();
    FrameNode(const FrameNode&) = delete;
    FrameNode& operator=(const FrameNode&) = delete;

    virtual void tick(int64_t now_ms) = 0;

protected:
    // The clock's time; 0 once the clock is gone.
    int64_t now_ms() const;
    // No tick after this call (a node that is about to free itself).
    void stop_ticking();

private:
    QPointer<FrameClock> _clock;
};

}  // namespace jz
