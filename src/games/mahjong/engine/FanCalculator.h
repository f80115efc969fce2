#pragma once
// The fan list and points table of the classic family.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Meld.h"
#include "WinChecker.h"

namespace jz {

// The facts of a win that scoring needs beyond the tiles.
struct WinContext {
    bool is_gang_draw = false;  // self-drawn on a kong replacement
    bool is_rob_gang = false;   // won on a tile robbed from an added kong
    bool is_last_tile = false;  // self-drawn with no live tile left
    bool is_tian_hu = false;    // the dealer's self-drawn win before any discard, without melds
    bool is_di_hu = false;      // another seat's self-drawn win on its first draw, no melds declared
};

struct ScoreResult {
    int fan = 0;
    std::vector<std::string> fan_names;  // source texts, in the order they were added
    int base_points = 0;
    int payment_points = 0;  // what each paying seat pays
    bool is_dealer = false;
    bool is_self_draw = false;

    // Exactly {"fan", "fan_names", "base_points", "payment_points", "is_dealer", "is_self_draw"}.
    nlohmann::json to_json() const;
};

class FanCalculator {
public:
    static ScoreResult calculate(const std::vector<int>& hand, const Melds& melds, int win_type, bool is_dealer,
                                 bool is_self_draw, const WinContext& context = {});
    static int base_points_for(int fan);
};

}  // namespace jz
