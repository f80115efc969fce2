#pragma once
// Creates rule sets by id and version; the default is the classic rule set.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "MahjongRuleSet.h"

namespace jz {

class MahjongRuleRegistry {
public:
    static constexpr const char* DEFAULT_RULE_ID = "classic";
    static constexpr int DEFAULT_RULE_VERSION = 1;

    // "classic" and "tonghua" at the version they declare; none for anything else.
    static std::shared_ptr<MahjongRuleSet> create(const std::string& rule_id = DEFAULT_RULE_ID,
                                                  int rule_version = DEFAULT_RULE_VERSION,
                                                  const nlohmann::json& options = nlohmann::json::object());
};

}  // namespace jz
