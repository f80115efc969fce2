/*
 * Holds one match's view and when it arrived; adopting a different match id drops both, so a view
 * never outlives its match.
 */
#include "GameViews.h"

#include <algorithm>

#include "JsonRead.h"

namespace jz {

bool GameViews::holds(std::string_view game) const { return read_string(_view, "game") == game; }

bool GameViews::adopt(const std::string& id) {
    if (id == _match_id) return false;
    _match_id = id;
    clear_view();
    return true;
}

void GameViews::clear_view() {
    _view = json::object();
    _received_ms = 0;
}

void GameViews::reset() {
    clear_view();
    _match_id.clear();
}

GameViewRules::Taken GameViews::take(const GameViewRules& rules, const json& view, const std::string& local_id,
                                     int64_t now_ms) {
    // The rules get a copy to work on, with the milliseconds since the held view came; unless they
    // answer yes, the held view and its time stay untouched, so ageing goes on from the old one.
    json copy = view;
    const GameViewRules::Taken taken =
        rules.take(copy, _view, std::max<int64_t>(0, now_ms - _received_ms), _match_id, local_id);
    if (taken != GameViewRules::Taken::yes) return taken;
    _view = std::move(copy);
    _received_ms = now_ms;
    return taken;
}

json GameViews::view_now(const GameViewRules& rules, int64_t now_ms) const {
    if (!holds(rules.game())) return json::object();
    return rules.aged(_view, std::max<int64_t>(0, now_ms - _received_ms));
}

}  // namespace jz
