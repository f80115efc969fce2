#pragma once
// The game view of the local seat as the host last sent it, and the match it belongs to. Views
// are taken in version order, by the rules of their game, and aged for the screens, so that
// timers count down between views.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "GameViewRules.h"

namespace jz {

using json = nlohmann::json;

class GameViews {
public:
    const json& view() const { return _view; }
    // The adopted match id; empty for matches without one or no match.
    const std::string& match_id() const { return _match_id; }
    // Whether the held view is of `game`.
    bool holds(std::string_view game) const;

    // True when `id` differs from the adopted one; it is adopted and the held view dropped.
    bool adopt(const std::string& id);
    void clear_view();
    void reset();

    // Whether `view` was taken by `rules`.
    GameViewRules::Taken take(const GameViewRules& rules, const json& view, const std::string& local_id,
                              int64_t now_ms);
    // The held view with its timers aged to `now_ms`, or {} when it is not of that game.
    json view_now(const GameViewRules& rules, int64_t now_ms) const;

private:
    json _view = json::object();
    std::string _match_id;
    int64_t _received_ms = 0;
};

}  // namespace jz
