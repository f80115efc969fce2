/*
 * Connects the room host to the mahjong engine: it builds matches from the room's rules and
 * screens commands before a running match sees them. The maker closure creates a match and puts it
 * in its setup phase, so play starts only with a later begin command. Commands pass the
 * permission, match and payload checks in that order, and an accepted begin hands the match's
 * options back to the host to keep.
 */
#include "MahjongModule.h"

#include <cmath>

#include "CommandResult.h"
#include "GameManifest.h"
#include "GameRandom.h"
#include "JorviZetProtocol.h"
#include "JsonRead.h"
#include "MahjongMatch.h"
#include "MahjongVariants.h"

namespace jz {

using P = JorviZetProtocol;

MahjongModule::Maker MahjongModule::matches(uint64_t seed, std::function<double()> unix_seconds) {
    // Held by shared pointer because a std::function may be copied: all copies of the maker
    // advance one generator, so successive matches take successive seeds from it.
    auto seeds = std::make_shared<GameRandom>(seed);
    return [seeds, unix_seconds = std::move(unix_seconds)](const std::vector<GameSeat>& seats, const json& options,
                                                          int64_t) -> std::unique_ptr<MahjongEngine> {
        auto match = std::make_unique<MahjongMatch>(seeds->next());
        match->setup(seats, options, int64_t(std::floor(unix_seconds())));
        return match;
    };
}

GameRules MahjongModule::rules() {
    return {"mahjong", MahjongVariants::defaults(), &MahjongVariants::normalize};
}

std::string_view MahjongModule::game() const { return GameManifest::MAHJONG; }

std::string_view MahjongModule::view_type() const { return P::MJ_VIEW; }

// A full table of the catalogue's seats, AI filling what members leave.
GameSeating MahjongModule::seating() const {
    const GameEntry entry = GameManifest::get_game(game());
    GameSeating seating;
    seating.game = std::string(game());
    seating.most_members = entry.maxHumans;
    seating.too_many_members = "mahjong_max_four_players";
    seating.table_seats = entry.seats;
    seating.table_too_small = "mahjong_capacity_too_small";
    seating.table_not_full = "not_enough_players";
    return seating;
}

std::unique_ptr<MatchEngine> MahjongModule::make_match(const MatchSetup& setup) {
    // This is a copy, so adding the response time leaves the room's own rules unchanged.
    json options = setup.rules[rules().key];
    options["responseSeconds"] = setup.rules["responseSeconds"];
    return _maker(setup.seats, options, setup.now_ms);
}

bool MahjongModule::owns(std::string_view type) const {
    return type == P::MJ_DISCARD || type == P::MJ_ACTION || type == P::MJ_CONFIG || type == P::MJ_BEGIN ||
           type == P::MJ_NEXT || type == P::MJ_SETUP || type == P::MJ_END;
}

json MahjongModule::command(GameHost& host, const std::string& actor, const std::string& type, const json& payload,
                            const std::string& request_id, const std::string&) {
    // Discards and actions may come from any actor at this point, while the other types are for
    // the host alone.
    const bool seat_command = type == P::MJ_DISCARD || type == P::MJ_ACTION;
    if (!seat_command && actor != host.host_id()) return command_error("forbidden");
    // The cast relies on this module's matches coming from `_maker`, whose return type is
    // MahjongEngine.
    auto* match = static_cast<MahjongEngine*>(host.match_of(*this));
    if (!match) return command_error("no_game");
    // The `contains` test must come first, because `[]` on a const json does not insert a missing
    // key.
    if (type == P::MJ_CONFIG && !(payload.contains("options") && payload["options"].is_object())) {
        return command_error("invalid_options");
    }
    if (type == P::MJ_END) {
        host.end_match();
        return command_ok();
    }
    json result = match->command(actor, type, payload, request_id, host.now_ms());
    // A refused begin leaves the kept rules as they were. The match is looked up again because the
    // command has run since the first lookup.
    if (type == P::MJ_BEGIN && read_bool(result, "ok") && host.match_of(*this)) host.keep_rules("mahjong", match->options());
    return result;
}

}  // namespace jz
