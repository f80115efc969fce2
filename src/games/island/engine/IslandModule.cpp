/*
 * Puts the island game behind the room's generic game interface. The room asks owns() whether a
 * message type belongs here and passes those that do to command(), which checks the sender's role,
 * the running match and the payload's shape before the engine sees anything. Ending a match takes
 * its own path through end(). The table in play_keys() serves both steps, so a type added there is
 * claimed and checked together. Matches come from a maker function, and matches() builds one that
 * seeds each match from a shared generator.
 */
#include "IslandModule.h"

#include <algorithm>
#include <map>

#include "CommandResult.h"
#include "GameManifest.h"
#include "GameRandom.h"
#include "IslandMatch.h"
#include "IslandOptions.h"
#include "JorviZetProtocol.h"
#include "JsonRead.h"

namespace jz {

using P = JorviZetProtocol;

namespace {

// The island play commands and the payload keys of their own.
const std::map<std::string, std::vector<std::string_view>, std::less<>>& play_keys() {
    // Built once, on the first call. The transparent std::less<> lets owns() look up a string_view
    // without making a std::string.
    static const std::map<std::string, std::vector<std::string_view>, std::less<>> keys = [] {
        std::map<std::string, std::vector<std::string_view>, std::less<>> out;
        for (const char* type : {P::ISLAND_ROLL, P::ISLAND_BUY, P::ISLAND_SKIP, P::ISLAND_UPGRADE, P::ISLAND_END_TURN,
                                 P::ISLAND_PAY_DEBT, P::ISLAND_CONCEDE, P::ISLAND_LEAVE_SERVICE, P::ISLAND_FERRY}) {
            out[type] = {};
        }
        for (const char* type : {P::ISLAND_USE_ITEM, P::ISLAND_DISCARD_ITEM}) {
            out[type] = {"itemInstanceId", "targetType", "target"};
        }
        for (const char* type : {P::ISLAND_MORTGAGE, P::ISLAND_REDEEM, P::ISLAND_SELL, P::ISLAND_BANK_REDEEM}) {
            out[type] = {"propertyIndex"};
        }
        out[P::ISLAND_PURCHASE_ITEM] = {"itemType", "source"};
        out[P::ISLAND_TRADE_OFFER] = {"toSeat", "giveProperty", "takeProperty", "giveCash", "takeCash"};
        for (const char* type :
             {P::ISLAND_TRADE_ACCEPT, P::ISLAND_TRADE_REJECT, P::ISLAND_TRADE_CANCEL, P::ISLAND_AUCTION_PASS}) {
            out[type] = {"marketId"};
        }
        out[P::ISLAND_AUCTION_BID] = {"marketId", "amount"};
        return out;
    }();
    return keys;
}

}  // namespace

std::string_view IslandModule::game() const { return GameManifest::MONOPOLY; }

std::string_view IslandModule::view_type() const { return P::ISLAND_VIEW; }

IslandModule::Maker IslandModule::matches(uint64_t seed) {
    // The returned function holds the generator by shared pointer, so copies of it draw from one
    // sequence. Equal seeds give the same series of match seeds, while successive matches still
    // get successive draws.
    auto seeds = std::make_shared<GameRandom>(seed);
    return [seeds](const std::vector<GameSeat>& seats, const std::string& match_id,
                   int64_t now_ms) -> std::unique_ptr<IslandEngine> {
        return IslandMatch::for_room(seats, match_id, seeds->next(), now_ms);
    };
}

std::unique_ptr<MatchEngine> IslandModule::make_match(const MatchSetup& setup) {
    return _maker(setup.seats, setup.match_id, setup.now_ms);
}

std::string IslandModule::match_id(const MatchEngine& match) const {
    return static_cast<const IslandEngine&>(match).match_id();
}

GameSeating IslandModule::seating() const {
    GameSeating seating;
    seating.game = std::string(game());
    // Has to agree with IslandMatch, whose setup takes 2 to 6 seats and which has six character
    // names.
    seating.most_members = 6;
    seating.too_many_members = "monopoly_max_six_players";
    seating.counted = true;
    seating.ai_name = "海岛伙伴 %d";
    seating.invalid_count = "monopoly_invalid_player_count";
    seating.count_below_members = "monopoly_players_below_members";
    seating.need_two_seats = "monopoly_need_two_seats";
    seating.total_within_most = true;
    seating.default_seats = 2;
    seating.ai_follows_room = false;
    return seating;
}

std::optional<std::vector<int>> IslandModule::member_rules(const json& join) const {
    std::vector<int> versions = P::island_capabilities(field(join, "supportedIslandRules"));
    // An empty list becomes nullopt, so a caller that gets a list can count on at least one
    // version in it.
    if (versions.empty()) return std::nullopt;
    return versions;
}

std::vector<int> IslandModule::host_rules() const { return P::SUPPORTED_ISLAND_RULES; }

int IslandModule::rules_version(const MatchEngine* running) const {
    // A running match reports the version it is played under; the protocol's constant stands in
    // only while there is none.
    return running ? static_cast<const IslandEngine*>(running)->rules_version() : P::ISLAND_RULES_VERSION;
}

void IslandModule::describe_room(const MatchEngine* running, bool, json& snapshot) const {
    snapshot["islandRulesVersion"] = rules_version(running);
}

void IslandModule::describe_join(const MatchEngine* running, json& accepted) const {
    accepted["islandRulesVersion"] = rules_version(running);
}

bool IslandModule::owns(std::string_view type) const {
    // These four stay out of play_keys() because command() demands a turnId for the types in that
    // table.
    return type == P::ISLAND_END || type == P::ISLAND_CONFIGURE || type == P::ISLAND_BEGIN ||
           type == P::ISLAND_CHARACTER || play_keys().count(type) > 0;
}

json IslandModule::command(GameHost& host, const std::string& actor, const std::string& type, const json& payload,
                           const std::string& request_id, const std::string&) {
    if (type == P::ISLAND_END) return end(host, actor, payload, request_id);
    const bool host_only = type == P::ISLAND_CONFIGURE || type == P::ISLAND_BEGIN;
    if (host_only && actor != host.host_id()) return command_error("forbidden");
    auto* match = static_cast<IslandEngine*>(host.match_of(*this));
    if (!match) return command_error("no_game");
    if (!has_string(payload, "matchId")) return command_error("invalid_choice");
    if (type == P::ISLAND_CONFIGURE) {
        if (!only_keys(payload, {"matchId", "options"})) return command_error("invalid_options");
        // Missing options are passed on as null. An empty result skips the compatibility test
        // below, and the match then answers the unchanged payload itself.
        const json options = IslandOptions::validated(payload.contains("options") ? payload["options"] : json());
        // Tested before the match changes, so a ruleset that some member cannot play is never
        // applied.
        if (!options.empty() &&
            !host.all_members_play(game(), IslandOptions::rules_version(read_string(options, "ruleset")))) {
            return command_error("incompatible_game_rules");
        }
        json result = match->command(actor, type, payload, request_id, host.now_ms());
        // Also after a repeat: the room's island rules version may have changed.
        if (read_bool(result, "ok")) host.broadcast_state();
        return result;
    }
    if (type == P::ISLAND_BEGIN && !only_keys(payload, {"matchId"})) return command_error("invalid_options");
    if (auto play = play_keys().find(type); play != play_keys().end()) {
        if (!read_whole(payload, "turnId", 1, 1000000)) return command_error("invalid_choice");
        // Refuses unknown keys but not absent ones. A bid with matchId, turnId, marketId and
        // amount passes, and adding "target" gives invalid_choice; without amount it still goes on
        // to the match.
        for (const auto& [name, _] : payload.items()) {
            const auto& own = play->second;
            if (name != "matchId" && name != "turnId" && std::find(own.begin(), own.end(), name) == own.end()) {
                return command_error("invalid_choice");
            }
        }
    }
    return match->command(actor, type, payload, request_id, host.now_ms());
}

json IslandModule::end(GameHost& host, const std::string& actor, const json& payload, const std::string& request_id) {
    if (actor != host.host_id()) return command_error("forbidden");
    auto* match = static_cast<IslandEngine*>(host.match_of(*this));
    if (!match) return command_error("no_game");
    if (!has_string(payload, "matchId") || read_string(payload, "matchId") != match->match_id()) {
        return command_error("stale_action");
    }
    // Must come before the phase test: a resent request that finds the match already "finished"
    // would otherwise reach end_match() and close the match along with its result.
    if (match->has_end_request(request_id)) return command_ok();
    const std::string phase = match->phase();
    // A match in play is finished early and stays with the host, so ending it completely takes a
    // second request with a new id. In these three phases there is no play to cut short, and the
    // host drops the match at once.
    if (phase != "setup" && phase != "characters" && phase != "finished") {
        match->record_end_request(request_id);
        match->finish_early(host.now_ms());
        return command_ok();
    }
    host.end_match();
    return command_ok();
}

}  // namespace jz
