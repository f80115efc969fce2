/*
 * Passes the event effect's calls on to the 3D board and turns Qt colours, strings and numbers
 * into the board's own types. One call does more: it projects a route cell to a point in the
 * coordinates of the widget around the board's stage. The adapter stores a reference to the board
 * and nothing else, so the board has to outlive it.
 */
#include "IslandBoardEvents.h"

#include "BoardViewport.h"
#include "IslandBoard.h"

namespace jz {

double IslandBoardEvents::move_elapsed() const { return _board.move_elapsed(); }

std::optional<IslandAnchor> IslandBoardEvents::project_event_anchor(int route_index) const {
    // Projection needs the viewport, its stage and a layout; while one is absent the caller gets
    // no anchor.
    if (!_board.viewport() || !_board.viewport()->stage() || !_board.layout()) return std::nullopt;
    const Vec3 anchor = _board.event_anchor(route_index) + Vec3{0, 1.3f, 0};
    const auto at = _board.camera().project(anchor);
    QPointF point(at[0], at[1]);
    // mapTo needs an ancestor as its target, which the grandparent is; without one the point stays
    // in the board's own coordinates.
    if (QWidget* space = _board.parentWidget() ? _board.parentWidget()->parentWidget() : nullptr)
        point = _board.mapTo(space, point);
    return IslandAnchor{point, _board.camera().is_behind(anchor)};
}

void IslandBoardEvents::mark_event_target(int route_index, QColor color, double pulse) {
    // Alpha is fixed at 1, so any transparency in the colour is dropped.
    _board.mark_event_target(route_index, Rgba{float(color.redF()), float(color.greenF()), float(color.blueF()), 1.0f},
                             float(pulse));
}

// The board holds a bankrupt actor for its own fixed time.
void IslandBoardEvents::hold_event_actor(int seat, int) { _board.hold_event_actor(seat); }

void IslandBoardEvents::react_to_event(int seat, const QString& reaction) {
    _board.react_to_event(seat, reaction.toStdString());
}

void IslandBoardEvents::clear_event_reactions() { _board.clear_event_reactions(); }

}  // namespace jz
