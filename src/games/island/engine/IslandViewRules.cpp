/*
 * Decides whether an incoming island view may replace the one a device holds, and works out what a
 * held view's timers read after some time has passed. `take` asks `playable` first, then checks
 * the match and the version order, and may change the incoming record before accepting it. For
 * that last step it uses `aged`, so that both moves are compared at the same moment. No state is
 * kept here: the caller passes in the held view and its age.
 */
#include "IslandViewRules.h"

#include <algorithm>

#include "GameManifest.h"
#include "JorviZetProtocol.h"
#include "JsonRead.h"
#include "ViewTimers.h"

namespace jz {

std::string_view IslandViewRules::game() const { return GameManifest::MONOPOLY; }

std::string_view IslandViewRules::view_type() const { return JorviZetProtocol::ISLAND_VIEW; }

bool IslandViewRules::owns_match_command(std::string_view type) const { return type.substr(0, 7) == "ISLAND_"; }

// A missing version counts as 1. A value that `whole_number` turns down leaves `number` empty,
// which makes the record unplayable.
bool IslandViewRules::playable(const json& record) const {
    const json* version = field(record, "islandRulesVersion");
    const std::optional<int64_t> number = version ? whole_number(*version, 0, 1000) : 1;
    const auto& supported = JorviZetProtocol::SUPPORTED_ISLAND_RULES;
    return number && std::find(supported.begin(), supported.end(), int(*number)) != supported.end();
}

GameViewRules::Taken IslandViewRules::take(json& view, const json& held, int64_t held_age_ms,
                                           const std::string& match_id, const std::string&) const {
    if (!playable(view)) return Taken::incompatible_rules;
    if (match_id.empty() || read_string(view, "matchId") != match_id) return Taken::no;
    // An equal version passes, so a view sent again with fresher timers is still taken; a lower
    // one would turn the game back.
    if (!held.empty() && view_version(view) < view_version(held)) return Taken::no;
    if (read_string(view, "phase") == "moving") {
        // A repeated or re-sent view never lengthens a move that is already being shown.
        const json held_now = read_string(held, "game") == game() ? aged(held, held_age_ms) : json::object();
        const json held_move = read_record(held_now, "move");
        json* move = view.contains("move") && view["move"].is_object() ? &view["move"] : nullptr;
        if (move && read_string(held_now, "phase") == "moving" && held_move.contains("id") &&
            move->contains("id") && held_move["id"] == (*move)["id"]) {
            // If 3000 ms were left when the held view came and it is now 1000 ms old, 2000 are
            // left. A repeat of the same move claiming 2500 is cut to 2000, while one claiming
            // 1800 stays.
            const double held_left = read_number(held_move, "remainingMs", 0.0);
            if (read_number(*move, "remainingMs", 0.0) > held_left) (*move)["remainingMs"] = held_move["remainingMs"];
        }
    }
    return Taken::yes;
}

json IslandViewRules::aged(const json& held, int64_t age) const {
    json view = held;
    shorten(view, "remainingMs", age);
    if (read_string(view, "phase") == "moving" && view.contains("move")) shorten(view["move"], "remainingMs", age);
    if (view.contains("market") && view["market"].is_object()) {
        json& market = view["market"];
        if (market.contains("auction") && market["auction"].is_object() && !market["auction"].empty())
            shorten(market["auction"], "bidderRemainingMs", age);
    }
    if (view.contains("events") && view["events"].is_array()) {
        // Ages run the other way from the timers above: they grow by `age`.
        for (json& event : view["events"])
            if (event.is_object()) event["ageMs"] = lengthened(field(event, "ageMs"), age);
    }
    return view;
}

}  // namespace jz
