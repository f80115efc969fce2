/*
 * Turns one event record into a list of delayed sound ids by testing its type string in a chain,
 * where the first match returns. No state is kept between calls. A type that matches no test, or
 * an item use with an unlisted item, reaches the empty list at the bottom. In a list with several
 * cues the times ascend.
 */
#include "IslandEventSounds.h"

#include "JsonRead.h"
#include "IslandEventQueue.h"

namespace jz {

std::vector<IslandSoundCue> IslandEventSounds::cues(const json& event, int viewer) {
    if (IslandEventQueue::is_summary(event)) return {};
    const std::string type = read_string(event, "type");
    // An amount that cannot be read in range counts as 0, which silences the pay and coin-arrival
    // cues below.
    const int64_t amount = read_whole(event, "amount", 0, IslandEventQueue::MAX_ID).value_or(0);
    if (type == "turn") {
        const auto seat = read_whole(event, "seat", 0, 5);
        // Seats read here run from 0 to 5, so a viewer of -1 never matches and hears no turn
        // sound.
        if (seat && *seat == viewer) return {{0, "sfx_turn_local"}};
        return {};
    }
    if (type == "start" || type == "coin") return {{0, "sfx_island_income"}};
    if (type == "gift") return {{0.1, "sfx_island_income"}};
    if (type == "chance") return {{0, "sfx_island_bottle_open"}, {0.45, "sfx_island_income"}};
    if (type == "dice") return {{0, "sfx_island_wave_reward"}, {0.4, "sfx_island_income"}};
    // These cards build their cues step by step. A chance_fee of 50 that bankrupts the payer gives
    // cues at 0, 0.05, 0.35, 1.3 and 2.2, while a buy with amount 0 keeps just 0.05 and 1.3.
    if (type == "rent" || type == "chance_fee" || type == "buy" || type == "upgrade") {
        std::vector<IslandSoundCue> out;
        if (type == "chance_fee") out.push_back({0, "sfx_island_bottle_open"});
        out.push_back({0.05, "sfx_island_wallet_open"});
        if (amount > 0) out.push_back({0.35, "sfx_island_pay"});
        if (type == "buy")
            out.push_back({1.3, "sfx_island_buy"});
        else if (type == "upgrade")
            out.push_back({1.3, "sfx_island_upgrade"});
        else if (amount > 0)
            out.push_back({1.3, "sfx_island_coin_arrive"});
        if (read_bool(event, "bankrupt")) out.push_back({2.2, "sfx_island_bankrupt"});
        return out;
    }
    if (type == "offer" || type == "home") return {{0, "sfx_island_land_tile"}};
    if (type == "item_received") return {{0, "sfx_island_gift_open"}, {0.45, "sfx_island_item_get"}};
    if (type == "waiver") return {{0, "sfx_item_waiver_apply"}};
    if (type == "roadblock")
        return {{0, read_bool(event, "shieldConsumed") ? "sfx_item_shield_block" : "sfx_item_roadblock_hit"}};
    if (type == "item_used") {
        const std::string item = read_string(event, "itemType");
        if (item == "remote_dice") return {{0, "sfx_item_remote_dice"}};
        if (item == "roadblock") return {{0, "sfx_item_roadblock_place"}};
        if (item == "rent_waiver") return {{0, "sfx_item_waiver_activate"}};
        if (item == "shield") return {{0, "sfx_item_shield_activate"}};
        if (item == "build_coupon") return {{0, "sfx_item_build_coupon"}, {0.3, "sfx_island_upgrade"}};
        if (item == "demolition") return {{0, read_bool(event, "blocked") ? "sfx_item_shield_block" : "sfx_item_demolition"}};
    }
    return {};
}

}  // namespace jz
