/*
 * Holds the variant and option tables and turns loosely shaped option records into complete ones.
 * normalize lays recognised values over defaults, option_visible judges a row against the choices
 * made so far, and create_rules builds a rule set from the result. The first variant row is also
 * the fallback, so its place in the table matters.
 */
#include "MahjongVariants.h"

#include <algorithm>
#include <cmath>

#include "JsonRead.h"
#include "DongbeiRuleSet.h"
#include "JorviZetRuleSet.h"

namespace jz {

const std::vector<MahjongVariant> MahjongVariants::VARIANTS{
    {"standard", "标准麻将", "四组面子 + 一对即可胡，可吃碰杠，七对可选",
     {"136 张牌，每人 13 张，庄家 14 张", "胡牌：四组面子 + 一对", "响应优先级：胡 > 杠/碰 > 吃，只能吃上家"}},
    {"dongbei", "东北麻将", "须开门、三色全、有幺九、有刻子才能胡",
     {"胡牌须先开门：吃、碰或明杠过（暗杠不算）", "三色全：万、筒、条都要有", "有幺九（1、9 或字牌）且有刻子或杠",
      "不能七对；飘（碰碰胡）、杠、自摸加番",
      "混子（可选）：发牌后翻一张牌，它的下一张是混子，可当任意牌；不能吃碰杠，胡牌时没用混子加 1 番"}},
};

const std::vector<MahjongOption> MahjongVariants::OPTIONS{
    {"timer", "toggle", "出牌倒计时", "关闭后真人出牌和选择不限时（掉线玩家仍自动出牌）", true, {}, {}, ""},
    {"turnSeconds", "choice", "出牌时限", "", 20, {{15, "15 秒"}, {20, "20 秒"}, {30, "30 秒"}}, {}, "timer"},
    {"sevenPairs", "toggle", "七对胡牌", "七个对子也算胡牌", false, {}, {"standard"}, ""},
    {"hun", "toggle", "带混子", "翻牌的下一张为混子（万能牌），显示在左上角", true, {}, {"dongbei"}, ""},
};

// The reference points into the static table, so it stays valid after the call.
const MahjongVariant& MahjongVariants::variant(std::string_view id) {
    auto it = std::find_if(VARIANTS.begin(), VARIANTS.end(), [id](const MahjongVariant& v) { return v.id == id; });
    return it == VARIANTS.end() ? VARIANTS.front() : *it;
}

json MahjongVariants::defaults() {
    json options{{"variant", VARIANTS.front().id}};
    for (const MahjongOption& option : OPTIONS) options[option.key] = option.default_value;
    return options;
}

bool MahjongVariants::option_visible(const MahjongOption& option, const json& options) {
    if (!option.variants.empty()) {
        std::string current = read_string(options, "variant", VARIANTS.front().id);
        // "hun" lists only "dongbei", so its row is hidden while "standard" is chosen.
        if (std::find(option.variants.begin(), option.variants.end(), current) == option.variants.end()) return false;
    }
    // "turnSeconds" names "timer" here, so its row goes away when the countdown is switched off.
    return option.requires_toggle.empty() || read_bool(options, option.requires_toggle, false);
}

namespace {

// The choice whose value is the whole part of `value` (20.7 counts as 20).
const MahjongChoice* matching_choice(const MahjongOption& option, const json& value) {
    if (!value.is_number()) return nullptr;
    double whole = std::trunc(value.get<double>());
    // Both sides are compared as double, so a number too large for int matches no choice and is
    // never narrowed.
    auto it = std::find_if(option.choices.begin(), option.choices.end(),
                           [whole](const MahjongChoice& c) { return double(c.value) == whole; });
    return it == option.choices.end() ? nullptr : &*it;
}

}  // namespace

// Only the variant and the keys in OPTIONS are read, so unknown keys are dropped. A value of the
// wrong type, or a choice that is not listed, leaves the default: "turnSeconds" 25 ends as 20.
json MahjongVariants::normalize(const json& raw) {
    json options = defaults();
    std::string id = read_string(raw, "variant");
    auto known = [&id](const MahjongVariant& v) { return v.id == id; };
    if (std::any_of(VARIANTS.begin(), VARIANTS.end(), known)) options["variant"] = id;
    for (const MahjongOption& option : OPTIONS) {
        const json* value = field(raw, option.key);
        if (!value) continue;
        if (option.type == "toggle" && value->is_boolean()) {
            options[option.key] = *value;
        } else if (option.type == "choice") {
            // Stores the table's integer, not the received number, so 15.9 becomes 15.
            if (const MahjongChoice* choice = matching_choice(option, *value)) options[option.key] = choice->value;
        }
    }
    return options;
}

std::shared_ptr<MahjongRuleSet> MahjongVariants::create_rules(const json& options) {
    if (read_string(options, "variant") == "dongbei") {
        // The fallbacks here and below repeat the defaults in OPTIONS. Change them together, or a
        // record without the key would play differently from a normalized one.
        return std::make_shared<DongbeiRuleSet>(json{{"hun", read_bool(options, "hun", true)}});
    }
    return std::make_shared<JorviZetRuleSet>(json{{"sevenPairs", read_bool(options, "sevenPairs", false)}});
}

}  // namespace jz
