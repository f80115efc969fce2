#pragma once
// The dice effect's hold on the 3D board: its layer in the board's world, the pieces by seat and
// the camera's close-up.
#include "IslandDiceBoard.h"

namespace jz {

class IslandBoard;

class IslandBoardDice final : public IslandDiceBoard {
public:
    explicit IslandBoardDice(IslandBoard& board) : _board(board) {}

    SceneNode& dice_parent() override;
    IslandDicePiece piece(int seat) override;
    void begin_dice_shot(int seat) override;
    void set_dice_shot(const IslandDiceShot& shot) override;
    void end_dice_shot() override;

private:
    IslandBoard& _board;
};

}  // namespace jz
