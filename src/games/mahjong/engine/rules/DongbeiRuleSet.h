#pragma once
// The north-eastern variant: a win needs an open door, all three numbered suits, a terminal or
// honour and a triplet; no seven pairs or thirteen orphans. With "hun" a wildcard is turned up
// from the dead wall at every hand. Every fan doubles the points.
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "WildcardRuleSet.h"

namespace jz {

class DongbeiRuleSet : public WildcardRuleSet {
public:
    static constexpr const char* DONGBEI_ID = "dongbei";
    static constexpr int DONGBEI_VERSION = 2;
    static constexpr std::array<const char*, 4> OPEN_MELDS{"chi", "peng", "gang", "jia_gang"};
    static constexpr std::array<const char*, 4> TRIPLET_MELDS{"peng", "gang", "an_gang", "jia_gang"};
    static constexpr std::array<int, 4> WINDS{310, 311, 312, 313};
    static constexpr std::array<int, 3> DRAGONS{314, 315, 316};
    static constexpr int MAX_POINTS = 32000;

    // {"hun": bool}; no wildcard when missing or not a bool.
    explicit DongbeiRuleSet(const nlohmann::json& options = nlohmann::json::object());

    bool use_wildcard() const { return _use_wildcard; }

    std::string rule_id() const override { return DONGBEI_ID; }
    int rule_version() const override { return DONGBEI_VERSION; }
    std::string display_name() const override { return "东北麻将"; }
    // The indicator is the first tile of the dead wall, so it is never drawn.
    void on_hand_started(const TileDeck& deck) override;
    WinType check_win(const std::vector<int>& hand, const Melds& melds, int new_tile = -1) const override;
    ScoreResult calculate_score(const std::vector<int>& hand, const Melds& melds, int win_type, bool is_dealer,
                                bool is_self_draw, const WinContext& context) const override;
    nlohmann::json metadata() const override;

    // Numbered tiles step 9 -> 1 in their suit; winds and dragons each form their own cycle.
    static int next_tile(int tile_id);
    // 1000 doubled with every fan after the first, at most MAX_POINTS.
    static int base_points_for(int fan);

private:
    bool _use_wildcard = false;
};

}  // namespace jz
