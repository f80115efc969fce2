/*
 * Turns an untrusted view into plain values, with a fallback for each reader. Callers get copies
 * rather than references into the view.
 */
#include "IslandViewRead.h"

#include <algorithm>

#include "JsonRead.h"

namespace jz::island {

std::string phase_of(const json& view) { return read_string(view, "phase"); }

json players_of(const json& view) {
    json players = read_list(view, "players");
    if (players.size() > MAX_SEATS) players.erase(players.begin() + MAX_SEATS, players.end());
    return players;
}

int seat_at(const json& record, const char* key) {
    return static_cast<int>(read_whole(record, key, -1, MAX_SEATS - 1).value_or(-1));
}

int self_seat(const json& view) {
    const int seat = seat_at(view, "selfSeat");
    // The seat must also exist in the list: seat 4 with three players gives -1.
    return seat >= 0 && static_cast<size_t>(seat) < players_of(view).size() ? seat : -1;
}

json player_at(const json& view, int seat) {
    if (seat < 0) return json::object();
    const json* players = field(view, "players");
    // Bounded by the real length of the array, so indexing cannot run past its end.
    if (!players || !players->is_array() || static_cast<size_t>(seat) >= players->size()) return json::object();
    const json& player = (*players)[static_cast<size_t>(seat)];
    return player.is_object() ? player : json::object();
}

int64_t coins(const json& record, const char* key, int64_t fallback) {
    const json* value = field(record, key);
    if (!value || !value->is_number()) return fallback;
    const double number = value->get<double>();
    // Only NaN differs from itself; it must go before the clamp, which would let it through to the
    // cast.
    if (!(number == number)) return fallback;
    // Clamping comes before the cast because converting an oversized double to an integer is
    // undefined. Fractions are dropped: 12.7 gives 12.
    return static_cast<int64_t>(std::clamp<double>(number, -double(MAX_COINS), double(MAX_COINS)));
}

int64_t whole(const json& record, const char* key, int64_t low, int64_t high, int64_t fallback) {
    return read_whole(record, key, low, high).value_or(fallback);
}

json value_at(const json& record, const char* key) {
    const json* value = field(record, key);
    return value ? *value : json();
}

// Every other string counts as in play, including an empty one.
bool in_play(const std::string& phase) { return phase != "setup" && phase != "characters" && phase != "finished"; }

}  // namespace jz::island
