#pragma once
// The local record of the mahjong hands this device's player took part in: "mahjong_history.json"
// in the per-user data folder, a JSON array of sessions (one per match id, most recently updated
// first, at most MAX_SESSIONS), each with its hands oldest first. Seats in the file are local
// seats: 0 is this device's player, 1..3 the following seats in playing order, as the table
// screen's seat-local view has them. Besides storing, it computes the standings and the texts the
// history panel and the share card show.
//
// The file is read as untrusted: entries of the wrong shape are dropped, numbers are taken as whole
// numbers, and a file that cannot be read as a history is moved aside before a new one is written.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class MahjongHistory {
public:
    static constexpr size_t MAX_SESSIONS = 100;
    static constexpr std::string_view FILE_NAME = "mahjong_history.json";
    // Wind names by wind number (0 East .. 3 North), as source texts.
    static constexpr std::array<std::string_view, 4> WINDS{"东", "南", "西", "北"};
    static constexpr std::string_view ROUND_PATTERN = "%s风圈 第 %d 局";

    // Unix seconds of recording; tests replace it.
    static inline int64_t (*unix_now)() = nullptr;

    // Each file operation takes the per-user data folder; an empty one keeps nothing.
    // Adds the finished hand of a seat-local view to the session of its match. False when the view
    // is no finished hand, the hand is stored already, or the file could not be written.
    static bool record(const std::filesystem::path& folder, const json& view, std::string_view room_name);
    // The stored sessions in file order; empty when there is no readable history.
    static std::vector<json> load_all(const std::filesystem::path& folder);
    // Leaves an empty history; false when the file could not be written.
    static bool clear(const std::filesystem::path& folder);
    // The file in `folder`; empty when there is no folder.
    static std::filesystem::path file_path(const std::filesystem::path& folder);

    // {"name", "me", "ai", "total", "wins", "seat"} per player, highest total first, equal totals in seat order.
    static std::vector<json> standings(const json& session);
    static int64_t my_total(const json& session);
    // 1-based place of the local player in `standings`, 0 when no player is marked "me".
    static int my_rank(const json& session);

    // Display texts, translated.
    static std::string variants_text(const json& session);
    static std::string variant_text(const json& round);
    static std::string round_text(const json& round);
    static std::string round_summary(const json& session, const json& round);
    // "你" for the local player, else the stored name.
    static std::string who(const json& player);
    // Local time of the instant, with that instant's own time-zone offset: "MM/DD hh:mm", or
    // "YYYY-MM-DD hh:mm" with the year.
    static std::string time_text(int64_t unix_seconds, bool with_year = false);

    // A stored number as a whole number (reals cut toward zero), `fallback` when it is none.
    static int64_t whole(const json& record, std::string_view key, int64_t fallback = 0);
    static int64_t whole_value(const json& value, int64_t fallback = 0);
};

}  // namespace jz
