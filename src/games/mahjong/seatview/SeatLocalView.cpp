/*
 * Checks table views that arrive as JSON and turns them so that the viewer's own seat becomes
 * local seat 0. The small predicates at the top describe one record kind each, and the shape check
 * combines them. Callers run that check first, then the play or the setup conversion, since the
 * conversions index into fields without checking them again. Two kinds of data are turned
 * differently: lists ordered by seat are rotated, while fields that hold a seat number are
 * recalculated.
 */
#include "SeatLocalView.h"

#include <functional>

#include "JsonRead.h"
#include "MahjongTile.h"

namespace jz {

namespace {

constexpr size_t SEATS = 4;
constexpr size_t MAX_TILES = 200;  // far above any river, hand or offer list

bool is_tile(const json& value) {
    // The range check comes first so that the cast to int cannot overflow; the tile class then
    // decides which of the remaining ids exist.
    const auto id = whole_number(value, 0, 999);
    return id && MahjongTile::is_valid(int(*id));
}

// A tile or the -1 of a hidden concealed kong.
bool is_meld_tile(const json& value) { return is_tile(value) || whole_number(value, -1, -1).has_value(); }

// The size limit is tested before any element is visited, so an oversized list costs no walk. An
// empty list passes, and callers that need an exact length test it themselves.
bool list_of(const json& value, const std::function<bool(const json&)>& good, size_t max = MAX_TILES) {
    if (!value.is_array() || value.size() > max) return false;
    for (const json& item : value)
        if (!good(item)) return false;
    return true;
}

// Absent, or present in the right kind.
bool optional(const json& record, std::string_view key, const std::function<bool(const json&)>& good) {
    const json* value = field(record, key);
    return !value || good(*value);
}

// The lower bound says which negative markers the caller accepts: 0 demands a real seat, -1 also
// allows "none", and the timer goes down to -2.
bool seat_in(const json& value, int low) { return integer(value, low, 3); }

bool four_records(const json& value) {
    return value.is_array() && value.size() == SEATS && list_of(value, [](const json& s) { return s.is_object(); });
}

// The type may be missing but the tiles may not: an absent list reads as null, which is no array
// and fails.
bool good_meld(const json& meld) {
    return meld.is_object() && optional(meld, "type", [](const json& v) { return v.is_string(); }) &&
           list_of(meld.value("tiles", json()), is_meld_tile, 4);
}

// Every field may be absent, but one that is present must have the right kind and stay within its
// limit.
bool good_player(const json& player) {
    return player.is_object() && optional(player, "concealed", [](const json& v) { return integer(v, 0, 18); }) &&
           optional(player, "discards", [](const json& v) { return list_of(v, is_tile); }) &&
           optional(player, "melds", [](const json& v) { return list_of(v, good_meld, 8); }) &&
           optional(player, "score", [](const json& v) { return v.is_number(); });
}

// Unlike a player's fields, both id and tile are required here.
bool good_hand_tile(const json& entry) {
    const json* id = field(entry, "id");
    return id && id->is_string() && id->get_ref<const std::string&>().size() <= 16 && is_tile(entry.value("tile", json()));
}

bool good_offer(const json& offer) {
    if (!offer.is_object()) return false;
    if (!list_of(offer.value("actions", json::array()), [](const json& a) { return a.is_string(); }, 16)) return false;
    // Each run must hold exactly three tiles: the limit of 3 refuses longer ones and the size test
    // refuses shorter ones.
    if (!optional(offer, "chi_options",
                  [](const json& v) { return list_of(v, [](const json& run) { return list_of(run, is_tile, 3) && run.size() == 3; }, 8); }))
        return false;
    return optional(offer, "action_tiles", [](const json& v) {
        if (!v.is_object()) return false;
        for (const auto& [key, tiles] : v.items())
            if (!list_of(tiles, is_tile, 16)) return false;
        return true;
    });
}

// Score changes are indexed by seat and so need all four numbers, while the ranking is a list of
// seat numbers and may be shorter.
bool good_result(const json& result) {
    if (!result.is_object()) return false;
    auto seat_or_none = [](const json& v) { return seat_in(v, -1); };
    return optional(result, "winner_seat", seat_or_none) && optional(result, "loser_seat", seat_or_none) &&
           optional(result, "score_changes",
                    [](const json& v) { return v.is_array() && v.size() == SEATS && list_of(v, [](const json& n) { return n.is_number(); }); }) &&
           optional(result, "final_ranking", [](const json& v) { return list_of(v, [](const json& s) { return seat_in(s, 0); }, SEATS); });
}

bool good_timer(const json& timer) {
    return timer.is_object() && optional(timer, "seat", [](const json& v) { return seat_in(v, -2); }) &&
           optional(timer, "remainingMs", [](const json& v) { return v.is_number() && v.get<double>() >= 0; });
}

// Entry L becomes the incoming entry (self + L) mod 4.
json reorder(const json& list, int self) {
    // Anything but a four-entry list is returned unchanged. With self 2, local seats 0, 1, 2, 3
    // take the incoming entries 2, 3, 0, 1.
    if (!list.is_array() || list.size() != SEATS) return list;
    json turned = json::array();
    for (size_t local = 0; local < SEATS; ++local) turned.push_back(list[(size_t(self) + local) % SEATS]);
    return turned;
}

// Rewrites a seat number in place. A missing field, or a value outside -2..3, is left as it was.
void turn_field(json& record, std::string_view key, int self) {
    if (!record.is_object()) return;
    auto it = record.find(key);
    if (it == record.end()) return;
    if (const auto seat = whole_number(*it, -2, 3)) *it = SeatLocalView::turn(int(*seat), self);
}

}  // namespace

// Adding 4 keeps the remainder from going negative: seat 1 seen from seat 2 is (1 - 2 + 4) % 4 =
// 3, the previous player. This matches the list rotation, which puts incoming entry 1 at local
// place 3.
int SeatLocalView::turn(int seat, int self) { return seat < 0 ? seat : (seat - self + 4) % 4; }

// The result refers either into the given view or to a shared empty record, so the view must
// outlive its use.
const json& SeatLocalView::own_offer(const json& view) {
    static const json none = json::object();
    const json* offers = field(view, "pending_actions");
    if (!offers || !offers->is_array() || offers->empty() || !(*offers)[0].is_object()) return none;
    return (*offers)[0];
}

bool SeatLocalView::well_formed(const json& view) {
    // The object test must come first, because value() throws on any other kind of JSON.
    if (!view.is_object() || !seat_in(view.value("selfSeat", json()), 0)) return false;
    if (!optional(view, "seats", four_records)) return false;
    if (!optional(view, "decisionId", [](const json& v) { return v.is_number_integer(); })) return false;
    // A setup view ends here: it has no players, phase or hand to check.
    if (read_bool(view, "setup")) return true;
    const json players = view.value("players", json());
    if (!four_records(players) || !list_of(players, good_player, SEATS)) return false;
    // The current seat may be -1 but the dealer must be a real seat. An empty last discard is
    // accepted, while a filled one must name its seat; a drawn tile is either a tile id or -1.
    return seat_in(view.value("current_seat", json()), -1) && seat_in(view.value("dealer_seat", json()), 0) &&
           integer(view.value("phase", json()), INIT, GAME_OVER) &&
           optional(view, "win_seat", [](const json& v) { return seat_in(v, -1); }) &&
           optional(view, "last_discard",
                    [](const json& v) { return v.is_object() && (v.empty() || seat_in(v.value("seat", json()), 0)); }) &&
           optional(view, "hand", [](const json& v) { return list_of(v, good_hand_tile, 18); }) &&
           optional(view, "pending_actions", [](const json& v) { return list_of(v, good_offer, SEATS); }) &&
           optional(view, "drawnTile", [](const json& v) { return integer(v, -1, -1) || is_tile(v); }) &&
           optional(view, "timer", good_timer) && optional(view, "round_result", good_result) &&
           optional(view, "wildcard", [](const json& v) { return v.is_object(); });
}

json SeatLocalView::localize(const json& view) {
    json local = view;
    // Read from the untouched input, as are the lists below, so that no value is turned twice.
    const int self = int(read_whole(view, "selfSeat", 0, 3).value_or(0));
    turn_field(local, "current_seat", self);
    turn_field(local, "dealer_seat", self);
    // After this the field is present in the result, with -1 standing for no winner, so readers
    // need no test for absence.
    if (local.contains("win_seat"))
        turn_field(local, "win_seat", self);
    else
        local["win_seat"] = -1;
    if (local.contains("last_discard") && !local["last_discard"].empty()) turn_field(local["last_discard"], "seat", self);
    if (local.contains("timer") && read_whole(local["timer"], "seat", 0, 3)) turn_field(local["timer"], "seat", self);
    // Indexing a const JSON object by a missing key is undefined, so this line relies on the shape
    // check having found the players.
    local["players"] = reorder(view["players"], self);
    if (local.contains("seats")) local["seats"] = reorder(view["seats"], self);
    if (local.contains("round_result") && local["round_result"].is_object()) {
        json& result = local["round_result"];
        turn_field(result, "winner_seat", self);
        turn_field(result, "loser_seat", self);
        // Places are rotated here but values are turned in the ranking below. With self 1, scores
        // [10, -5, -5, 0] become [-5, -5, 0, 10], and ranking [0, 1, 2, 3] becomes [3, 0, 1, 2].
        if (result.contains("score_changes")) result["score_changes"] = reorder(result["score_changes"], self);
        if (result.contains("final_ranking"))
            for (json& seat : result["final_ranking"]) seat = turn(int(whole_number(seat, 0, 3).value_or(0)), self);
    }
    return local;
}

std::string SeatLocalView::seat_name(const json& local_view, int seat) {
    // This range test also makes the casts to size_t below valid, as a negative seat would become
    // a huge index.
    if (seat < 0 || seat >= int(SEATS)) return {};
    const json seats = read_list(local_view, "seats");
    std::string name = size_t(seat) < seats.size() ? read_string(seats[size_t(seat)], "name") : "";
    if (!name.empty()) return name;
    const json players = read_list(local_view, "players");
    return size_t(seat) < players.size() ? read_string(players[size_t(seat)], "nickname") : "";
}

json SeatLocalView::localize_setup(const json& view) {
    const int self = int(read_whole(view, "selfSeat", 0, 3).value_or(0));
    json players = json::array();
    for (size_t i = 0; i < SEATS; ++i)
        players.push_back({{"discards", json::array()}, {"melds", json::array()}, {"concealed", 0}, {"score", 0}});
    // Fills in the fields of a play view with neutral values. Phase -1 lies outside
    // INIT..GAME_OVER, so it matches no hand phase, and the four players are identical and need no
    // turning.
    return {{"setup", true},
            {"seats", reorder(read_list(view, "seats"), self)},
            {"players", players},
            {"options", read_record(view, "options")},
            {"hand", json::array()},
            {"pending_actions", json::array()},
            {"phase", -1},
            {"current_seat", -1},
            {"dealer_seat", -1},
            {"last_discard", json::object()},
            {"timer", {{"seat", -1}}},
            {"decisionId", read_whole(view, "decisionId", INT64_MIN, INT64_MAX).value_or(-1)}};
}

}  // namespace jz
