#pragma once
// The game view of the local seat as the host last sent it, and the match it belongs to. Views
// are taken in version order and aged for the screens, so that timers count down between views.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class GameViews {
public:
    enum class Taken { yes, no, incompatible_rules };

    const json& view() const { return _view; }
    // The adopted island or aeroplane match id; empty for mahjong or no match.
    const std::string& match_id() const { return _match_id; }
    bool holds_island() const;
    bool holds_aero() const;

    // True when `id` differs from the adopted one; it is adopted and the held view dropped.
    bool adopt(const std::string& id);
    void clear_view();
    void reset();

    // Each true when the view was taken.
    bool take_mahjong(const json& view);
    Taken take_island(const json& view, int64_t now_ms);
    bool take_aero(const json& view, const std::string& local_id, int64_t now_ms);

    // The held view with its timers aged to `now_ms`, or {} when it is not of that game.
    json island_now(int64_t now_ms) const;
    json aero_now(int64_t now_ms) const;

    // Island rules versions this build plays.
    static bool playable_island_rules(const json& record);

private:
    json _view = json::object();
    std::string _match_id;
    int64_t _island_received_ms = 0;
    int64_t _aero_received_ms = 0;
};

}  // namespace jz
