#pragma once
// The developer demo: hosts the demo island room and, with a seat count, starts its match with a
// fixed seed, so that a demo plays the same way on every run.
#include <cstdint>

namespace jz {

class JorviZetApp;

class IslandDemo {
public:
    static constexpr const char* NICKNAME = "海岛船长";
    static constexpr const char* ROOM_NAME = "酷噜海岛试玩";
    static constexpr int CAPACITY = 6;
    static constexpr uint64_t SEED = 21019;

    // Hosts the room unless a match is active; `players` 2 to 6 starts it, 0 does not.
    static void run(JorviZetApp& app, int players);
};

}  // namespace jz
