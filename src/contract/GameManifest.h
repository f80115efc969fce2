#pragma once
// The fixed catalogue of the games a room can name: what screens show of each, its seat counts,
// and the id of the screen that runs it (the lobby maps the id to a widget).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jz {

struct GameEntry {
    std::string id;
    std::string name;  // translated in the copies the catalogue hands out
    bool available = false;
    std::string orientation;
    int minHumans = 0;
    int maxHumans = 0;
    std::optional<int> minSeats;
    int seats = 0;
    bool ai = false;
    std::string players;  // translated
    std::string summary;  // translated
    std::string icon;
    std::string fallbackIcon;  // empty: screens draw "gamepad"
    std::string color;
    std::string colorDark;
    std::string scene;  // empty for games that cannot be played
};

class GameManifest {
public:
    static constexpr std::string_view MAHJONG = "mahjong";
    static constexpr std::string_view MONOPOLY = "monopoly";
    static constexpr std::string_view AEROPLANE = "aeroplane";
    // What a room plays unless told otherwise.
    static constexpr std::string_view DEFAULT_GAME = MAHJONG;
    static constexpr std::string_view MAHJONG_SCENE = "mahjong_table";
    static constexpr std::string_view MONOPOLY_SCENE = "island_table";
    static constexpr std::string_view AEROPLANE_SCENE = "aeroplane_room";

    // A translated copy of the row; an unknown id gives the mahjong row.
    static GameEntry get_game(std::string_view id);
    static bool has(std::string_view id);
    static bool is_available(std::string_view id);
    static std::vector<GameEntry> available_games();
};

}  // namespace jz
