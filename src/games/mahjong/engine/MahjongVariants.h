#pragma once
// The two mahjong variants and the four match options: the tables the setup panel builds its
// rows from, and the validation of a `MahjongOptions` record ({"variant", "timer",
// "turnSeconds", "sevenPairs", "hun"}) received from anywhere.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

class MahjongRuleSet;

using json = nlohmann::json;

struct MahjongVariant {
    std::string id;
    std::string name;     // source text
    std::string summary;  // source text
    std::vector<std::string> rules;  // source texts, in order
};

struct MahjongChoice {
    int value;
    std::string label;  // source text
};

struct MahjongOption {
    std::string key;
    std::string type;  // "toggle" or "choice"
    std::string label;  // source text
    std::string hint;   // source text, may be empty
    json default_value;
    std::vector<MahjongChoice> choices;
    std::vector<std::string> variants;  // shown for these variants; empty: all
    std::string requires_toggle;        // a toggle that must be on for the row to show; may be empty
};

class MahjongVariants {
public:
    static const std::vector<MahjongVariant> VARIANTS;
    static const std::vector<MahjongOption> OPTIONS;

    // The row with that id, else the first ("standard").
    static const MahjongVariant& variant(std::string_view id);
    static json defaults();
    static bool option_visible(const MahjongOption& option, const json& options);
    // A valid `MahjongOptions` from any value: known keys of the right kind are kept.
    static json normalize(const json& raw);
    // The rule set of a match with these options: the north-eastern one for "dongbei" (with its
    // wildcard unless "hun" is false), else the standard one (seven pairs when "sevenPairs").
    static std::shared_ptr<MahjongRuleSet> create_rules(const json& options);
};

}  // namespace jz
