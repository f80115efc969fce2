/*
 * Tests a hand for a winning shape when some of its tiles are wild. check_win_with_melds separates
 * wildcards from natural tiles and tries the special shapes on a hand without melds; is_standard
 * then picks a pair and splits breaks up the rest. The search edits one count table in place, so
 * every take needs its put_back before the next attempt.
 */
#include "WildcardHandShapeSolver.h"

#include <algorithm>

namespace jz {

namespace {

void take(TileCounts& c, int k, int count) {
    c.n[size_t(k)] = uint8_t(c.n[size_t(k)] - count);
    c.total -= count;
}

void put_back(TileCounts& c, int k, int count) {
    c.n[size_t(k)] = uint8_t(c.n[size_t(k)] + count);
    c.total += count;
}

}  // namespace

WinType WildcardHandShapeSolver::check_win_with_melds(const std::vector<int>& hand, const Melds& melds, int new_tile) {
    if (melds.size() > 4) return NONE;
    int sets = 4 - int(melds.size());
    // Each meld, kongs included, stands for one set: one meld leaves 3 * 3 + 2 = 11 tiles to find.
    if (int(hand.size()) + (new_tile >= 0 ? 1 : 0) != sets * 3 + 2) return NONE;
    TileCounts natural;
    int wild = 0;
    auto sort_in = [&](int t) {
        // A negative wildcard id means that no tile is wild.
        if (_wildcard >= 0 && t == _wildcard) return ++wild, true;
        return natural.add(t);
    };
    for (int t : hand)
        if (!sort_in(t)) return NONE;
    if (new_tile >= 0 && !sort_in(new_tile)) return NONE;

    if (melds.empty()) {
        if (is_thirteen_orphans(natural, wild)) return THIRTEEN_ORPHANS;
        if (is_seven_pairs(natural, wild)) return SEVEN_PAIRS;
    }
    return is_standard(natural, wild, sets) ? STANDARD : NONE;
}

bool WildcardHandShapeSolver::is_thirteen_orphans(const TileCounts& natural, int wild) {
    int kinds = 0, orphans = 0;
    bool doubled = false;
    for (int id : WinChecker::ORPHAN_IDS) {
        int n = natural.count(id);
        orphans += n;
        kinds += n > 0 ? 1 : 0;
        doubled = doubled || n >= 2;
    }
    if (orphans != natural.total) return false;
    int missing = 13 - kinds;
    // Wildcards fill the missing kinds, and the pair needs a natural double or one wildcard to
    // spare. Twelve single kinds with two wildcards win: one fills the gap, the other makes the
    // pair. The caller has fixed the total at 14; with a second duplicate too few wildcards would
    // remain.
    return missing <= wild && (doubled || wild > missing);
}

bool WildcardHandShapeSolver::is_seven_pairs(const TileCounts& natural, int wild) {
    int pairs = 0, singles = 0;
    for (uint8_t n : natural.n) {
        pairs += n / 2;
        singles += n % 2;
    }
    // Each single takes one wildcard and the rest pair among themselves: 5 pairs, 2 singles and 2
    // wildcards give 5 + 2 + 0 = 7. Four equal tiles count as two pairs.
    return singles <= wild && pairs + singles + (wild - singles) / 2 == 7;
}

bool WildcardHandShapeSolver::is_standard(TileCounts& natural, int wild, int sets) {
    for (int k = 0; k < MahjongTile::KINDS; ++k) {
        int n = natural.n[size_t(k)];
        if (n == 0) continue;
        // Uses natural copies first. Holding one back for a wildcard gains nothing, since the
        // wildcard fits wherever that copy would go.
        int from_hand = std::min(n, 2), need = 2 - from_hand;
        if (need > wild) continue;
        take(natural, k, from_hand);
        bool ok = splits(natural, wild - need, sets);
        put_back(natural, k, from_hand);
        if (ok) return true;
    }
    // Last resort: a pair made of two wildcards.
    return wild >= 2 && splits(natural, wild - 2, sets);
}

bool WildcardHandShapeSolver::splits(TileCounts& c, int wild, int sets) {
    if (sets == 0) return c.total == 0 && wild == 0;
    if (c.total + wild != sets * 3) return false;
    // Only wildcards are left and their number fits, so they form the remaining sets alone.
    if (c.total == 0) return true;

    Key key{};
    std::copy(c.n.begin(), c.n.end(), key.begin());
    key[MahjongTile::KINDS] = uint8_t(wild);
    key[MahjongTile::KINDS + 1] = uint8_t(sets);
    if (auto known = _memo.find(key); known != _memo.end()) return known->second;

    // The total is above zero here, so the scan stops at a kind that is present.
    int k = 0;
    while (c.n[size_t(k)] == 0) ++k;
    bool ok = false;
    // One triplet: every copy of the lowest kind up to three, wildcards for the rest.
    int from_hand = std::min<int>(c.n[size_t(k)], 3), need = 3 - from_hand;
    if (need <= wild) {
        take(c, k, from_hand);
        ok = splits(c, wild - need, sets - 1);
        put_back(c, k, from_hand);
    }
    if (!ok && !MahjongTile::is_honour(MahjongTile::id_of_kind(k))) {
        int v = k % 9 + 1, suit_first = k - k % 9;
        // Wildcards may stand for lower tiles, so the lowest kind can take any place in the
        // sequence. A 2 tries starts 1 and 2; a 9 only start 7.
        for (int start = std::max(1, v - 2); !ok && start <= std::min(v, 7); ++start) {
            std::array<bool, 3> natural{};
            int missing = 0;
            for (int i = 0; i < 3; ++i) {
                natural[size_t(i)] = c.n[size_t(suit_first + start - 1 + i)] > 0;
                missing += natural[size_t(i)] ? 0 : 1;
            }
            if (missing > wild) continue;
            // The flags were set before any tile was taken, so the loop after the search restores
            // exactly these places.
            for (int i = 0; i < 3; ++i)
                if (natural[size_t(i)]) take(c, suit_first + start - 1 + i, 1);
            ok = splits(c, wild - missing, sets - 1);
            for (int i = 0; i < 3; ++i)
                if (natural[size_t(i)]) put_back(c, suit_first + start - 1 + i, 1);
        }
    }
    // Failures are stored too, so a position reached again through another pair or order is not
    // searched twice.
    _memo.emplace(key, ok);
    return ok;
}

}  // namespace jz
