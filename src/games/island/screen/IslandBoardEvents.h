#pragma once
// The event effect's hold on the 3D board: the move's time, the point above a cell in the
// coordinates of the board stage's parent (the screen, where the effect lies), the ring and the
// pieces' reactions.
#include "IslandEventBoard.h"

namespace jz {

class IslandBoard;

class IslandBoardEvents final : public IslandEventBoard {
public:
    explicit IslandBoardEvents(IslandBoard& board) : _board(board) {}

    double move_elapsed() const override;
    std::optional<IslandAnchor> project_event_anchor(int route_index) const override;
    void mark_event_target(int route_index, QColor color, double pulse) override;
    void hold_event_actor(int seat, int ms) override;
    void react_to_event(int seat, const QString& reaction) override;
    void clear_event_reactions() override;

private:
    IslandBoard& _board;
};

}  // namespace jz
