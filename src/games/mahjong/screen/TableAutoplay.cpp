/*
 * Plays the local seat on a timer. view_taken() queues a due time for each view, tick() runs
 * step() for those that have come due, and step() reads the screen's state at that moment, not the
 * view that queued it. After a finished hand step() may set an end time, at which tick() stops for
 * good and ends the match.
 */
#include "TableAutoplay.h"

#include <QString>

#include "JsonRead.h"
#include "MahjongTableLink.h"
#include "MahjongTableView.h"
#include "SeatLocalView.h"

namespace jz {

TableAutoplay::TableAutoplay(MahjongTableView& screen, MahjongTableLink& link, FrameClock& clock,
                             bool return_after_over)
    : FrameNode(clock), _screen(screen), _link(link), _return_after_over(return_after_over) {}

void TableAutoplay::view_taken(const json& view) {
    _ai.wildcard = int(read_whole(read_record(view, "wildcard"), "tileId", -1, 999).value_or(-1));
    if (!_stopped) _steps.push_back(now_ms() + STEP_WAIT_MS);
}

void TableAutoplay::tick(int64_t now) {
    while (!_stopped && !_steps.empty() && _steps.front() <= now) {
        _steps.pop_front();
        step();
    }
    if (_stopped || _end_at == 0 || _end_at > now) return;
    // Set before the call, so the request goes out once even if it is refused; the refusal is
    // shown as a toast.
    _stopped = true;
    _steps.clear();
    const json result = _link.mj_end_game();
    if (!read_bool(result, "ok")) _screen.toast(QString::fromStdString(_link.error_text(read_string(result, "error"))));
}

void TableAutoplay::step() {
    const json& view = _screen.view();
    if (view.empty() || read_bool(view, "setup")) return;
    if (_screen.phase() == SeatLocalView::GAME_OVER) {
        // 0 means that no end is planned. Testing for it keeps further views of the finished hand
        // from pushing the end back.
        if (_return_after_over && _end_at == 0 && _link.is_host()) _end_at = now_ms() + END_WAIT_MS;
        return;
    }
    if (_screen.dealing()) return;
    const json hand = read_list(view, "hand");
    std::vector<int> tiles;
    // Unreadable tiles become -1 and aren't skipped, so that an index into `tiles` also fits
    // `hand` when the discard's id is looked up.
    for (const json& entry : hand) tiles.push_back(int(read_whole(entry, "tile", -1, 999).value_or(-1)));
    const json& offer = _screen.own_offer();
    // Only while the buttons would be there to press: nothing twice for one decision.
    const bool may_answer = _screen.actions_allowed();
    // An offer outside the own turn is answered even with a pass. On the own turn a pass isn't
    // sent; the step goes on to a discard.
    if (!offer.empty() && !read_bool(offer, "self_turn") && !read_bool(view, "decided")) {
        if (!may_answer) return;
        const AIDecision decision = _ai.decide(offer, tiles);
        _screen.send_action(decision.action, decision.choice);
        return;
    }
    if (!_screen.can_discard()) return;
    if (!offer.empty() && may_answer) {
        const AIDecision decision = _ai.decide(offer, tiles);
        if (decision.action != "pass") {
            _screen.send_action(decision.action, decision.choice);
            return;
        }
    }
    const int index = tiles.empty() ? -1 : _ai.choose_discard(tiles);
    if (index >= 0 && size_t(index) < hand.size()) _screen.discard(read_string(hand[size_t(index)], "id"));
}

}  // namespace jz
