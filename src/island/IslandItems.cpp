/*
 * Holds the item table and answers lookups by id, with a plain default for ids outside `IDS`. The
 * random draw pairs `IDS` and `WEIGHTS` by position, so the two must be reordered together.
 */
#include "island/IslandItems.h"

#include <algorithm>
#include <string>

#include "common/GameRandom.h"
#include "common/JsonRead.h"

namespace jz {

// Each inner pair starts with a string, so the JSON library builds objects from these lists rather
// than arrays.
const json IslandItems::DATA = {
    {"remote_dice",
     {{"name", "遥控骰子"}, {"price", 120}, {"target", "steps"}, {"when", "掷骰前"},
      {"effect", "选择 2–12 步，替代本回合双骰；仍会遇到路障。"}}},
    {"roadblock",
     {{"name", "路障"}, {"price", 100}, {"target", "property"}, {"when", "掷骰前 / 结束前"},
      {"effect", "在前方 1–6 格地产放置路障，截停首名对手；第二个后续个人回合开始时移除。"}}},
    {"rent_waiver",
     {{"name", "免租券"}, {"price", 120}, {"target", "self"}, {"when", "掷骰前 / 结束前"},
      {"effect", "激活后免除下一次正数租金；不抵事件费用。"}}},
    {"shield",
     {{"name", "酷噜护盾"}, {"price", 140}, {"target", "self"}, {"when", "掷骰前 / 结束前"},
      {"effect", "抵消一次路障，或一次针对自己地产的拆迁。"}}},
    {"build_coupon",
     {{"name", "建造券"}, {"price", 160}, {"target", "property"}, {"when", "掷骰前 / 结束前"},
      {"effect", "自己任一未抵押地产免费升一级；与普通升级共用一次额度。"}}},
    {"demolition",
     {{"name", "拆迁卡"}, {"price", 180}, {"target", "property"}, {"when", "掷骰前 / 结束前"},
      {"effect", "将对手未抵押的二、三级地产降一级；可被护盾抵消。"}}}};

bool IslandItems::known(std::string_view id) { return std::find(IDS.begin(), IDS.end(), id) != IDS.end(); }

int64_t IslandItems::price(std::string_view id) {
    // The id is checked first because indexing a const JSON object with a missing key is
    // undefined.
    return known(id) ? DATA[std::string(id)]["price"].get<int64_t>() : 0;
}

std::string_view IslandItems::target(std::string_view id) {
    if (!known(id)) return "";
    // The view refers to text inside `DATA`, so it stays valid after the call.
    return DATA[std::string(id)]["target"].get_ref<const std::string&>();
}

bool IslandItems::valid_integer(const json& value, int64_t low, int64_t high) { return integer(value, low, high); }

std::string_view IslandItems::random_type(GameRandom& rng) {
    const int64_t draw = rng.range(0, 99);
    int64_t sum = 0;
    for (size_t i = 0; i < IDS.size(); ++i) {
        sum += WEIGHTS[i];
        // The weights add up to 100: draws 0 to 21 give remote_dice, 22 to 51 roadblock, 52 to 66
        // rent_waiver, and 92 to 99 demolition.
        if (draw < sum) return IDS[i];
    }
    return IDS.back();
}

}  // namespace jz
