/*
 * Picks the wildcard for a hand, decides whether a hand wins and turns a win into fan and points.
 * check_win() splits the concealed tiles into natural counts and a number of wildcards, collects
 * what the melds already prove, and lets a backtracking search look for four sets and a pair that
 * also meet the variant's extra conditions. The wildcard set by on_hand_started() is read by both
 * the win test and the scoring, so that call has to come first in every hand. calculate_score()
 * does not test the win itself.
 */
#include "DongbeiRuleSet.h"

#include <algorithm>
#include <bitset>
#include <cstdio>

#include "JsonRead.h"
#include "MahjongTile.h"
#include "TileCounts.h"

namespace jz {

namespace {

template <size_t N>
bool type_in(const Meld& meld, const std::array<const char*, N>& types) {
    return std::any_of(types.begin(), types.end(), [&](const char* type) { return meld.is(type); });
}

// What a path of the search has gathered so far.
struct Facts {
    // Bit 1 << suit, so tiles of suits 0 and 2 give binary 101.
    unsigned suits = 0;  // bit per numbered suit present
    bool terminal = false;
    bool triplet = false;
};

// Groups the natural tiles, lowest first, into one pair and sets, wildcards filling in; every
// group made of wildcards alone may supply a missing suit, the triplet or the terminal.
class OpenHandSearch {
public:
    // The counts are copied because run() takes tiles out and puts them back while it searches.
    explicit OpenHandSearch(const TileCounts& natural) : _c(natural) {}

    // The lowest natural tile left must belong to some group, so trying the pair, triplets and
    // sequences that hold it covers every split. Facts travel by value, so a failed branch leaves
    // nothing behind in the caller's facts.
    bool run(int from, int wild, int sets, bool pair_missing, Facts facts) {
        int k = from;
        while (k < MahjongTile::KINDS && _c.n[size_t(k)] == 0) ++k;
        // No natural tile is left, which ends this path; the wildcards decide the rest.
        if (k == MahjongTile::KINDS) return wildcards_finish(wild, sets, pair_missing, facts);

        int t = MahjongTile::id_of_kind(k);
        bool honour = MahjongTile::is_honour(t);
        Facts with_t = facts;
        if (!honour) with_t.suits |= 1u << MahjongTile::get_suit(t);
        Facts with_edge = with_t;
        // A pair or triplet contains t itself, so t alone settles the terminal. Sequences start
        // from with_t and look at their two ends instead.
        with_edge.terminal = with_edge.terminal || MahjongTile::is_terminal_or_honour(t);
        // A reference into the counts: it shows the full number again before each attempt, because
        // take() restores what it removed.
        uint8_t& n = _c.n[size_t(k)];

        // Two natural copies first, then one copy with a wildcard.
        if (pair_missing)
            for (int natural = 2; natural >= 1; --natural)
                if (n >= natural && wild >= 2 - natural && take(k, natural, [&] {
                        return run(k, wild - (2 - natural), sets, false, with_edge);
                    }))
                    return true;
        if (sets == 0) return false;

        Facts triplet = with_edge;
        triplet.triplet = true;
        // Using fewer natural copies than there are matters: with three 4s, two of them and a
        // wildcard form the triplet and the third 4 stays free for a sequence.
        for (int natural = 3; natural >= 1; --natural)
            if (n >= natural && wild >= 3 - natural &&
                take(k, natural, [&] { return run(k, wild - (3 - natural), sets - 1, pair_missing, triplet); }))
                return true;
        if (honour) return false;

        int v = MahjongTile::get_value(t);
        // For v = 8 the start 8 is skipped, since it would end at 10; start 7 gives 7-8-9 with a
        // wildcard as the 7, and start 6 gives 6-7-8 with wildcards as the 6 and the 7.
        for (int start = v; start >= v - 2; --start) {
            if (start < 1 || start + 2 > 9) continue;
            // Members below t are wildcards; t and the members above it are natural when there.
            std::array<bool, 3> natural{};
            int need = 0;
            for (int i = 0; i < 3; ++i) {
                int offset = start + i - v;
                // Taking a natural tile whenever there is one loses no win: if another group
                // wanted it, the wildcard saved here can stand in for it there.
                natural[size_t(i)] = offset >= 0 && _c.n[size_t(k + offset)] > 0;
                need += natural[size_t(i)] ? 0 : 1;
            }
            if (need > wild) continue;
            Facts run_facts = with_t;
            run_facts.terminal = run_facts.terminal || start == 1 || start + 2 == 9;
            // The counts are shared by all branches, so the tiles removed here go back after the
            // recursive call whether it succeeded or not.
            for (int i = 0; i < 3; ++i)
                if (natural[size_t(i)]) --_c.n[size_t(k + start + i - v)];
            bool ok = run(k, wild - need, sets - 1, pair_missing, run_facts);
            for (int i = 0; i < 3; ++i)
                if (natural[size_t(i)]) ++_c.n[size_t(k + start + i - v)];
            if (ok) return true;
        }
        return false;
    }

private:
    template <typename Next>
    bool take(int k, int count, Next next) {
        _c.n[size_t(k)] = uint8_t(_c.n[size_t(k)] - count);
        bool ok = next();
        _c.n[size_t(k)] = uint8_t(_c.n[size_t(k)] + count);
        return ok;
    }

    // Only wildcards are left: they must make the remaining groups and whatever is still missing.
    static bool wildcards_finish(int wild, int sets, bool pair_missing, const Facts& facts) {
        // Each remaining group consists of wildcards alone. Their number must match exactly, for
        // example 8 for two sets and the pair, and each group can supply one missing suit. A
        // missing triplet needs a set, as the pair cannot be one, while any group can be a
        // terminal. One group may serve all three: with one suit missing, a triplet of that suit's
        // 1s brings the suit, the triplet and the terminal.
        int groups = sets + (pair_missing ? 1 : 0);
        if (wild != sets * 3 + (pair_missing ? 2 : 0)) return false;
        if (3 - int(std::bitset<3>(facts.suits).count()) > groups) return false;
        if (!facts.triplet && sets < 1) return false;
        return facts.terminal || groups >= 1;
    }

    TileCounts _c;
};

// No chi, and the concealed tiles make triplets and one pair with the wildcards filling in.
bool all_triplets(const std::vector<int>& hand, const Melds& melds, int wildcard) {
    if (std::any_of(melds.begin(), melds.end(), [](const Meld& m) { return m.is(Meld::CHI); })) return false;
    TileCounts counts;
    int w = 0;
    for (int t : hand) {
        if (wildcard >= 0 && t == wildcard) ++w;
        else if (!counts.add(t)) return false;
    }
    // The wildcards needed to raise every kind present to a triplet.
    int need = 0;
    bool pair_kind = false;
    for (uint8_t n : counts.n) {
        if (n == 0) continue;
        if (n > 3) return false;
        need += 3 - n;
        pair_kind = pair_kind || n <= 2;
    }
    // A kind with one or two copies serves as the pair, which costs one wildcard less than a
    // triplet. What is left must form whole triplets: kinds of 3, 3, 1 and 1 with three wildcards
    // give need 4 and r = 0, a match.
    if (pair_kind) {
        int r = w - (need - 1);
        return r >= 0 && r % 3 == 0;
    }
    // Each kind is already a triplet, so two wildcards make the pair and any others must come in
    // threes.
    int r = w - need;
    return r >= 2 && (r - 2) % 3 == 0;
}

}  // namespace

DongbeiRuleSet::DongbeiRuleSet(const nlohmann::json& options) : _use_wildcard(read_bool(options, "hun")) {}

void DongbeiRuleSet::on_hand_started(const TileDeck& deck) {
    // Cleared before the early returns below, so the previous hand's wildcard cannot survive into
    // a hand without one.
    clear_wildcard();
    if (!_use_wildcard) return;
    int position = int(deck.wall().size()) - deck.dead_wall_size();
    // No wildcard is set when the position lies outside the wall or drawing has already passed it.
    if (position < deck.draw_index() || position < 0 || position >= int(deck.wall().size())) return;
    int indicator = deck.wall()[size_t(position)];
    set_wildcard(indicator, next_tile(indicator));
}

// The three cycles do not overlap and each answers -1 for a foreign tile, so they can be tried in
// turn: 313 gives 310 and 316 gives 314.
int DongbeiRuleSet::next_tile(int tile_id) {
    if (int next = next_numbered(tile_id); next >= 0) return next;
    if (int next = next_in_cycle(tile_id, WINDS.front(), WINDS.back()); next >= 0) return next;
    return next_in_cycle(tile_id, DRAGONS.front(), DRAGONS.back());
}

WinType DongbeiRuleSet::check_win(const std::vector<int>& hand, const Melds& melds, int new_tile) const {
    // Tested first, as a fifth meld would make the number of sets negative.
    if (melds.size() > 4) return NONE;
    int sets = 4 - int(melds.size());
    // Every meld stands for one set, kongs included; with one meld the concealed tiles and the new
    // tile must number 11.
    if (int(hand.size()) + (new_tile >= 0 ? 1 : 0) != sets * 3 + 2) return NONE;
    // A concealed kong is not among OPEN_MELDS, so it does not open the door.
    if (std::none_of(melds.begin(), melds.end(), [](const Meld& m) { return type_in(m, OPEN_MELDS); })) return NONE;

    TileCounts natural;
    int wild = 0;
    auto sort_in = [&](int t) {
        if (is_wildcard(t)) ++wild;
        else return natural.add(t);
        return true;
    };
    for (int t : hand)
        if (!sort_in(t)) return NONE;
    // The winning tile goes through the same sorting, so a discarded wildcard also wins as a
    // wildcard.
    if (new_tile >= 0 && !sort_in(new_tile)) return NONE;

    // Melded tiles count at face value, and the search starts from what they already prove.
    Facts facts;
    for (const Meld& meld : melds) {
        facts.triplet = facts.triplet || type_in(meld, TRIPLET_MELDS);
        for (int t : meld.tiles) {
            if (!MahjongTile::is_valid(t)) continue;
            if (!MahjongTile::is_honour(t)) facts.suits |= 1u << MahjongTile::get_suit(t);
            facts.terminal = facts.terminal || MahjongTile::is_terminal_or_honour(t);
        }
    }
    return OpenHandSearch(natural).run(0, wild, sets, true, facts) ? STANDARD : NONE;
}

int DongbeiRuleSet::base_points_for(int fan) {
    if (fan < 1) return 0;
    // 6 fan reach 1000 << 5 = 32000, the maximum; larger values return early, which also keeps the
    // shift small.
    if (fan > 6) return MAX_POINTS;
    return std::min(MAX_POINTS, 1000 << (fan - 1));
}

// The win type is ignored. A dealer with a self-drawn hand of triplets has 1 + 1 + 2 = 4 fan, so
// 8000 points, paid as 16000.
ScoreResult DongbeiRuleSet::calculate_score(const std::vector<int>& hand, const Melds& melds, int, bool is_dealer,
                                            bool is_self_draw, const WinContext& context) const {
    ScoreResult r;
    r.is_dealer = is_dealer;
    r.is_self_draw = is_self_draw;
    auto add = [&r](std::string name, int fan) {
        r.fan += fan;
        r.fan_names.push_back(std::move(name));
    };

    add("平胡", 1);
    if (is_self_draw) add("自摸", 1);
    if (all_triplets(hand, melds, wildcard_tile_id())) add("飘", 2);
    int kongs = int(std::count_if(melds.begin(), melds.end(), [](const Meld& m) { return m.is_kong(); }));
    if (kongs == 1) {
        add("杠", 1);
    } else if (kongs >= 2) {
        char name[32];
        std::snprintf(name, sizeof name, "杠×%d", kongs);
        add(name, kongs);
    }
    if (context.is_gang_draw) add("杠上开花", 1);
    if (context.is_last_tile) add("海底捞月", 1);
    if (context.is_rob_gang) add("抢杠胡", 1);
    // Earned only in a hand that has a wildcard, when none is among the concealed tiles; a winning
    // tile that is the wildcard rules it out too.
    if (wildcard_tile_id() >= 0 && std::none_of(hand.begin(), hand.end(), [this](int t) { return is_wildcard(t); }))
        add("无混", 1);

    r.base_points = base_points_for(r.fan);
    // The dealer's doubling comes after the cap, so payment can reach 64000.
    r.payment_points = is_dealer ? r.base_points * 2 : r.base_points;
    return r;
}

nlohmann::json DongbeiRuleSet::metadata() const {
    nlohmann::json record = WildcardRuleSet::metadata();
    // Tells whether the switch is on; the tile itself is reported by round_metadata().
    record["wildcard"] = _use_wildcard;
    return record;
}

}  // namespace jz
