#pragma once
// Plays the device's own mahjong seat with the built-in AI, one answer per decision, so a
// match between devices runs to its end without anyone at the screens.
#include <cstdint>

#include "JorviZetApp.h"
#include "JorviZetAppLink.h"
#include "JorviZetAI.h"

namespace jz::lan {

class MahjongAutoSeat {
public:
    explicit MahjongAutoSeat(JorviZetApp& app) : _link(app) {}

    // A new view of the local seat arrived; answers it when it is this seat's turn.
    void view_changed(const json& view);
    // The match has reached its end (the hand engine's last phase).
    bool over() const { return _over; }

private:
    JorviZetAppLink _link;
    JorviZetAI _ai;
    int64_t _answered = -1;  // the decision already answered
    bool _over = false;
};

}  // namespace jz::lan
