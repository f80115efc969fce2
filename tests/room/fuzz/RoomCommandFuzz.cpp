// Any sequence of room commands with any payloads keeps the room consistent and never crashes.
// Input: a JSON array of {"op", "who" (0-5), "value", "text", "kind", "key"} records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "JsonRead.h"
#include "Utf8Text.h"
#include "JorviZetProtocol.h"
#include "MahjongModule.h"
#include "RoomGames.h"
#include "RoomService.h"

namespace {

// Aborting makes the fuzzer report the input, and unlike assert() it also works in builds with
// NDEBUG.
void check(bool condition) {
    if (!condition) std::abort();
}

// Runs after each command, so a failure points to the step that broke the state.
void check_invariants(const jz::RoomService& room) {
    const int members = int(room.members().size());
    const int limit = jz::RoomService::seat_limit(room.game(), room.capacity());
    check(room.capacity() >= 1 && room.capacity() <= jz::RoomService::MAX_CAPACITY);
    check(members <= room.capacity() || members == 0);
    const auto& seats = room.ai_seats();
    check(int(seats.size()) == room.ai_count());
    check(std::is_sorted(seats.begin(), seats.end()));
    // On a sorted list equal seats are neighbours, so this proves that no seat is given twice.
    check(std::adjacent_find(seats.begin(), seats.end()) == seats.end());
    // AI seats start after the members and stay below the game's limit. When the members alone
    // reach that limit, the list has to be empty.
    for (int seat : seats) check(seat >= members && seat < limit);
    check(room.chats().size() <= jz::RoomService::CHAT_KEEP);
    for (const auto& m : room.members()) {
        check(jz::cp_length(m["name"].get<std::string>()) <= 16);
        check(m["avatarData"].get<std::string>().size() <= jz::JorviZetProtocol::MAX_AVATAR_DATA);
    }
    // Whatever a configure sends, the mahjong rules neither gain nor lose an entry.
    check(room.rules()["mahjong"].size() == 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = jz::parse_json(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed || !parsed->is_array()) return 0;
    // Clock and room are new for each input, so a saved input replays the same way.
    int64_t now = 0;
    jz::RoomService room({[&now] { return now; }, [] { return 0.0; }}, 3, {jz::MahjongModule::rules()}, jz::test::game_seatings());
    room.create("m-0", "Host", 4);
    for (const jz::json& step : *parsed) {
        now += 700;
        // A missing or unusable "who" falls back to 0, the host, so that damaged records still
        // reach the host's commands.
        const std::string who = "m-" + std::to_string(jz::read_whole(step, "who", 0, 5).value_or(0));
        const std::string op = jz::read_string(step, "op");
        // The sender is part of the key: members cannot hit each other's memo by chance, but one
        // that repeats a key does.
        const std::string key = who + ":" + jz::read_string(step, "key");
        // The presence check is required, since reading an absent key from a const record is
        // undefined. An absent value is passed on as null.
        const jz::json value = step.is_object() && step.contains("value") ? step["value"] : jz::json();
        const std::string text = jz::read_string(step, "text");
        if (op == "join") room.join(who, text, key, value);
        else if (op == "leave" && who != "m-0") room.leave(who);
        else if (op == "online") room.set_online(who, jz::read_bool(step, "value"));
        else if (op == "configure") room.configure(who, value, key);
        else if (op == "ready") room.set_ready(who, jz::read_bool(step, "value"), key);
        else if (op == "profile") room.update_profile(who, value, key);
        else if (op == "kick") room.kick(who, text, key);
        else if (op == "close") room.close_room(who, key);
        else if (op == "start") room.start_game(who, key, value);
        else if (op == "chat") room.chat(who, text, key, jz::read_string(step, "kind"));
        check_invariants(room);
    }
    (void)jz::dump(room.snapshot());
    return 0;
}
