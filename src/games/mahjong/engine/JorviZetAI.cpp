/*
 * Picks discards and answers offers for AI seats, adding wildcard and chi handling to SimpleAI. A
 * discard is chosen among the natural tiles and mapped back to the whole hand. An offer is tested
 * for a win, then goes to the plain player's choice, then is tested for a harmless chi. The JSON
 * form of decide rebuilds a PendingAction and joins the same path.
 */
#include "JorviZetAI.h"

#include <algorithm>

#include "JsonRead.h"

namespace jz {

namespace {

constexpr int MAX_TILE_ID = 999;

std::vector<int> tile_list(const nlohmann::json& list) {
    std::vector<int> tiles;
    if (!list.is_array()) return tiles;
    for (const auto& value : list)
        if (auto tile = whole_number(value, 0, MAX_TILE_ID)) tiles.push_back(int(*tile));
    return tiles;
}

}  // namespace

int JorviZetAI::choose_discard(const std::vector<int>& hand) const {
    std::vector<int> natural;
    std::vector<int> positions;
    for (size_t i = 0; i < hand.size(); ++i)
        if (wildcard < 0 || hand[i] != wildcard) {
            natural.push_back(hand[i]);
            positions.push_back(int(i));
        }
    if (natural.empty() || natural.size() == hand.size()) return SimpleAI::choose_discard(hand);
    // With wildcard 5 and hand {2, 5, 5, 9}, natural is {2, 9} and positions is {0, 3}, so a plain
    // choice of 1 becomes 3.
    return positions[size_t(SimpleAI::choose_discard(natural))];
}

AIDecision JorviZetAI::decide(const PendingAction& entry, const std::vector<int>& hand) const {
    for (const char* win : {"zimo", "hu"})
        if (entry.offers(win)) return {win, nullptr};

    std::string base = choose_action(entry.actions);
    if (base == "an_gang" || base == "jia_gang") {
        // A kong without a listed tile cannot be completed, so it falls through to the chi test.
        auto tiles = entry.action_tiles.find(base);
        if (tiles != entry.action_tiles.end() && !tiles->second.empty()) return {base, tiles->second.front()};
    } else if (base != "pass") {
        return {base, nullptr};
    }

    if (entry.offers("chi")) {
        // A hand holding two 4s refuses the option {3, 4, 5}.
        auto breaks_nothing = [&hand](const ChiOption& option) {
            return std::none_of(option.begin(), option.end(),
                                [&hand](int t) { return std::count(hand.begin(), hand.end(), t) >= 2; });
        };
        auto option = std::find_if(entry.chi_options.begin(), entry.chi_options.end(), breaks_nothing);
        if (option != entry.chi_options.end()) return {"chi", *option};
    }
    return {"pass", nullptr};
}

AIDecision JorviZetAI::decide(const nlohmann::json& entry, const std::vector<int>& hand) const {
    PendingAction offer;
    for (const auto& action : read_list(entry, "actions"))
        if (action.is_string()) offer.actions.push_back(action.get<std::string>());
    for (const auto& option : read_list(entry, "chi_options")) {
        std::vector<int> tiles = tile_list(option);
        // tile_list drops unreadable entries, so a three-tile option with a bad one comes up short
        // and is skipped.
        if (tiles.size() == 3) offer.chi_options.push_back({tiles[0], tiles[1], tiles[2]});
    }
    nlohmann::json kongs = read_record(entry, "action_tiles");
    for (const char* kong : {"an_gang", "jia_gang"})
        if (kongs.contains(kong)) offer.action_tiles[kong] = tile_list(kongs[kong]);
    return decide(offer, hand);
}

}  // namespace jz
