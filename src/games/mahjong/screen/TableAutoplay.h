#pragma once
// The developer switch "--autoplay": the AI plays the local seat through the screen, sending what
// a press or a tap would, 0.6 s after each play view; with "--return_after_over" the host ends
// the match 1.5 s after a hand is over.
#include <cstdint>
#include <deque>

#include <nlohmann/json.hpp>

#include "FrameNode.h"
#include "JorviZetAI.h"

namespace jz {

class MahjongTableLink;
class MahjongTableView;

class TableAutoplay final : public FrameNode {
public:
    static constexpr int64_t STEP_WAIT_MS = 600;
    static constexpr int64_t END_WAIT_MS = 1500;

    TableAutoplay(MahjongTableView& screen, MahjongTableLink& link, FrameClock& clock, bool return_after_over);

    // A play view was taken: one step looks at the screen 0.6 s later.
    void view_taken(const nlohmann::json& view);
    void tick(int64_t now_ms) override;

    const JorviZetAI& ai() const { return _ai; }

private:
    void step();

    MahjongTableView& _screen;
    MahjongTableLink& _link;
    bool _return_after_over;
    JorviZetAI _ai;
    std::deque<int64_t> _steps;  // due times, oldest first
    int64_t _end_at = 0;
    bool _stopped = false;
};

}  // namespace jz
