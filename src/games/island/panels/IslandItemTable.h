#pragma once
// The item kinds as the panels show them: name, price, target kind and the "when" and effect
// texts (Chinese source texts), in the kinds' fixed order.
#include <array>
#include <string_view>

namespace jz {

struct IslandItemRow {
    std::string_view id;
    std::string_view name;
    int price;
    std::string_view target;  // "steps", "property" or "self"
    std::string_view when;
    std::string_view effect;
};

struct IslandItemTable {
    static constexpr int CAPACITY = 4;
    static constexpr std::array<IslandItemRow, 6> ROWS{{
        {"remote_dice", "遥控骰子", 120, "steps", "掷骰前", "选择 2–12 步，替代本回合双骰；仍会遇到路障。"},
        {"roadblock", "路障", 100, "property", "掷骰前 / 结束前",
         "在前方 1–6 格地产放置路障，截停首名对手；第二个后续个人回合开始时移除。"},
        {"rent_waiver", "免租券", 120, "self", "掷骰前 / 结束前", "激活后免除下一次正数租金；不抵事件费用。"},
        {"shield", "酷噜护盾", 140, "self", "掷骰前 / 结束前", "抵消一次路障，或一次针对自己地产的拆迁。"},
        {"build_coupon", "建造券", 160, "property", "掷骰前 / 结束前",
         "自己任一未抵押地产免费升一级；与普通升级共用一次额度。"},
        {"demolition", "拆迁卡", 180, "property", "掷骰前 / 结束前", "将对手未抵押的二、三级地产降一级；可被护盾抵消。"},
    }};

    // The row of an item id, or null for a kind the table does not know.
    static const IslandItemRow* find(std::string_view id) {
        for (const IslandItemRow& row : ROWS)
            if (row.id == id) return &row;
        return nullptr;
    }
};

}  // namespace jz
