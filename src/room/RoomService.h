#pragma once
// The state of one hosted room: code, name, capacity, game, AI seats, options, members and chat.
// Every operation a member can ask for checks who asks and what is asked and answers a
// `CommandResult` ({"ok": bool, "error"?: code}), remembered under its request key so that a
// resent request gets the same answer and changes nothing.
//
// Every argument may come straight from the network. Records that are not objects count as
// empty; a configuration value of the wrong kind ("capacity": "x", "aiCount": [],
// "visibleNearby": 3, "game": 5) is ignored, as if it were absent; an AI seat index that is not
// a whole number is refused ("invalid_ai_seat").
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameModule.h"
#include "GameManifest.h"
#include "GameSeating.h"
#include "GameRandom.h"

namespace jz {

using json = nlohmann::json;

class RoomService {
public:
    static constexpr int MAX_CAPACITY = 20;
    static constexpr size_t MAX_CHAT_LENGTH = 500;
    static constexpr size_t CHAT_KEEP = 200;
    static constexpr size_t CHAT_ON_JOIN = 50;
    static constexpr size_t CHAT_RATE_COUNT = 5;
    static constexpr int64_t CHAT_RATE_WINDOW_MS = 3000;
    static constexpr size_t MAX_ROOM_NAME = 24;
    static constexpr int RESPONSE_SECONDS = 8;
    static constexpr std::string_view CODE_CHARS = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    static const std::array<std::string, 16> STICKERS;
    // The memo keeps this many newest answers per member, far more than a client ever resends...
    static constexpr size_t MEMO_PER_MEMBER = 256;
    // ...and forgets whole members once this many former or refused members have answers.
    static constexpr size_t MEMO_FORMER_MEMBERS = 32;

    struct Clocks {
        std::function<int64_t()> monotonic_ms;  // joins and the chat rate
        std::function<double()> unix_seconds;   // chat message times
        static Clocks system();
    };

    // `seed` drives the room code; `games` are the games' own entries of the rules record and
    // `seatings` the games' seat rules (a game without one cannot start).
    RoomService(Clocks clocks, uint64_t seed, std::vector<GameRules> games = {},
                std::vector<GameSeating> seatings = {});

    // A room snapshot, or {"ok": false, "error": "game_unavailable"}.
    json create(const std::string& owner_id, const std::string& name, int requested_capacity = 4,
                const json& options = json::object());
    json join(const std::string& member_id, const std::string& name, const std::string& key,
              const json& profile = json::object());
    void leave(const std::string& member_id);
    void set_online(const std::string& member_id, bool online);
    json configure(const std::string& actor, const json& values, const std::string& key);
    json set_ready(const std::string& actor, bool ready, const std::string& key);
    json update_profile(const std::string& actor, const json& values, const std::string& key);
    json kick(const std::string& actor, const std::string& target, const std::string& key);
    json close_room(const std::string& actor, const std::string& key);
    // Checks that the chosen game can start now; `player_count` null means none given.
    json start_game(const std::string& actor, const std::string& key, const json& player_count = nullptr);
    json chat(const std::string& actor, const std::string& text, const std::string& key,
              const std::string& kind = "text");
    // Every member's readiness becomes false (a match has started).
    void clear_readiness();
    // The game entry `key` of the rules for the next match becomes `rules` (those of a begun
    // match), normalised; nothing for a key no game has.
    void keep_rules(const std::string& key, const json& rules);
    // Raises `sequence`; members carry "avatarData".
    json snapshot() { return snapshot(true, true); }
    // The same, leaving out the chats or the members' "avatarData" (pictures travel apart).
    json snapshot(bool with_chats, bool with_pictures);

    static int seat_limit(std::string_view game_id, int room_capacity);

    const std::string& room_id() const { return _room_id; }
    const std::string& room_name() const { return _room_name; }
    const std::string& host_id() const { return _host_id; }
    int capacity() const { return _capacity; }
    const std::string& game() const { return _game; }
    int ai_count() const { return _ai_count; }
    const std::vector<int>& ai_seats() const { return _ai_seats; }
    bool visible_nearby() const { return _visible_nearby; }
    bool allow_spectate() const { return _allow_spectate; }
    bool closed() const { return _closed; }
    const json& rules() const { return _rules; }
    // Members in room order: the creator first, then by joining.
    const std::vector<json>& members() const { return _members; }
    const json* member(std::string_view id) const;
    const std::deque<json>& chats() const { return _chats; }
    int64_t sequence() const { return _sequence; }
    // The remembered answer under a request key, or nullptr for a first-time request.
    const json* processed(const std::string& key) const;

private:
    json make_member(const std::string& id, const std::string& name, bool host, const json& profile) const;
    json* find_member(std::string_view id);
    int member_count() const { return int(_members.size()); }
    int max_ai() const;
    // The chosen game's seat rules, or null.
    const GameSeating* seating() const;
    bool ai_follows_room() const;
    void sync_ai();
    json change_ai_seat(const json& values);
    json check_start(const json& player_count);
    json remember(const std::string& owner, const std::string& key, json result);
    void forget_former_members();

    Clocks _clocks;
    GameRandom _random;

    std::string _room_id;
    std::string _room_name;
    std::string _host_id;
    int _capacity = 4;
    std::string _game{GameManifest::DEFAULT_GAME};
    int _ai_count = 0;
    std::vector<int> _ai_seats;
    bool _visible_nearby = true;
    bool _allow_spectate = false;
    json _rules;
    std::vector<GameRules> _games;
    std::vector<GameSeating> _seatings;
    bool _closed = false;
    std::vector<json> _members;
    std::deque<json> _chats;
    int64_t _sequence = 0;

    std::unordered_map<std::string, json> _processed;
    std::unordered_map<std::string, std::deque<std::string>> _memo_keys;  // owner -> keys, oldest first
    std::list<std::string> _memo_owners;                                  // least recently answered first
    bool _left_since_forget = false;
    std::unordered_map<std::string, std::deque<int64_t>> _chat_times;
    int64_t _chat_serial = 0;
    bool _ai_auto = true;
};

}  // namespace jz
