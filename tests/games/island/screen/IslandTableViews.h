#pragma once
// A busy six-seat island view for the whole table screen: the board of the packaged map with every
// plot built, named players with cash, the local seat's "end" with a full backpack, an activity in
// force and one announced, a leaderboard, logs and a payment event. Shared by the screen's picture,
// its fuzz target and its benchmark.
#include <string>

#include "MidMatchView.h"

namespace island_test {

inline json table_mid_match_view(int version = 1, int64_t last_event = 1) {
    json view = mid_match_view();
    const char* names[6] = {"海风", "Bo", "珊瑚", "Dee", "礁石", "Fay"};
    for (int seat = 0; seat < 6; ++seat) {
        json& p = view["players"][size_t(seat)];
        p["name"] = names[seat];
        p["memberId"] = "m-" + std::to_string(seat);
        p["kind"] = seat < 2 ? "human" : "ai";
        p["online"] = true;
        p["cash"] = 1500 - 130 * seat;
        p["inventoryCount"] = seat == 0 ? 4 : 1;
    }
    view["phase"] = "end";
    view["version"] = version;
    view["turnId"] = 12;
    view["round"] = 6;
    view["remainingMs"] = 9000;
    view["dice"] = {3, 4};
    view["upgradeUsed"] = false;
    view["pendingProperty"] = -1;
    view["activeEvent"] = {{"type", "tourism"}, {"group", "bay_house"}, {"startRound", 5}, {"endRound", 6}};
    view["nextEvent"] = {{"type", "tourism"}, {"group", "bay_house"}, {"startRound", 9}, {"endRound", 10}};
    view["market"] = {{"enabled", true}, {"canOffer", true}};
    const char* items[4] = {"roadblock", "shield", "dice_control", "rent_waiver"};
    for (int i = 0; i < 4; ++i)
        view["selfInventory"].push_back({{"id", "item-" + std::to_string(i)}, {"type", items[i]}, {"available", i != 1},
                                         {"reason", ""}, {"discardAvailable", true}, {"targets", json::array()}});
    for (int seat = 0; seat < 6; ++seat)
        view["leaderboard"].push_back({{"seat", seat}, {"rank", seat + 1}, {"bankrupt", false},
                                       {"netAssets", 4200 - 400 * seat}, {"cash", 1500 - 130 * seat},
                                       {"propertyValue", 2700 - 270 * seat}, {"propertyCount", 6 - seat}});
    view["logs"] = {"海风 掷出 3 + 4", "海风 支付租金 50"};
    for (int64_t id = 1; id <= last_event; ++id)
        view["events"].push_back({{"id", id}, {"matchId", "m1"}, {"type", "rent"}, {"seat", 0}, {"routeIndex", 7},
                                  {"targetSeat", 1}, {"amount", 50}, {"owed", 50}, {"before", 1550}, {"after", 1500},
                                  {"ageMs", 0}});
    view["eventSequence"] = last_event;
    return view;
}

}  // namespace island_test
