/*
 * Scores a finished hand by adding up named fans, then turning the total into points through a
 * step table. calculate takes the winning tile as already part of the hand, and melds count
 * towards the suit and terminal tests. Fans add up, except that the two opening-win cases lift the
 * total to a floor instead.
 */
#include "FanCalculator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "MahjongTile.h"

namespace jz {

namespace {

constexpr int HEAVENLY_FAN = 13;

// Every kind of the concealed tiles three times but one kind twice.
bool triplets_and_one_pair(const std::vector<int>& hand) {
    std::map<int, int> counts;
    for (int t : hand) ++counts[t];
    int pairs = 0;
    for (const auto& [tile, n] : counts) {
        // A kind held once or four times rules the shape out.
        if (n == 2) ++pairs;
        else if (n != 3) return false;
    }
    return pairs == 1;
}

}  // namespace

nlohmann::json ScoreResult::to_json() const {
    return {{"fan", fan},
            {"fan_names", fan_names},
            {"base_points", base_points},
            {"payment_points", payment_points},
            {"is_dealer", is_dealer},
            {"is_self_draw", is_self_draw}};
}

int FanCalculator::base_points_for(int fan) {
    // Totals between steps take the lower one: 5 fan pays as 4, 8000.
    if (fan >= 10) return 32000;
    if (fan >= 6) return 12000;
    if (fan >= 4) return 8000;
    if (fan == 3) return 4000;
    if (fan == 2) return 2000;
    return fan == 1 ? 1000 : 0;
}

ScoreResult FanCalculator::calculate(const std::vector<int>& hand, const Melds& melds, int win_type, bool is_dealer,
                                     bool is_self_draw, const WinContext& context) {
    ScoreResult r;
    r.is_dealer = is_dealer;
    r.is_self_draw = is_self_draw;
    auto add = [&r](const char* name, int fan) {
        r.fan += fan;
        r.fan_names.emplace_back(name);
    };

    std::vector<int> all = hand;
    for (const Meld& m : melds) all.insert(all.end(), m.tiles.begin(), m.tiles.end());
    bool has_chi = std::any_of(melds.begin(), melds.end(), [](const Meld& m) { return m.is(Meld::CHI); });
    // A hand without melds passes too, and a concealed kong does not open it.
    bool concealed = std::all_of(melds.begin(), melds.end(), [](const Meld& m) { return m.is(Meld::AN_GANG); });
    bool no_terminals = std::none_of(all.begin(), all.end(), MahjongTile::is_terminal_or_honour);
    bool one_suit = !all.empty() && std::all_of(all.begin(), all.end(), [&](int t) {
        return MahjongTile::get_suit(t) == MahjongTile::get_suit(all.front());
    });
    // Honours are left out, so one entry here without one_suit means a single suit mixed with
    // honours.
    std::vector<int> suits;
    for (int t : all)
        if (!MahjongTile::is_honour(t) && std::find(suits.begin(), suits.end(), MahjongTile::get_suit(t)) == suits.end())
            suits.push_back(MahjongTile::get_suit(t));

    if (win_type == SEVEN_PAIRS) add("七对", 3);
    else if (win_type == THIRTEEN_ORPHANS) add("十三幺", 12);
    else add("平胡", 1);
    if (is_self_draw) add("自摸", 1);
    if (concealed) add("门清", 1);
    if (no_terminals) add("断幺九", 1);
    if (one_suit) add("清一色", 6);
    else if (suits.size() == 1) add("混一色", 2);
    // With no chi, the melds are already triplets or kongs, so just the concealed tiles need
    // testing.
    if (win_type == STANDARD && !has_chi && triplets_and_one_pair(hand)) add("碰碰胡", 2);
    if (context.is_gang_draw) add("杠上开花", 1);
    if (context.is_rob_gang) add("抢杠胡", 1);
    if (context.is_last_tile) add("海底捞月", 1);
    if (context.is_tian_hu) {
        // A 3-fan hand rises to 13, while one already above 13 keeps its total.
        r.fan = std::max(r.fan, HEAVENLY_FAN);
        r.fan_names.emplace_back("天胡");
    } else if (context.is_di_hu) {
        r.fan = std::max(r.fan, HEAVENLY_FAN);
        r.fan_names.emplace_back("地胡");
    }

    r.base_points = base_points_for(r.fan);
    // A concealed, self-drawn standard hand with no other fan has 1 + 1 + 1 = 3 fan and a base of
    // 4000; as dealer its winner collects 6000 from each payer.
    r.payment_points = is_dealer ? int(std::lround(r.base_points * 1.5)) : r.base_points;
    return r;
}

}  // namespace jz
