/*
 * Works out which targets an item has, why it may be unusable, and what a seat would meet on
 * landing. `targets` filters seats, cells or dice distances by item kind, and `reason` explains an
 * empty result, so the two must keep matching conditions. For the remote dice, `targets` also
 * merges in `guidance`, which words the landing through `landing_message`. Both inventory writers
 * go through `for_each_item`, so the record form and the direct text form draw on the same values.
 */
#include "IslandItemTargets.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "JsonRead.h"
#include "I18n.h"
#include "IslandEconomy.h"
#include "IslandMapLayout.h"

namespace jz {

namespace {

// The owner is tested with `valid_seat` before its player is read, because an unowned plot carries
// a negative owner and has no player record.
json plot_target(const IslandState& state, int64_t index) {
    const json& cell = state.cell(index);
    const int64_t owner = cell["owner"];
    return {{"id", index},
            {"name", cell["name"]},
            {"level", cell["level"]},
            {"rent", state.rent(index)},
            {"shielded", state.valid_seat(owner) && state.player(owner)["shield"].get<int64_t>() > 0}};
}

// Nests two messages under a bare "%s%s", so each part stays a message of its own with its own
// arguments instead of being pasted into one fixed text.
json joined(json first, std::string_view second_source, json::array_t args = {}) {
    return I18n::message("%s%s", {std::move(first), I18n::message(second_source, std::move(args))});
}

// Words the landing as it would be on arrival, not as things stand now. `purchase_group` is an
// output that is written on an unowned property and otherwise left as passed in, which lets the
// caller tell the cases apart by null.
json landing_message(const IslandState& state, int64_t seat, const json& preview, json& purchase_group) {
    const json& path = preview["path"];
    int64_t cash = state.cash(seat);
    // The path begins with the cell the seat stands on, so the scan starts at 1: leaving cell 0
    // earns nothing, passing or reaching it adds 200 once. With 100 in cash and a path of 22, 23,
    // 0, 1, a plot priced 250 reads as affordable.
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i] == 0) {
            cash += 200;
            break;
        }
    const int64_t index = preview["landing"];
    const json& cell = state.cell(index);
    const std::string kind = read_string(cell, "kind");
    if (kind == "property") {
        const int64_t owner = cell["owner"];
        if (owner < 0) {
            const json group = IslandEconomy::group_progress(state.board, seat, read_string(cell, "group"));
            // Counts the plot as if already bought: with one of three held, the text and the
            // record show 2/3 and the bonus that goes with two.
            const int64_t owned = group["owned"].get<int64_t>() + 1, total = group["total"];
            const int bonus = IslandEconomy::bonus_for_counts(total, owned);
            purchase_group = {{"owned", owned}, {"total", total}, {"bonus", bonus}};
            const int64_t price = cell["price"];
            return I18n::message("%s · 地价 %d · 买入后 %d/%d，租金 +%d%%",
                                 {I18n::message(cash >= price ? "可购买" : "金币不足"), price, owned, total, bonus});
        }
        // Tested before ownership and the rent waiver, since a mortgaged plot charges nobody; its
        // owner also reads that it must be redeemed before an upgrade.
        if (cell["mortgage"] != 0) {
            const json mortgaged = I18n::message("已抵押 · 无需付租");
            return owner == seat ? joined(mortgaged, " · 须先赎回才能升级") : mortgaged;
        }
        if (owner == seat) {
            const int64_t level = cell["level"];
            const json own = I18n::message("自有地产 · %d 级", {level});
            // The upgrade price is left out at level 3, after this turn's upgrade, and for a seat
            // that is not on turn, as `upgrade_used` is one flag for the running turn.
            if (level >= 3 || state.upgrade_used || seat != state.current_seat) return own;
            const int64_t cost = state.upgrade_cost(index);
            return joined(own, " · %s %d", {I18n::message(cash >= cost ? "可升级" : "升级金币不足"), cost});
        }
        if (state.player(seat)["rentWaiver"].get<int64_t>() > 0) return I18n::message("免租生效 · 本次租金 0");
        // Seats count from 0 but are shown from 1, so owner 0 reads as P1.
        return I18n::message("付租 %d · P%d 的地产", {preview["rent"], owner + 1});
    }
    if (kind == "bank") return I18n::message("到访银行 · 可按本金赎回一块已抵押地产");
    if (kind == "ferry") {
        const int64_t other = index == IslandMapLayout::FERRY_CELLS[0] ? IslandMapLayout::FERRY_CELLS[1]
                                                                       : IslandMapLayout::FERRY_CELLS[0];
        return I18n::message("码头 · 60金币渡船至%d号格", {other});
    }
    if (kind == "start") return I18n::message("经过起点领取金币与道具");
    if (kind == "coin") return I18n::message("潮汐金币 +60");
    if (kind == "item_shop") {
        // The purchase flag belongs to the running turn, so it is applied to the current seat
        // alone; another seat still sees the shop as open.
        const bool bought = seat == state.current_seat && state.purchased_this_turn;
        return I18n::message(bought ? "本回合已采购 · 到店只能离开" : "可到店选购一件道具");
    }
    if (kind == "gift") return I18n::message("两件随机道具，满包转40金币");
    if (kind == "chance") return I18n::message("漂流瓶 · 随机奖励或费用");
    if (kind == "dice") return I18n::message("幸运浪花 · 随机金币奖励");
    return I18n::message("海风步道");
}

}  // namespace

json IslandItemTargets::guidance(const IslandState& state, int64_t seat, const json& preview, int64_t steps) {
    json purchase_group;
    json message = landing_message(state, seat, preview, purchase_group);
    // The path includes the starting cell, so its size less one is the number of cells moved. A
    // path of 4 entries for 6 steps means the move stopped after 3, at a roadblock.
    if (int64_t(preview["path"].size()) - 1 < steps) message = I18n::message("%s%s", {I18n::message("路障截停 · "), message});
    // Filled key by key, moving the message in: an initialiser list would copy it.
    json out = json::object();
    // Rendered before the next line moves the message away; swapping the two would render an
    // emptied value.
    out["landingSummary"] = I18n::render(message, 0, false);
    out["landingMessage"] = std::move(message);
    if (!purchase_group.is_null()) out["purchaseGroup"] = std::move(purchase_group);
    return out;
}

// An invalid seat, an empty board or an unknown kind gives an empty array. The `id` of a record
// depends on the kind: a step count for the remote dice, a seat for the waiver and the shield, a
// cell index for the rest.
json IslandItemTargets::targets(const IslandState& state, int64_t seat, std::string_view kind, bool with_guidance) {
    json out = json::array();
    if (!state.valid_seat(seat) || state.board.empty()) return out;
    const json& player = state.player(seat);
    if (kind == "remote_dice") {
        for (int64_t steps = 2; steps <= 12; ++steps) {
            json target = state.preview_move(seat, steps);
            target["id"] = steps;
            if (with_guidance) {
                // `target` serves as the move preview here, so `guidance` has to read its path,
                // landing and rent before the extra keys are merged in.
                json extra = guidance(state, seat, target, steps);
                for (auto& [key, value] : extra.items()) target[key] = std::move(value);
            }
            out.push_back(std::move(target));
        }
    } else if (kind == "rent_waiver" || kind == "shield") {
        // The seat itself is the one target, and just while the effect's counter is 0. An active
        // effect therefore leaves the list empty, which `reason` reports as already activated.
        if (player[kind == "shield" ? "shield" : "rentWaiver"] == 0) out.push_back({{"id", seat}, {"name", "自己"}});
    } else if (kind == "roadblock") {
        // One standing roadblock per seat: while it is on the board, no cell is offered.
        if (state.roadblock_of(seat) >= 0) return out;
        const int64_t at = player["position"];
        for (int64_t distance = 1; distance <= 6; ++distance) {
            // Wraps past the last cell: on a board of 40, distance 3 from cell 38 is cell 1. The
            // seat's own cell is not offered, as distances start at 1.
            const int64_t index = (at + distance) % state.board_size();
            if (!state.is_property(index) || state.roadblock_at(index) >= 0) continue;
            out.push_back({{"id", index}, {"name", state.cell(index)["name"]}, {"distance", distance}, {"rent", state.rent(index)}});
        }
    } else if (kind == "build_coupon") {
        if (state.upgrade_used) return out;
        for (int64_t index : state.properties_of(seat)) {
            const json& cell = state.cell(index);
            const int64_t level = cell["level"];
            // Level 3 is the top, so levels 1 and 2 are what a coupon can raise.
            if (cell["mortgage"] == 0 && (level == 1 || level == 2)) out.push_back(plot_target(state, index));
        }
    } else if (kind == "demolition") {
        for (int64_t index = 0; index < state.board_size(); ++index) {
            if (!state.is_property(index)) continue;
            const json& cell = state.cell(index);
            const int64_t owner = cell["owner"], level = cell["level"];
            // The negative owner is ruled out first, so `bankrupt` is not asked about a seat that
            // does not exist. Level 1 plots are left out: demolition needs at least level 2.
            if (owner < 0 || owner == seat || state.bankrupt(owner) || cell["mortgage"] != 0 || level < 2) continue;
            out.push_back(plot_target(state, index));
        }
    }
    return out;
}

// The checks run from the general to the particular, and the first that fails gives the text:
// turn, phase, one item per turn, then the targets. The returned views point at string literals,
// so they stay valid after the call.
std::string_view IslandItemTargets::reason(const IslandState& state, int64_t seat, std::string_view kind,
                                           const json& targets) {
    if (seat != state.current_seat) return "等待自己的回合";
    if ((state.phase != "roll" && state.phase != "end") || state.bankrupt(seat)) return "仅掷骰前或结束前可操作";
    if (state.item_used) return "本回合已使用过一件道具";
    if (kind == "remote_dice" && state.phase != "roll") return "仅掷骰前可用";
    // From here on the list is known to be empty, so each text below names the condition that made
    // `targets` filter everything out for that kind.
    if (!targets.empty()) return "";
    if (kind == "build_coupon") return state.upgrade_used ? "本回合已升级" : "没有可升级的自有地产";
    if (kind == "demolition") return "没有可拆迁的对手地产";
    if (kind == "shield") return "酷噜护盾已激活";
    if (kind == "rent_waiver") return "免租已激活";
    if (kind == "roadblock") return "已有自有路障，或前方没有可放置地产";
    return "没有合法目标";
}

// Looser than `reason`: a used item does not block discarding, and a seat standing in the item
// shop may also discard, which lets it make room there.
bool IslandItemTargets::can_discard(const IslandState& state, int64_t seat) {
    if (seat != state.current_seat || state.bankrupt(seat)) return false;
    return state.phase == "roll" || state.phase == "end" ||
           (state.phase == "service" && read_string(state.service, "type") == "item_shop");
}

namespace {

// Calls `visit(item, kind, targets, reason, discard)` for each backpack item of the seat. A
// backpack often holds several items of a kind: their targets are the same.
template <typename Visit>
void for_each_item(const IslandState& state, int64_t seat, Visit visit) {
    if (!state.valid_seat(seat)) return;
    const bool discard = IslandItemTargets::can_discard(state, seat);
    std::vector<std::pair<std::string, json>> by_kind;
    for (const json& item : state.player(seat)["inventory"]) {
        const std::string kind = read_string(item, "type");
        auto known = std::find_if(by_kind.begin(), by_kind.end(), [&](const auto& entry) { return entry.first == kind; });
        // Targets are computed once per kind and reused for duplicates. The iterator is taken from
        // `insert`, because growing the vector invalidates older ones; for the same reason a
        // visitor must not keep a reference to `targets` beyond its call.
        if (known == by_kind.end()) known = by_kind.insert(by_kind.end(), {kind, IslandItemTargets::targets(state, seat, kind)});
        const json& targets = known->second;
        visit(item, std::string_view(kind), targets, IslandItemTargets::reason(state, seat, kind, targets), discard);
    }
}

}  // namespace

// Copies the targets into each record, since items of the same kind share one cached list. A field
// added here must also go into `append_inventory`, at its sorted place, or the two outputs differ.
json IslandItemTargets::inventory(const IslandState& state, int64_t seat) {
    json out = json::array();
    for_each_item(state, seat, [&](const json& item, std::string_view kind, const json& targets, std::string_view why, bool discard) {
        json entry = json::object();
        entry["id"] = item["id"];
        entry["type"] = kind;
        entry["targets"] = targets;
        entry["reason"] = why;
        entry["available"] = why.empty();
        entry["discardAvailable"] = discard;
        out.push_back(std::move(entry));
    });
    return out;
}

// The keys in the serialiser's order (sorted).
void IslandItemTargets::append_inventory(std::string& out, const IslandState& state, int64_t seat) {
    out += '[';
    for_each_item(state, seat, [&](const json& item, std::string_view kind, const json& targets, std::string_view why, bool discard) {
        // Each finished record ends in '}', so the last character is '[' just before the first
        // one. This also holds when `out` already had text in front of the list.
        if (out.back() != '[') out += ',';
        out += '{';
        append_key(out, "available");
        append_bool(out, why.empty());
        append_key(out, "discardAvailable");
        append_bool(out, discard);
        append_key(out, "id");
        dump_append(out, item["id"]);
        append_key(out, "reason");
        append_json_string(out, why);
        append_key(out, "targets");
        dump_append(out, targets);
        append_key(out, "type");
        append_json_string(out, kind);
        out += '}';
    });
    out += ']';
}

}  // namespace jz
