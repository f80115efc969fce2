#pragma once
// How a member's device takes ISLAND_VIEW: rules versions this build plays, the adopted match,
// version order, a move never lengthened by a repeated view; and how its timers age.
#include "GameViewRules.h"

namespace jz {

class IslandViewRules final : public GameViewRules {
public:
    std::string_view game() const override;
    std::string_view view_type() const override;
    bool owns_match_command(std::string_view type) const override;
    // The record's "islandRulesVersion" (none: 1) is one this build plays.
    bool playable(const json& room_record) const override;
    Taken take(json& view, const json& held, int64_t held_age_ms, const std::string& match_id,
               const std::string& local_id) const override;
    json aged(const json& view, int64_t age_ms) const override;
};

}  // namespace jz
