#pragma once
// The mahjong screen's view of the table: a `MahjongView` turned so that local seat 0 is the
// view's own seat ("selfSeat"), 1 the next seat, 2 the opposite seat and 3 the previous seat.
// Views come from the network, so each is checked for the shape the screen indexes into first.
#include <string>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class SeatLocalView {
public:
    // Hand engine phases as the views carry them.
    static constexpr int INIT = 0, DRAWING = 1, DISCARDING = 2, RESPONDING = 3, GAME_OVER = 4;

    // True when the view has every field the screen reads in the kind it reads it: a setup form
    // with its seats, or a play form with four players, tile ids that are tiles, and seats 0..3.
    static bool well_formed(const json& view);
    // The play form turned to its own seat (the view must be well formed).
    static json localize(const json& view);
    // The setup form turned to its own seat, with empty players and no hand.
    static json localize_setup(const json& view);
    // The "name" of local seat `seat` in "seats", else its player's "nickname"; "" when neither.
    static std::string seat_name(const json& local_view, int seat);
    // Seat number `seat` seen from `self`; negative numbers (none, the claims window) stay.
    static int turn(int seat, int self);
    // The local seat's own offer: the first entry of "pending_actions", or an empty record.
    static const json& own_offer(const json& view);
};

}  // namespace jz
