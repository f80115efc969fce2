#pragma once
// The "standard" variant: the classic game with seven pairs as a switch.
#include <nlohmann/json.hpp>

#include "ClassicRuleSet.h"

namespace jz {

class JorviZetRuleSet : public ClassicRuleSet {
public:
    // {"sevenPairs": bool}; off when missing or not a bool.
    explicit JorviZetRuleSet(const nlohmann::json& options = nlohmann::json::object());

    bool seven_pairs() const { return _seven_pairs; }

    std::string display_name() const override { return "酷噜派对麻将"; }
    ActionOptions check_discard_actions(const std::vector<int>& hand, const Melds& melds, int discarded_tile,
                                        bool is_next_seat) const override;
    // With seven pairs off, a seven-pairs hand wins only when it is also four sets and a pair.
    WinType check_win(const std::vector<int>& hand, const Melds& melds, int new_tile = -1) const override;
    nlohmann::json metadata() const override;

private:
    bool _seven_pairs = false;
};

}  // namespace jz
