#pragma once
// A busy six-seat view: every plot built, two roadblocks, the current seat on a plot so the link
// shows, one shield. Shared by the render test and the frame benchmark.
#include "ViewBuilder.h"

namespace island_test {

inline json mid_match_view() {
    ViewBuilder view(6);
    const int spots[6] = {7, 9, 20, 25, 33, 7};
    for (int seat = 0; seat < 6; ++seat) view.player(seat, "position", spots[seat]);
    view.player(2, "shield", 2);
    json out = view.set("roadblocks", {{{"index", 12}, {"owner", 1}}, {{"index", 30}, {"owner", 4}}}).build();
    for (size_t cell = 0; cell < out["board"].size(); ++cell)
        if (out["board"][cell]["kind"] == "property") {
            out["board"][cell]["owner"] = int(cell) % 6;
            out["board"][cell]["level"] = 1 + int(cell) % 3;
        }
    return out;
}

}  // namespace island_test
