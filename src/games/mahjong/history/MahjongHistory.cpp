/*
 * Keeps finished hands in a JSON file, grouped into one session per match with the latest first,
 * and turns sessions into standings and display text. record() loads the file, adds the hand to
 * its match's session, moves that session to the front and writes everything back. Nothing is
 * cached between calls. The display methods work on the stored JSON and fall back to defaults
 * where a field is missing, so older records can still be shown.
 */
#include "MahjongHistory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "FileIO.h"
#include "JsonRead.h"
#include "Utf8Text.h"
#include "I18n.h"
#include "JorviZetProtocol.h"
#include "MahjongTile.h"
#include "MahjongVariants.h"

namespace jz {

namespace {

// The phase a view must report before record() accepts it.
constexpr int GAME_OVER = 4;
constexpr int SEATS = 4;
constexpr int MAX_NAME = 64;       // code points of a stored name
constexpr size_t MAX_FANS = 32;    // fan names kept of one hand
constexpr size_t MAX_TILES = 18;   // concealed tiles of a winning hand
constexpr size_t MAX_MELDS = 8;
constexpr int64_t MAX_CHANGE = 1000000000;  // keeps totals far from overflowing
// round_of() builds the stored text from these two pieces and round_text() takes it apart with
// them, so changing either would leave older texts unparsed.
constexpr std::string_view ROUND_SEPARATOR = "风圈 第 ";  // i18n-skip: pieces of the stored round text, never shown
constexpr std::string_view ROUND_SUFFIX = " 局";  // i18n-skip: as above

int64_t unix_seconds() {
    // A clock set in unix_now takes precedence over the system clock.
    if (MahjongHistory::unix_now) return MahjongHistory::unix_now();
    return int64_t(std::time(nullptr));
}

// Numbers of the file and of views as whole numbers, reals cut toward zero, kept in range.
int64_t whole_of(const json& value, int64_t fallback) {
    if (value.is_number_integer()) {
        // An unsigned value above INT64_MAX has no int64_t equivalent, so it gives the fallback
        // instead of wrapping to a negative number.
        if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX)) return fallback;
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Infinities and NaN must not reach the cast, and up to 9.0e15 a double still holds every
        // whole number exactly. A value of -2.7 becomes -2.
        if (!std::isfinite(number) || std::fabs(number) > 9.0e15) return fallback;
        return int64_t(std::trunc(number));
    }
    return fallback;
}

std::string tr(std::string_view source) { return I18n::text(source); }

std::string filled(std::string_view pattern, json::array_t args) { return I18n::render(I18n::message(pattern, std::move(args))); }

int seat_or_none(const json& record, std::string_view key) {
    const int64_t seat = MahjongHistory::whole(record, key, -1);
    // The range is tested on 64 bits before narrowing; otherwise 4294967296 could turn into seat
    // 0.
    return seat >= 0 && seat < SEATS ? int(seat) : -1;
}

int tile_or_none(const json& value) {
    const int64_t id = whole_of(value, -1);
    return id >= 0 && id < 1000 && MahjongTile::is_valid(int(id)) ? int(id) : -1;
}

// Unknown tiles are dropped and do not use up the limit; anything but a list gives an empty list.
json tiles_of(const json& list, size_t max) {
    json tiles = json::array();
    if (!list.is_array()) return tiles;
    for (const json& item : list) {
        const int tile = tile_or_none(item);
        if (tile >= 0 && tiles.size() < max) tiles.push_back(tile);
    }
    return tiles;
}

std::string name_of(const json& record, std::string_view key) {
    return JorviZetProtocol::clean_text(read_string(record, key), MAX_NAME);
}

json players_of(const json& seats) {
    json players = json::array();
    // Produces four players whatever the view holds: a missing seat gets an empty name and is not
    // marked as AI. The view is seat-local, so its own player is seat 0.
    for (int seat = 0; seat < SEATS; ++seat) {
        const json summary = seats.is_array() && size_t(seat) < seats.size() ? seats[size_t(seat)] : json::object();
        players.push_back({{"name", name_of(summary, "name")},
                           {"me", seat == 0},
                           {"ai", read_string(summary, "kind") == "ai"}});
    }
    return players;
}

// The shape record() needs before it writes names into the stored players by index.
bool four_objects(const json& list) {
    return list.is_array() && list.size() == SEATS &&
           std::all_of(list.begin(), list.end(), [](const json& entry) { return entry.is_object(); });
}

// One finished hand of a seat-local view, as the file keeps it.
json round_of(const json& view, const json& result, int64_t deal, int64_t now) {
    const MahjongVariant& variant = MahjongVariants::variant(read_string(read_record(view, "options"), "variant"));
    // The second modulo lifts negative values: -1 becomes 3. The result indexes WINDS below, so it
    // must stay within 0..3.
    const int wind = int(((MahjongHistory::whole(view, "round_wind") % 4) + 4) % 4);
    const int64_t number = std::clamp<int64_t>(MahjongHistory::whole(view, "round_number", 1), 1, 1 << 20);
    const bool draw = read_bool(result, "is_draw");
    // A draw overrides the self-draw flag, so a contradictory result is stored as a draw.
    const bool self_draw = !draw && read_bool(result, "is_self_draw");

    json changes = json::array();
    const json scores = read_list(result, "score_changes");
    for (int seat = 0; seat < SEATS; ++seat) {
        // A missing or non-numeric score counts as 0, so there are four changes in every record.
        const int64_t change = size_t(seat) < scores.size() ? whole_of(scores[size_t(seat)], 0) : 0;
        changes.push_back(std::clamp(change, -MAX_CHANGE, MAX_CHANGE));
    }
    json fan_names = json::array(), hand = json::array(), melds = json::array();
    // A draw has no winning hand, so its fan names, tiles and melds stay empty.
    if (!draw) {
        for (const json& name : read_list(result, "fan_names"))
            if (name.is_string() && fan_names.size() < MAX_FANS) fan_names.push_back(cp_left(name.get<std::string>(), MAX_NAME));
        hand = tiles_of(read_list(result, "winner_hand"), MAX_TILES);
        for (const json& meld : read_list(result, "winner_melds")) {
            if (!meld.is_object() || melds.size() >= MAX_MELDS) continue;
            melds.push_back({{"type", cp_left(read_string(meld, "type"), 16)}, {"tiles", tiles_of(read_list(meld, "tiles"), 4)}});
        }
    }
    const json wildcard = read_record(view, "wildcard");
    // -1 stands for "none": a draw has no winner, loser or winning tile, and a self-draw has no
    // loser and no separate winning tile. The wind and number are stored both as numbers and as
    // text; round_text() prefers the numbers.
    return {{"deal", deal},
            {"time", now},
            {"variant", variant.name},
            {"variantId", variant.id},
            {"roundWind", wind},
            {"roundNumber", number},
            {"round", std::string(MahjongHistory::WINDS[size_t(wind)]).append(ROUND_SEPARATOR).append(std::to_string(number)).append(ROUND_SUFFIX)},
            {"dealer", seat_or_none(view, "dealer_seat")},
            {"draw", draw},
            {"drawReason", draw ? cp_left(read_string(result, "draw_reason"), MAX_NAME) : std::string()},
            {"winner", draw ? -1 : seat_or_none(result, "winner_seat")},
            {"loser", draw || self_draw ? -1 : seat_or_none(result, "loser_seat")},
            {"selfDraw", self_draw},
            {"robGang", !draw && read_bool(result, "is_rob_gang")},
            {"fan", draw ? 0 : std::clamp<int64_t>(MahjongHistory::whole(result, "fan"), 0, 1000)},
            {"fanNames", fan_names},
            {"hand", hand},
            {"melds", melds},
            {"winTile", draw || self_draw ? -1 : tile_or_none(result.value("win_tile", json()))},
            {"wildcard", tile_or_none(wildcard.value("tileId", json()))},
            {"changes", changes}};
}

struct Loaded {
    std::vector<json> sessions;
    bool readable = true;  // false: a file is there but holds no history we can read
};

Loaded load(const std::filesystem::path& path) {
    Loaded loaded;
    std::error_code error;
    // A file that does not exist yet is an ordinary empty history, so readable stays true.
    if (path.empty() || !std::filesystem::exists(path, error)) return loaded;
    const auto text = read_file(path);
    const auto parsed = text ? parse_json(*text) : std::nullopt;
    if (!parsed || !parsed->is_array()) {
        loaded.readable = false;
        return loaded;
    }
    for (const json& entry : *parsed) {
        const json* rounds = field(entry, "rounds");
        // Entries without a list of rounds are skipped, and so are missing from the file after the
        // next write.
        if (!rounds || !rounds->is_array()) continue;
        json session = entry;
        json& kept = session["rounds"];
        // Rounds that are not objects are removed here, because the later code reads each round by
        // its keys.
        kept.erase(std::remove_if(kept.begin(), kept.end(), [](const json& round) { return !round.is_object(); }),
                   kept.end());
        loaded.sessions.push_back(std::move(session));
    }
    return loaded;
}

// Keeps an unreadable history for its owner instead of writing over it.
bool move_aside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    // The time in seconds makes the name distinct, as in ".unreadable-1700000000". The file stays
    // in its folder, so a plain rename is enough.
    aside += ".unreadable-" + std::to_string(unix_seconds());
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    return !error;
}

bool write(const std::filesystem::path& path, const std::vector<json>& sessions) {
    return write_file_atomic(path, dump(json(sessions)));
}

}  // namespace

int64_t MahjongHistory::whole_value(const json& value, int64_t fallback) { return whole_of(value, fallback); }

int64_t MahjongHistory::whole(const json& record, std::string_view key, int64_t fallback) {
    const json* value = field(record, key);
    return value ? whole_of(*value, fallback) : fallback;
}

std::filesystem::path MahjongHistory::file_path(const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    return folder / FILE_NAME;
}

// False means that nothing was written: the hand is unfinished or already stored, there is no
// folder, or a file operation failed.
bool MahjongHistory::record(const std::filesystem::path& folder, const json& view, std::string_view room_name) {
    const json result = read_record(view, "round_result");
    if (result.empty() || whole(view, "phase", -1) != GAME_OVER) return false;
    const std::filesystem::path path = file_path(folder);
    if (path.empty()) return false;
    const std::string key = read_string(view, "matchId");
    const int64_t deal = whole(view, "dealId", 0);
    const int64_t now = unix_seconds();

    Loaded loaded = load(path);
    // If the unreadable file cannot be moved away, recording stops here, as the write below would
    // replace it.
    if (!loaded.readable && !move_aside(path)) return false;
    std::vector<json>& sessions = loaded.sessions;
    auto found = std::find_if(sessions.begin(), sessions.end(),
                              [&](const json& session) { return read_string(session, "key") == key && has_string(session, "key"); });
    json session;
    if (found != sessions.end()) {
        // The same finished hand may be reported more than once; its deal id lets it in once per
        // match. Stored rounds without a deal id are not compared.
        for (const json& round : (*found)["rounds"])
            if (field(round, "deal") && whole(round, "deal", -1) == deal) return false;
        // Moved out before the erase, which invalidates the iterator; the session goes back in at
        // the front below.
        session = std::move(*found);
        sessions.erase(found);
    } else {
        session = {{"key", key},
                   {"time", now},
                   {"room", JorviZetProtocol::clean_text(room_name, MAX_NAME)},
                   {"rounds", json::array()},
                   {"players", players_of(read_list(view, "seats"))}};
    }
    session["rounds"].push_back(round_of(view, result, deal, now));
    // Players are rebuilt when the stored ones are not four objects, because the loop below writes
    // into them by seat.
    if (!four_objects(session.value("players", json()))) session["players"] = players_of(read_list(view, "seats"));
    const json seats = read_list(view, "seats");
    for (int seat = 0; seat < SEATS; ++seat) {
        const json summary = size_t(seat) < seats.size() ? seats[size_t(seat)] : json::object();
        // Names are refreshed with every hand, so the latest ones are shown, while the "me" and
        // "ai" marks stay as first stored.
        session["players"][size_t(seat)]["name"] = name_of(summary, "name");
    }
    session["updated"] = now;
    sessions.insert(sessions.begin(), std::move(session));
    // The sessions at the end are those updated longest ago, so they are the ones dropped.
    if (sessions.size() > MAX_SESSIONS) sessions.resize(MAX_SESSIONS);
    return write(path, sessions);
}

std::vector<json> MahjongHistory::load_all(const std::filesystem::path& folder) {
    // An unreadable file gives an empty list here and is left in place; only record() moves it
    // aside.
    return load(file_path(folder)).sessions;
}

bool MahjongHistory::clear(const std::filesystem::path& folder) {
    const std::filesystem::path path = file_path(folder);
    // Writes an empty list instead of deleting the file.
    return !path.empty() && write(path, {});
}

// Totals and wins are added up from the rounds on each call. Changes of +8000 and -2000 for a seat
// give a total of 6000.
std::vector<json> MahjongHistory::standings(const json& session) {
    const json players = read_list(session, "players");
    const json rounds = read_list(session, "rounds");
    std::vector<json> rows;
    for (size_t seat = 0; seat < players.size(); ++seat) {
        const json& player = players[seat];
        int64_t total = 0, wins = 0;
        for (const json& round : rounds) {
            const json changes = read_list(round, "changes");
            // Clamped again on reading, since the file may hold values that round_of() did not
            // write.
            if (seat < changes.size()) total += std::clamp(whole_of(changes[seat], 0), -MAX_CHANGE, MAX_CHANGE);
            // A missing winner reads as -1, which matches no seat.
            if (!read_bool(round, "draw") && whole(round, "winner", -1) == int64_t(seat)) ++wins;
        }
        json row = {{"me", read_bool(player, "me")},
                    {"ai", read_bool(player, "ai")},
                    {"total", total},
                    {"wins", wins},
                    {"seat", int(seat)}};
        // The name is left out when there is none, and who() then shows "?".
        if (has_string(player, "name")) row["name"] = read_string(player, "name");
        rows.push_back(std::move(row));
    }
    // Highest total first, with ties in seat order. A row's position no longer tells its seat
    // after this, which is why each row carries it.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const json& a, const json& b) { return a["total"].get<int64_t>() > b["total"].get<int64_t>(); });
    return rows;
}

int64_t MahjongHistory::my_total(const json& session) {
    for (const json& row : standings(session))
        if (row["me"].get<bool>()) return row["total"].get<int64_t>();
    return 0;
}

// Counts from 1; 0 means that no player is marked as "me". Equal totals still get different ranks,
// the lower seat first.
int MahjongHistory::my_rank(const json& session) {
    const std::vector<json> rows = standings(session);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]["me"].get<bool>()) return int(i) + 1;
    return 0;
}

std::string MahjongHistory::who(const json& player) {
    if (read_bool(player, "me")) return tr("你");
    return has_string(player, "name") ? read_string(player, "name") : "?";
}

std::string MahjongHistory::variant_text(const json& round) {
    // The id comes before the stored name, so a variant renamed later shows its present name.
    // Records without an id fall back to the name saved with them.
    if (has_string(round, "variantId")) return tr(MahjongVariants::variant(read_string(round, "variantId")).name);
    return has_string(round, "variant") ? tr(read_string(round, "variant")) : std::string();
}

std::string MahjongHistory::variants_text(const json& session) {
    std::vector<std::string> names;
    for (const json& round : read_list(session, "rounds")) {
        std::string name = variant_text(round);
        // Each name is listed once, in the order of its first round.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += (i ? " / " : "") + names[i];
    return text;
}

std::string MahjongHistory::round_text(const json& round) {
    int64_t wind = whole(round, "roundWind", -1);
    int64_t number = whole(round, "roundNumber", 0);
    if (wind < 0 || wind > 3 || number <= 0) {
        // Old records carry only the text, "南风圈 第 3 局".
        const std::string stored = read_string(round, "round");
        const size_t at = stored.find(ROUND_SEPARATOR);
        // The separator must occur exactly once; otherwise the text is shown as stored.
        if (at == std::string::npos || stored.find(ROUND_SEPARATOR, at + 1) != std::string::npos) return stored;
        const auto found = std::find(WINDS.begin(), WINDS.end(), std::string_view(stored).substr(0, at));
        // "南风圈 第 3 局" is cut into "南" and "3 局", and removing the suffix leaves "3".
        std::string_view digits = std::string_view(stored).substr(at + ROUND_SEPARATOR.size());
        if (digits.size() >= ROUND_SUFFIX.size() && digits.substr(digits.size() - ROUND_SUFFIX.size()) == ROUND_SUFFIX)
            digits.remove_suffix(ROUND_SUFFIX.size());
        // At most seven digits, so std::stoll() below cannot go out of range and throw; the digit
        // test rules out signs, spaces and an empty text.
        const bool is_number = !digits.empty() && digits.size() <= 7 &&
                               std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (found == WINDS.end() || !is_number) return stored;
        wind = found - WINDS.begin();
        number = std::stoll(std::string(digits));
    }
    // The wind is passed as a message of its own, so it is translated along with the pattern.
    return filled(ROUND_PATTERN, {I18n::message(WINDS[size_t(wind)]), number});
}

std::string MahjongHistory::round_summary(const json& session, const json& round) {
    // Tested before the winner, as a draw is stored with winner -1 and would otherwise read as
    // "结束".
    if (read_bool(round, "draw")) return tr("流局");
    const json players = read_list(session, "players");
    // Gives null for -1 or a seat beyond the list. The pointers lead into the local copy of the
    // players, so they must not outlive this call.
    const auto player = [&](int64_t seat) -> const json* {
        return seat >= 0 && size_t(seat) < players.size() ? &players[size_t(seat)] : nullptr;
    };
    const json* winner = player(whole(round, "winner", -1));
    if (!winner) return tr("结束");
    const int64_t fan = whole(round, "fan");
    // A self-draw has no loser, so it is answered before the loser is looked up.
    if (read_bool(round, "selfDraw")) return filled("%s 自摸 · %d 番", {who(*winner), fan});
    const json* loser = player(whole(round, "loser", -1));
    // A loser that cannot be found shows as "?", so the sentence stays complete.
    return filled("%s 胡牌（%s 点炮%s）· %d 番", {who(*winner), loser ? who(*loser) : "?",
                                                 read_bool(round, "robGang") ? tr("，抢杠") : std::string(), fan});
}

std::string MahjongHistory::time_text(int64_t unix_seconds, bool with_year) {
    // The instant's own offset, so a summer date stays in summer time when read in winter.
    const std::time_t instant = std::time_t(std::clamp<int64_t>(unix_seconds, 0, int64_t(1) << 40));
    std::tm local{};
    // localtime_r() fills the caller's own struct, so concurrent calls do not share a result; if
    // the conversion fails, the text is empty.
    if (!localtime_r(&instant, &local)) return {};
    char text[48];
    if (with_year) {
        // tm_year counts from 1900 and tm_mon from 0: 124 and 0 are printed as 2024-01.
        std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour, local.tm_min);
    } else {
        std::snprintf(text, sizeof text, "%02d/%02d %02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    }
    return text;
}

}  // namespace jz
