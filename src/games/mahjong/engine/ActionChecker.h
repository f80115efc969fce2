#pragma once
// What a seat may do with another seat's discard, and which kongs its own hand allows.
#include <array>
#include <string>
#include <vector>

#include "Meld.h"

namespace jz {

using ChiOption = std::array<int, 3>;

class ActionChecker {
public:
    struct ActionOptions {
        std::vector<ChiOption> can_chi;
        bool can_peng = false;
        bool can_ming_gang = false;
        bool can_hu = false;

        bool has_any() const { return !can_chi.empty() || can_peng || can_ming_gang || can_hu; }
        // "hu", "gang", "peng", "chi" as offered, then always "pass".
        std::vector<std::string> action_names() const;
    };

    static ActionOptions check(const std::vector<int>& hand, const Melds& melds, int discarded_tile, bool is_next_seat);
    // Runs with `tile` as lowest, middle, then highest member, as the hand allows.
    static std::vector<ChiOption> _find_chi_options(const std::vector<int>& hand, int tile);
    // Tiles of the seat's pengs that the hand also holds, each kind once, in meld order.
    static std::vector<int> get_jia_gang_tiles(const std::vector<int>& hand, const Melds& melds);
    // Kinds of which the hand holds exactly four, in ALL_IDS order.
    static std::vector<int> can_an_gang(const std::vector<int>& hand);
};

using ActionOptions = ActionChecker::ActionOptions;

}  // namespace jz
