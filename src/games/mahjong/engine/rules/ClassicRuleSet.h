#pragma once
// The classic game: the base rules plus the nine-terminals, four-winds and four-kongs draws.
#include "MahjongRuleSet.h"

namespace jz {

class ClassicRuleSet : public MahjongRuleSet {
public:
    static constexpr const char* ID = "classic";
    static constexpr int VERSION = 1;

    std::string rule_id() const override { return ID; }
    int rule_version() const override { return VERSION; }
    std::string display_name() const override { return "经典麻将"; }
    bool allows_nine_terminals_draw() const override { return true; }
    bool allows_four_winds_draw() const override { return true; }
    bool allows_four_kongs_draw() const override { return true; }
};

}  // namespace jz
