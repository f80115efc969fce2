/*
 * Hosts the demo room and, for a non-zero player count, starts its match and reseeds the match's
 * generator, giving up at the first step that does not succeed.
 */
#include "IslandDemo.h"

#include "HostRoomServer.h"
#include "IslandMatch.h"
#include "JorviZetApp.h"
#include "JsonRead.h"

namespace jz {

void IslandDemo::run(JorviZetApp& app, int players) {
    if (app.game_active()) return;
    const json options{{"game", "monopoly"}, {"roomName", ROOM_NAME}, {"visibleNearby", false}};
    if (app.create_room(NICKNAME, CAPACITY, options).empty() || players == 0) return;
    if (!read_bool(app.start_game(players), "ok") || !app.host()) return;
    if (auto* match = dynamic_cast<IslandMatch*>(app.host()->match())) match->rng.seed(SEED);
}

}  // namespace jz
