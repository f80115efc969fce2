#pragma once
// How a member's device takes MJ_VIEW: no match id, never an older view of the same seat.
#include "GameViewRules.h"

namespace jz {

class MahjongViewRules final : public GameViewRules {
public:
    std::string_view game() const override;
    std::string_view view_type() const override;
    bool owns_match_command(std::string_view) const override { return false; }
    Taken take(json& view, const json& held, int64_t held_age_ms, const std::string& match_id,
               const std::string& local_id) const override;
};

}  // namespace jz
