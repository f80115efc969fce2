/*
 * Turns a rule id and version into a newly created rule set; both must match exactly, and any
 * other combination gives a null pointer that the caller has to test for.
 */
#include "MahjongRuleRegistry.h"

#include "ClassicRuleSet.h"
#include "TonghuaRuleSet.h"

namespace jz {

std::shared_ptr<MahjongRuleSet> MahjongRuleRegistry::create(const std::string& rule_id, int rule_version,
                                                            const nlohmann::json& options) {
    if (rule_id == ClassicRuleSet::ID && rule_version == ClassicRuleSet::VERSION)
        return std::make_shared<ClassicRuleSet>();
    if (rule_id == TonghuaRuleSet::TONGHUA_ID && rule_version == TonghuaRuleSet::TONGHUA_VERSION)
        return std::make_shared<TonghuaRuleSet>(options);
    return nullptr;
}

}  // namespace jz
