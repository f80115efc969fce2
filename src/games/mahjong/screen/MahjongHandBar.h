#pragma once
// The player's row at the foot of the table: the own melds, the concealed tiles with the drawn
// one set apart, the lifted tile's discard button, and the tiles flying in from the wall while
// the deal runs. Its widgets are the screen's children; a press goes back to the screen.
#include <QPointF>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace jz {

class HandTile;
class MahjongTableView;
class Pressable;

class MahjongHandBar {
public:
    using Press = std::function<void(const std::string& instance_id)>;

    // `on_tile`: a concealed tile was pressed; `on_discard`: the lifted tile's button.
    MahjongHandBar(MahjongTableView& screen, Press on_tile, Press on_discard);

    // Lays the row out again from the screen's view, lifted tile and layout.
    void build();
    // Moves the tiles still flying in from the wall.
    void update_deal_flight();
    void raise() const;

    std::vector<HandTile*> tiles() const;
    std::vector<HandTile*> meld_tiles() const;
    Pressable* discard_button() const { return _discard_button; }

private:
    struct DealTile {
        QPointer<HandTile> tile;
        QPointF rest;
        int step;
    };

    MahjongTableView& _screen;
    Press _on_tile, _on_discard;
    std::vector<QPointer<QWidget>> _hand, _melds;  // the hand includes the discard button
    Pressable* _discard_button = nullptr;
    std::vector<DealTile> _deal_tiles;
};

}  // namespace jz
