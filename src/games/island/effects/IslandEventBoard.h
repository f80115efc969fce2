#pragma once
// What the event effect asks of the 3D board: the time into the current move, the screen point
// above a cell, the ring at the event's place, and the pieces' reactions.
#include <QColor>
#include <QString>
#include <optional>

#include "IslandCardMotion.h"

namespace jz {

class IslandEventBoard {
public:
    virtual ~IslandEventBoard() = default;
    // Seconds into the move the board is playing.
    virtual double move_elapsed() const = 0;
    // The event anchor of a cell raised by 1.3, projected by the board's camera; none without a camera.
    virtual std::optional<IslandAnchor> project_event_anchor(int route_index) const = 0;
    virtual void mark_event_target(int route_index, QColor color, double pulse) = 0;
    virtual void hold_event_actor(int seat, int ms) = 0;
    virtual void react_to_event(int seat, const QString& reaction) = 0;
    virtual void clear_event_reactions() = 0;
};

}  // namespace jz
