#pragma once
// What the dice effect needs of the island board: where its dice layer goes, the pieces by seat,
// and the camera's close-up of a throw.
#include "IslandDiceMotion.h"
#include "SceneNode.h"

namespace jz {

class IslandCharacter;

struct IslandDicePiece {
    IslandCharacter* figure = nullptr;
    SceneNode* node = nullptr;     // the piece's node on the board, for its place and turn
};

class IslandDiceBoard {
public:
    virtual ~IslandDiceBoard() = default;
    virtual SceneNode& dice_parent() = 0;
    // No figure when the seat has no visible piece.
    virtual IslandDicePiece piece(int seat) = 0;
    virtual void begin_dice_shot(int seat) = 0;
    virtual void set_dice_shot(const IslandDiceShot& shot) = 0;
    virtual void end_dice_shot() = 0;
};

}  // namespace jz
