/*
 * Decides whether a JSON record is a well-formed view of a match, giving up at the first fault.
 * Small helpers check one field each for presence, type and range, and larger ones combine them
 * for players, moves and logs. The team list taken from the players is then the reference for the
 * other team fields: the active teams, the receiver's own team, the current team, the winner and
 * the team that moved. Values are read out only after their range check has passed, and the order
 * of tests relies on that.
 */
#include "AeroViewCheck.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "AeroRoomMatch.h"
#include "JsonRead.h"
#include "Utf8Text.h"
#include "JorviZetProtocol.h"

namespace jz {

namespace {

constexpr int64_t MAX_ID = AeroRoomMatch::MAX_ID;

bool whole(const json& record, std::string_view key, int64_t low, int64_t high) {
    const json* value = field(record, key);
    return value && integer(*value, low, high);
}

// Dereferences the result unchecked, so whole() must have accepted the same field first.
int64_t whole_of(const json& record, std::string_view key) { return *read_whole(record, key, INT64_MIN, INT64_MAX); }

bool text(const json& record, std::string_view key, size_t min_len, size_t max_len) {
    const json* value = field(record, key);
    if (!value || !value->is_string()) return false;
    // Length is counted in code points, not bytes: a name of four Chinese characters counts as 4,
    // though it takes 12 bytes in UTF-8.
    const size_t length = cp_length(value->get_ref<const std::string&>());
    return length >= min_len && length <= max_len;
}

bool flag(const json& record, std::string_view key) {
    const json* value = field(record, key);
    return value && value->is_boolean();
}

// Takes a pointer so that the result of field() can be passed straight in; a missing field arrives
// as null and fails.
bool list_of_whole(const json* value, size_t min_count, size_t max_count, int64_t low, int64_t high) {
    if (!value || !value->is_array() || value->size() < min_count || value->size() > max_count) return false;
    return std::all_of(value->begin(), value->end(), [&](const json& item) { return integer(item, low, high); });
}

bool pieces(const json* value) { return value && valid_aero_pieces(*value); }

bool one_of(const json& record, std::string_view key, std::initializer_list<std::string_view> values) {
    if (!has_string(record, key)) return false;
    const std::string value = read_string(record, key);
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool is_team(const std::vector<int64_t>& teams, int64_t team) {
    return std::find(teams.begin(), teams.end(), team) != teams.end();
}

// The players' teams in order, or nothing when a player record is malformed.
std::optional<std::vector<int64_t>> player_teams(const json* players) {
    if (!players || !players->is_array() || players->size() < 2 || players->size() > 4) return std::nullopt;
    std::vector<int64_t> teams;
    for (const json& player : *players) {
        if (!one_of(player, "kind", {"human", "ai"}) || !flag(player, "online") || !whole(player, "team", 0, 3) ||
            !text(player, "name", 0, 48) || !text(player, "memberId", 0, 96))
            return std::nullopt;
        const int64_t team = whole_of(player, "team");
        // Two players on one team would make team lookups ambiguous, so a repeated team spoils the
        // whole list.
        if (is_team(teams, team)) return std::nullopt;
        teams.push_back(team);
    }
    return teams;
}

// The empty record that a missing plan is written as fails here, because it has no "team".
bool move_result(const json* result, const std::vector<int64_t>& teams) {
    if (!result || !result->is_object()) return false;
    if (!whole(*result, "team", 0, 3) || !is_team(teams, whole_of(*result, "team"))) return false;
    // A move may start at -1 but not end there, so "from" allows -1 and "to" begins at 0.
    if (!whole(*result, "piece", 0, 3) || !whole(*result, "from", -1, 56) || !whole(*result, "to", 0, 57)) return false;
    // The limits of 8 steps, 4 events and 12 captures match the array sizes in AeroPlan; raising
    // one there needs the same change here.
    if (!list_of_whole(field(*result, "route"), 1, 8, 0, 57)) return false;
    const json* events = field(*result, "events");
    if (!events || !events->is_array() || events->size() > 4) return false;
    for (const json& event : *events) {
        if (!event.is_string()) return false;
        const std::string& name = event.get_ref<const std::string&>();
        if (name != "launch" && name != "jump" && name != "flight" && name != "finish") return false;
    }
    const json* captures = field(*result, "captures");
    if (!captures || !captures->is_array() || captures->size() > 12) return false;
    return std::all_of(captures->begin(), captures->end(),
                       [](const json& pair) { return list_of_whole(&pair, 2, 2, 0, 3); });
}

bool move(const json* value, const std::string& phase, const std::vector<int64_t>& teams) {
    if (!value || !value->is_object()) return false;
    // An empty record means no move has been made yet. It is fine in other phases, but "moving"
    // needs a move to show.
    if (value->empty()) return phase != "moving";
    // The age may far exceed the total, as the last move stays in the view after it has ended. The
    // 15000 limit leaves room for the longest move: six steps, jump, flight, twelve captures and a
    // finish take 240 + 840 + 500 + 950 + 7800 + 500 = 10830 ms.
    return whole(*value, "id", 1, MAX_ID) && pieces(field(*value, "before")) && whole(*value, "ageMs", 0, MAX_ID) &&
           whole(*value, "remainingMs", 0, 15000) && whole(*value, "totalMs", 0, 15000) &&
           move_result(field(*value, "result"), teams);
}

bool logs(const json* value) {
    // Equal to AeroRoomMatch::MAX_LOGS; a sender keeping more lines would have its views refused.
    if (!value || !value->is_array() || value->size() > 24) return false;
    return std::all_of(value->begin(), value->end(),
                       [](const json& line) { return line.is_string() && cp_length(line.get_ref<const std::string&>()) <= 256; });
}

}  // namespace

bool valid_aero_pieces(const json& value) {
    if (!value.is_array() || value.size() != 4) return false;
    return std::all_of(value.begin(), value.end(), [](const json& team) { return list_of_whole(&team, 4, 4, -1, 57); });
}

bool valid_aero_view(const json& view) {
    if (!view.is_object() || read_string(view, "game") != "aeroplane") return false;
    if (!whole(view, "aeroplaneRulesVersion", JorviZetProtocol::AEROPLANE_RULES_VERSION,
               JorviZetProtocol::AEROPLANE_RULES_VERSION))
        return false;
    if (!text(view, "matchId", 1, 96)) return false;
    for (std::string_view key : {"version", "turnId", "roundId", "roundNumber"})
        if (!whole(view, key, 1, MAX_ID)) return false;
    if (!one_of(view, "phase", {"roll", "rolling", "choose", "moving", "skip", "finished"})) return false;
    if (!pieces(field(view, "pieces"))) return false;
    const std::optional<std::vector<int64_t>> teams = player_teams(field(view, "players"));
    if (!teams) return false;
    const json* active = field(view, "activeTeams");
    if (!list_of_whole(active, teams->size(), teams->size(), 0, 3)) return false;
    // Same teams in the same order: players on 0 and 2 need [0, 2], and [2, 0] is refused. Reading
    // each item unchecked is fine, since the list check above covered size and range.
    for (size_t i = 0; i < teams->size(); ++i)
        if (*whole_number((*active)[i], 0, 3) != (*teams)[i]) return false;
    // Starting at 0 refuses the view of a member without a seat, whose selfSeat is -1. The bound
    // also protects the index into the teams just below.
    if (!whole(view, "selfSeat", 0, int64_t(teams->size()) - 1)) return false;
    if (!whole(view, "selfTeam", 0, 3) || whole_of(view, "selfTeam") != (*teams)[size_t(whole_of(view, "selfSeat"))])
        return false;
    if (!whole(view, "currentTeam", 0, 3) || !is_team(*teams, whole_of(view, "currentTeam"))) return false;
    if (!whole(view, "die", 0, 6) || !whole(view, "sixes", 0, 3) || !whole(view, "winner", -1, 3)) return false;
    // -1 stands for no winner yet; any other value must be a team that is playing.
    const int64_t winner = whole_of(view, "winner");
    if (winner != -1 && !is_team(*teams, winner)) return false;
    // The time limit equals HUMAN_MS, to which the sender clamps. rollId may be 0, its value
    // before the first roll, unlike the ids above that begin at 1.
    if (!whole(view, "remainingMs", 0, 30000) || !whole(view, "rollId", 0, MAX_ID) || !flag(view, "canRoll"))
        return false;
    const json* legal = field(view, "legalPieces");
    if (!list_of_whole(legal, 0, 4, 0, 3)) return false;
    // The set drops repeats, so [1, 1] leaves one entry against a list size of 2 and is refused.
    std::set<int64_t> distinct;
    for (const json& piece : *legal) distinct.insert(*whole_number(piece, 0, 3));
    if (distinct.size() != legal->size()) return false;
    if (!logs(field(view, "logs"))) return false;
    return move(field(view, "move"), read_string(view, "phase"), *teams);
}

}  // namespace jz
