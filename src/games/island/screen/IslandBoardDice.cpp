/*
 * Forwards the dice effect's requests to the board, which holds all the state.
 */
#include "IslandBoardDice.h"

#include "IslandBoard.h"

namespace jz {

SceneNode& IslandBoardDice::dice_parent() { return _board.world(); }

// A seat outside the list gives an empty piece. The pointers are borrowed from the board's piece,
// which keeps its figure.
IslandDicePiece IslandBoardDice::piece(int seat) {
    IslandBoardPieces& pieces = _board.characters();
    if (seat < 0 || seat >= pieces.size()) return {};
    BoardPiece& piece = pieces.piece(seat);
    return {piece.figure.get(), piece.node};
}

void IslandBoardDice::begin_dice_shot(int seat) { _board.begin_dice_shot(seat); }

void IslandBoardDice::set_dice_shot(const IslandDiceShot& shot) {
    _board.set_dice_shot(shot.weight, shot.target, shot.frame_size, shot.yaw);
}

void IslandBoardDice::end_dice_shot() { _board.end_dice_shot(); }

}  // namespace jz
