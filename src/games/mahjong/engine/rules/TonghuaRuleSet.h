#pragma once
// "通化麻将": the classic game with a wildcard at every hand, shown by an indicator tile that
// stays in the live wall. Hands win in all three classic shapes, the wildcard standing for any
// tile; scoring counts wildcards at face value.
#include <nlohmann/json.hpp>

#include "WildcardRuleSet.h"

namespace jz {

class TonghuaRuleSet : public WildcardRuleSet {
public:
    static constexpr const char* TONGHUA_ID = "tonghua";
    static constexpr int TONGHUA_VERSION = 1;

    // Options are accepted and ignored.
    explicit TonghuaRuleSet(const nlohmann::json& = nlohmann::json::object()) {}

    std::string rule_id() const override { return TONGHUA_ID; }
    int rule_version() const override { return TONGHUA_VERSION; }
    std::string display_name() const override { return "通化麻将"; }
    void on_hand_started(const TileDeck& deck) override;
    WinType check_win(const std::vector<int>& hand, const Melds& melds, int new_tile = -1) const override;

    // Numbered tiles step 9 -> 1 in their suit; the seven honours form one cycle East .. white.
    static int next_tile_in_sequence(int tile_id);
};

}  // namespace jz
