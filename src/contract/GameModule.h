#pragma once
// How one game plugs into the room host: its catalogue id, the message types it owns, its view
// message, its own checks of those messages, and how its match is made. The host keeps one
// running match of one module and knows no game by name; the app's registry hands each host
// its modules (a module may keep state of its own, so each host gets its own set).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameSeat.h"
#include "GameSeating.h"
#include "MatchEngine.h"

namespace jz {

using json = nlohmann::json;

// A game's own entry in the room's rules record ("rules"): its key, its defaults, and how a value
// a host sends is cleaned.
struct GameRules {
    std::string key;
    json defaults;
    std::function<json(const json&)> normalize;
};

// What the host offers a module while it routes one of the module's messages.
class GameHost {
public:
    virtual ~GameHost() = default;

    virtual const std::string& host_id() const = 0;
    virtual int64_t now_ms() const = 0;
    // The running match when it is the asking module's, else nothing.
    virtual MatchEngine* match_of(const class GameModule& module) const = 0;
    // Whether every member's build plays `game` at `rules_version`.
    virtual bool all_members_play(std::string_view game, int rules_version) const = 0;
    // Ends the running match: ROOM_STATE, then GAME_ENDED.
    virtual void end_match() = 0;
    virtual void broadcast_state() = 0;
    // The room keeps `rules` as the game's entry `key` of its rules for its next match.
    virtual void keep_rules(const std::string& key, const json& rules) = 0;
};

class GameModule {
public:
    struct MatchSetup {
        const std::vector<GameSeat>& seats;  // members in room order, then AI seats
        const json& rules;                   // the room's rules record
        const std::string& match_id;         // empty for games whose matches carry no id
        int64_t now_ms;
    };

    virtual ~GameModule() = default;

    // The `GameManifest` id.
    virtual std::string_view game() const = 0;
    // Whether this build can make a match of the game; a start is "game_unavailable" otherwise.
    virtual bool playable() const = 0;
    // Whether the host draws a match id for each new match.
    virtual bool has_match_id() const { return true; }
    virtual std::unique_ptr<MatchEngine> make_match(const MatchSetup& setup) = 0;
    // The id a running match was given (empty when it has none).
    virtual std::string match_id(const MatchEngine& match) const = 0;

    // The command types the module answers.
    virtual bool owns(std::string_view type) const = 0;
    // A command of a type it owns: a `CommandResult`. `key` is the member's request key.
    virtual json command(GameHost& host, const std::string& actor, const std::string& type, const json& payload,
                         const std::string& request_id, const std::string& key) = 0;

    // The view message the host sends each human seat, and the prefix of its request id.
    virtual std::string_view view_type() const = 0;
    virtual std::string_view view_prefix() const = 0;

    // The game's entry in the room's rules, if it has one.
    virtual std::optional<GameRules> room_rules() const { return std::nullopt; }

    // How the game seats a room and when its match may start.
    virtual GameSeating seating() const = 0;

    // Games that only some builds play say which rules versions a member's build plays.
    virtual bool checks_members() const { return false; }
    // Read from the member's ROOM_JOIN payload; nothing when it names them wrongly.
    virtual std::optional<std::vector<int>> member_rules(const json& join) const {
        (void)join;
        return std::vector<int>{};
    }
    // What the host's own build plays, and what a member the host has no record of is taken to play.
    virtual std::vector<int> host_rules() const { return {}; }
    virtual std::vector<int> assumed_rules() const { return {}; }
    // The version every member must play: the running match's (`running` is this module's match or
    // null), else this build's.
    virtual int rules_version(const MatchEngine* running) const {
        (void)running;
        return 0;
    }

    // What the module adds to the room snapshot (`chosen`: the room names its game) and to a
    // JOIN_ACCEPTED.
    virtual void describe_room(const MatchEngine* running, bool chosen, json& snapshot) const {
        (void)running;
        (void)chosen;
        (void)snapshot;
    }
    virtual void describe_join(const MatchEngine* running, json& accepted) const {
        (void)running;
        (void)accepted;
    }
};

using GameModules = std::vector<std::unique_ptr<GameModule>>;

}  // namespace jz
