/*
 * Tests a hand without wildcards for a winning shape. check_win counts the tiles and tries
 * thirteen orphans, seven pairs and the standard shape in that order; once there are melds only
 * the standard shape remains. That search removes each possible pair in turn and lets
 * splits_into_sets recurse over the rest, restoring the counts after each attempt.
 */
#include "WinChecker.h"

namespace jz {

namespace {

// The counts of `hand` plus `new_tile`, refusing unknown ids and any count but `expected`.
bool count_hand(const std::vector<int>& hand, int new_tile, size_t expected, TileCounts& counts) {
    // A negative new_tile means that the hand is already complete.
    if (hand.size() + (new_tile >= 0 ? 1 : 0) != expected) return false;
    if (!TileCounts::of(hand, counts)) return false;
    return new_tile < 0 || counts.add(new_tile);
}

}  // namespace

bool WinChecker::is_thirteen_orphans(const TileCounts& counts) {
    if (counts.total != 14) return false;
    int present = 0;
    for (int id : ORPHAN_IDS) present += counts.count(id) > 0 ? 1 : 0;
    int orphans = 0;
    for (int id : ORPHAN_IDS) orphans += counts.count(id);
    // All 13 kinds present among 14 orphans leaves room for exactly one double and no other tile.
    return present == 13 && orphans == 14;
}

bool WinChecker::is_seven_pairs(const TileCounts& counts) {
    if (counts.total != 14) return false;
    // An even count is enough, so four equal tiles pass as two pairs.
    for (uint8_t n : counts.n)
        if (n % 2) return false;
    return true;
}

// Every kind below the first one present is used up, so that kind can only belong to a triplet or
// to a sequence starting with it. If neither works, this split fails.
bool WinChecker::splits_into_sets(TileCounts& c, int from) {
    int k = from;
    while (k < MahjongTile::KINDS && c.n[size_t(k)] == 0) ++k;
    if (k == MahjongTile::KINDS) return true;
    auto& n = c.n;
    size_t i = size_t(k);
    // Triplets are tried before sequences.
    if (n[i] >= 3) {
        n[i] -= 3;
        bool ok = splits_into_sets(c, k);
        n[i] += 3;
        if (ok) return true;
    }
    // The start check keeps a sequence inside its suit: kind 8 is a 9 and kind 9 is the 1 of the
    // next suit.
    if (TileCounts::sequence_start(k) && n[i + 1] > 0 && n[i + 2] > 0) {
        --n[i], --n[i + 1], --n[i + 2];
        bool ok = splits_into_sets(c, k);
        ++n[i], ++n[i + 1], ++n[i + 2];
        if (ok) return true;
    }
    return false;
}

// Works on its own copy, so the caller's counts stay as they were.
bool WinChecker::is_standard_shape(TileCounts c) {
    // Whole sets plus a pair leave remainder 2, as with 2, 5, 8, 11 or 14 tiles.
    if (c.total % 3 != 2) return false;
    for (size_t k = 0; k < c.n.size(); ++k) {
        if (c.n[k] < 2) continue;
        c.n[k] -= 2;
        bool ok = splits_into_sets(c);
        c.n[k] += 2;
        if (ok) return true;
    }
    return false;
}

bool WinChecker::_is_standard_win(const std::vector<int>& tiles) {
    TileCounts counts;
    return TileCounts::of(tiles, counts) && is_standard_shape(counts);
}

WinType WinChecker::check_win(const std::vector<int>& hand, int new_tile) {
    TileCounts counts;
    if (!count_hand(hand, new_tile, 14, counts)) return NONE;
    if (is_thirteen_orphans(counts)) return THIRTEEN_ORPHANS;
    // Comes before the standard shape because a hand such as 112233 in two suits plus a pair fits
    // both, and is reported as seven pairs.
    if (is_seven_pairs(counts)) return SEVEN_PAIRS;
    return is_standard_shape(counts) ? STANDARD : NONE;
}

WinType WinChecker::check_win_with_melds(const std::vector<int>& hand, const Melds& melds, int new_tile) {
    if (melds.empty()) return check_win(hand, new_tile);
    // Must precede the subtraction, which is unsigned: 4 - 5 would wrap to a huge number.
    if (melds.size() > 4) return NONE;
    size_t sets_needed = 4 - melds.size();
    TileCounts counts;
    if (!count_hand(hand, new_tile, sets_needed * 3 + 2, counts)) return NONE;
    return is_standard_shape(counts) ? STANDARD : NONE;
}

}  // namespace jz
