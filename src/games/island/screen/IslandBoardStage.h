#pragma once
// The 3D island board as the screen's board: views go to it through its shape check, its taps
// come back as the screen's plot and facility taps.
#include <memory>

#include "IslandBoardDice.h"
#include "IslandBoardEvents.h"
#include "IslandBoardSurface.h"

namespace jz {

class FrameClock;
class IslandBoard;

class IslandBoardStage final : public IslandBoardSurface {
    Q_OBJECT
public:
    explicit IslandBoardStage(FrameClock& clock, QWidget* parent = nullptr);

    void consume_view(const nlohmann::json& view) override;
    void set_selected(int index) override;
    void show_item_targets(const nlohmann::json& indices) override;
    void suspend_construction() override;
    void set_reduced_motion(bool on) override;
    IslandDiceBoard* dice_board() override { return &_dice; }
    IslandEventBoard* event_board() override { return &_events; }
    IslandBoard* board() const { return _board; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    IslandBoard* _board;
    IslandBoardDice _dice;
    IslandBoardEvents _events;
};

}  // namespace jz
