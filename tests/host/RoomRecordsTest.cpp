// The records the host builds from its real room state: the LAN beacon and a match's seats.
#include <gtest/gtest.h>

#include "JsonRead.h"
#include "GameSeat.h"
#include "LanDiscovery.h"
#include "RoomBeacon.h"
#include "MahjongModule.h"
#include "RoomGames.h"
#include "RoomService.h"

namespace {

using jz::json;

jz::RoomService make_room(const std::string& game, int capacity) {
    // Fixed clocks and a fixed seed make the room the same on each run. It always holds two
    // people, so seats beyond the second belong to AI players.
    jz::RoomService room({[] { return int64_t(1000); }, [] { return 1700000000.0; }}, 11, {jz::MahjongModule::rules()},
                        jz::test::game_seatings());
    room.create("m-000000000000", "Host", capacity, {{"game", game}, {"roomName", "周末局"}, {"avatar", "C07"}});
    room.join("m-000000000001", "Bea", "k1", {{"avatar", "C12"}});
    return room;
}

// The seats a host of the room's game gives a new match.
std::vector<jz::GameSeat> seats_of(const jz::RoomService& room) {
    for (const jz::GameSeating& seating : jz::test::game_seatings())
        if (seating.game == room.game()) return jz::GameSeat::for_match(seating, room.members(), room.ai_count());
    // Records the failure and returns no seats. The callers assert the size before they index, so
    // they stop there.
    ADD_FAILURE() << "no seat rules for " << room.game();
    return {};
}

}  // namespace

TEST(RoomRecords, BeaconOfARoomIsHeardAsItsNearbyRoom) {
    jz::RoomService room = make_room("aeroplane", 4);
    // The beacon goes through its text form, as it would on the network. It supplies the port
    // 8789, while the IP comes from the sender's address handed to parse_beacon.
    json beacon = jz::RoomBeacon::from_snapshot(room.snapshot(), 8789);
    std::optional<json> heard = jz::LanDiscovery::parse_beacon(jz::dump(beacon), "192.168.1.8");
    ASSERT_TRUE(heard);
    EXPECT_EQ(*heard, (json{{"roomId", room.room_id()}, {"roomName", "周末局"}, {"humans", 2}, {"capacity", 4},
                            {"game", "aeroplane"}, {"address", "192.168.1.8:8789"}}));
}

TEST(RoomRecords, SeatsOfARoomsMembers) {
    jz::RoomService room = make_room("monopoly", 6);
    // Going offline does not cost a member the seat: Bea is still second below, only marked
    // offline.
    room.set_online("m-000000000001", false);
    std::vector<jz::GameSeat> seats = seats_of(room);
    ASSERT_EQ(seats.size(), 2u + room.ai_count());
    EXPECT_EQ(seats[0].to_json(), (json{{"kind", "human"}, {"memberId", "m-000000000000"}, {"name", "Host"},
                                        {"avatar", "C07"}, {"online", true}}));
    EXPECT_EQ(seats[1].name, "Bea");
    EXPECT_FALSE(seats[1].online);

    jz::RoomService mahjong = make_room("mahjong", 4);
    seats = seats_of(mahjong);
    ASSERT_EQ(seats.size(), 4u);
    // AI names count from 1, so with two people seated, index 3 is the second AI.
    EXPECT_EQ(seats[3].name, "AI 2");

    jz::RoomService aeroplane = make_room("aeroplane", 4);
    seats = seats_of(aeroplane);
    ASSERT_EQ(seats.size(), 2u + aeroplane.ai_count());
    // Guards the index below: seats[2] exists only if there is at least one AI.
    ASSERT_GT(aeroplane.ai_count(), 0);
    EXPECT_EQ(seats[2].name, "飞行伙伴 1");
}
