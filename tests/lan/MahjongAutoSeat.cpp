/*
 * Turns each new view into at most one answer sent through _link. The view is localized first, so
 * this seat is seat 0 in everything below. The end of the match and a decision already answered
 * are ruled out before the AI is asked, and an offer is weighed before a discard.
 */
#include "MahjongAutoSeat.h"

#include <vector>

#include "JsonRead.h"
#include "SeatLocalView.h"

namespace jz::lan {

void MahjongAutoSeat::view_changed(const json& raw) {
    if (!SeatLocalView::well_formed(raw) || read_bool(raw, "setup")) return;
    const json view = SeatLocalView::localize(raw);
    const int phase = int(read_whole(view, "phase", -1, 9).value_or(-1));
    if (phase == SeatLocalView::GAME_OVER) {
        _over = true;
        return;
    }
    const int64_t decision = read_whole(view, "decisionId", INT64_MIN, INT64_MAX).value_or(-1);
    if (decision == _answered || read_bool(view, "decided")) return;
    _ai.wildcard = int(read_whole(read_record(view, "wildcard"), "tileId", -1, 999).value_or(-1));
    const json hand = read_list(view, "hand");
    std::vector<int> tiles;
    for (const json& entry : hand) tiles.push_back(int(read_whole(entry, "tile", -1, 999).value_or(-1)));
    const json& offer = SeatLocalView::own_offer(view);
    const bool own_turn = int(read_whole(view, "current_seat", -2, 3).value_or(-1)) == 0;
    const bool may_discard =
        own_turn && (phase == SeatLocalView::DISCARDING ||
                     (phase == SeatLocalView::RESPONDING && read_bool(offer, "self_turn")));
    if (!offer.empty()) {
        const AIDecision choice = _ai.decide(offer, tiles);
        // On its own turn a pass is not sent but falls through to the discard below; otherwise the
        // pass is itself the answer.
        if (!read_bool(offer, "self_turn") || choice.action != "pass") {
            // Set before the call, so a view that arrives during it with the same decision is not
            // answered twice.
            _answered = decision;
            _link.mj_action(choice.action, choice.choice);
            return;
        }
    }
    if (!may_discard) return;
    const int index = tiles.empty() ? -1 : _ai.choose_discard(tiles);
    if (index < 0 || size_t(index) >= hand.size()) return;
    _answered = decision;
    _link.mj_discard(read_string(hand[size_t(index)], "id"));
}

}  // namespace jz::lan
