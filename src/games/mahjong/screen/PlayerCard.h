#pragma once
// A seat's card on the mahjong screen: avatar with the dealer tag, the name, the seat wind with the
// score, and the AI or offline tag. The current seat's card wears a gold border.
#include <nlohmann/json.hpp>

#include "Panel.h"

namespace jz {

using json = nlohmann::json;

class PlayerCard : public Panel {
    Q_OBJECT
public:
    static constexpr int WIDTH = 128;
    static constexpr int AVATAR = 64;

    struct Seat {
        int local_seat = 0;
        json summary;  // {"kind", "memberId", "name", "avatar", "online"}
        json player;   // {"score", ...}
        json member;   // the room member of a human seat, {} when none
        int dealer = -1;
        bool setup = false;
        bool current = false;
    };
    static PlayerCard* make(const Seat& seat, QWidget* parent = nullptr);

    bool is_current() const { return _current; }

private:
    PlayerCard(const Seat& seat, QWidget* parent);
    bool _current;
};

}  // namespace jz
