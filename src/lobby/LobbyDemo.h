#pragma once
// The demonstrations the developer arguments ask for, run once at the lobby's start when the
// app is not in a room: a target ("page": home, create, host, mahjong, room, room_wide) or a
// join ("join"), then the common steps ("modal", "bubble", "shot").
namespace jz {

class LobbyScreen;

class LobbyDemo {
public:
    static constexpr double SHOT_DELAY_S = 1.2;
    static constexpr double JOIN_SHOT_DELAY_S = 6.0;
    static constexpr double BEGIN_AFTER_S = 1.0;

    static void run(LobbyScreen& screen);
};

}  // namespace jz
