/*
 * Connects the aeroplane game to a room host: it states the seating and rules version, makes
 * matches and routes commands. Roll, move and restart go on to the running match with the host's
 * time, while the host's end command is settled here. Accepted end commands stay in a memo owned
 * by the module, since the match they ended can no longer answer a repeat.
 */
#include "AeroModule.h"

#include <algorithm>

#include "AeroRoomMatch.h"
#include "CommandResult.h"
#include "GameRandom.h"
#include "GameManifest.h"
#include "JorviZetProtocol.h"
#include "JsonRead.h"

namespace jz {

using P = JorviZetProtocol;

std::string_view AeroModule::game() const { return GameManifest::AEROPLANE; }

std::string_view AeroModule::view_type() const { return P::AERO_VIEW; }

GameSeating AeroModule::seating() const {
    GameSeating seating;
    seating.game = std::string(game());
    seating.most_members = 4;
    seating.too_many_members = "aeroplane_max_four_players";
    seating.counted = true;
    seating.ai_name = "飞行伙伴 %d";
    seating.invalid_count = "aeroplane_invalid_player_count";
    seating.count_below_members = "aeroplane_players_below_members";
    seating.need_two_seats = "aeroplane_need_two_seats";
    return seating;
}

// This build plays only its own rules; a member says whether its build does.
std::optional<std::vector<int>> AeroModule::member_rules(const json& join) const {
    // A missing or different version gives an empty list, not nullopt.
    const json* given = field(join, "supportedAeroplaneRules");
    if (given && integer(*given, P::AEROPLANE_RULES_VERSION, P::AEROPLANE_RULES_VERSION)) {
        return std::vector<int>{P::AEROPLANE_RULES_VERSION};
    }
    return std::vector<int>{};
}

std::vector<int> AeroModule::host_rules() const { return {P::AEROPLANE_RULES_VERSION}; }

int AeroModule::rules_version(const MatchEngine*) const { return P::AEROPLANE_RULES_VERSION; }

void AeroModule::describe_room(const MatchEngine*, bool chosen, json& snapshot) const {
    if (chosen) snapshot["aeroplaneRulesVersion"] = P::AEROPLANE_RULES_VERSION;
}

AeroModule::Maker AeroModule::matches(uint64_t seed) {
    // Copies of the returned maker share this generator through the shared_ptr, so they continue
    // one sequence instead of repeating it. Each match takes the next number as its own seed.
    auto seeds = std::make_shared<GameRandom>(seed);
    return [seeds](const std::vector<GameSeat>& seats, const std::string& match_id,
                   int64_t now_ms) -> std::unique_ptr<AeroEngine> {
        auto match = std::make_unique<AeroRoomMatch>(seeds->next());
        match->setup(seats, match_id, now_ms);
        return match;
    };
}

// Needs playable() to be true: calling an empty std::function throws std::bad_function_call.
std::unique_ptr<MatchEngine> AeroModule::make_match(const MatchSetup& setup) {
    return _maker(setup.seats, setup.match_id, setup.now_ms);
}

std::string AeroModule::match_id(const MatchEngine& match) const {
    return static_cast<const AeroEngine&>(match).match_id();
}

bool AeroModule::owns(std::string_view type) const {
    return type == P::AERO_ROLL || type == P::AERO_MOVE || type == P::AERO_RESTART || type == P::AERO_END;
}

json AeroModule::command(GameHost& host, const std::string& actor, const std::string& type, const json& payload,
                         const std::string& request_id, const std::string& key) {
    // Must come before the match lookup, because a repeated end command can arrive when its match
    // is already gone.
    if (type == P::AERO_END) return end(host, actor, payload, key);
    MatchEngine* match = host.match_of(*this);
    if (!match) return command_error("no_game");
    return match->command(actor, type, payload, request_id, host.now_ms());
}

json AeroModule::end(GameHost& host, const std::string& actor, const json& payload, const std::string& key) {
    if (actor != host.host_id()) return command_error("forbidden");
    if (!only_keys(payload, {"matchId", "turnId"})) return command_error("invalid_choice");
    const auto turn = read_whole(payload, "turnId", 1, AeroRoomMatch::MAX_ID);
    if (!has_string(payload, "matchId") || !turn) return command_error("invalid_choice");
    // A known key is answered before the running match is looked at. If an end with turnId 7
    // succeeded, sending it again under the same key gives ok, but turnId 8 under that key gives
    // stale_action.
    auto done = std::find_if(_end_results.begin(), _end_results.end(),
                             [&](const auto& entry) { return entry.first == key; });
    if (done != _end_results.end()) return done->second == payload ? command_ok() : command_error("stale_action");
    auto* match = static_cast<AeroEngine*>(host.match_of(*this));
    if (!match) return command_error("no_game");
    if (read_string(payload, "matchId") != match->match_id() || *turn != match->turn_id()) {
        return command_error("stale_action");
    }
    // Refused commands do not get this far, so they may be retried under the same key. The 129th
    // entry pushes out the oldest.
    _end_results.emplace_back(key, payload);
    if (_end_results.size() > AERO_END_KEEP) _end_results.pop_front();
    host.end_match();
    return command_ok();
}

}  // namespace jz
