/*
 * Decides how aeroplane chess views are recognised, accepted and aged for the app's shared view
 * handling. take checks a new view against the one already held, and aged returns a copy with its
 * times moved on, leaving the held view untouched. Nothing is stored here between calls.
 */
#include "AeroViewRules.h"

#include "AeroViewCheck.h"
#include "GameManifest.h"
#include "JorviZetProtocol.h"
#include "JsonRead.h"
#include "ViewTimers.h"

namespace jz {

using P = JorviZetProtocol;

std::string_view AeroViewRules::game() const { return GameManifest::AEROPLANE; }

std::string_view AeroViewRules::view_type() const { return P::AERO_VIEW; }

bool AeroViewRules::owns_match_command(std::string_view type) const { return type.substr(0, 5) == "AERO_"; }

bool AeroViewRules::playable(const json& record) const {
    const json* version = field(record, "aeroplaneRulesVersion");
    return version && integer(*version, P::AEROPLANE_RULES_VERSION, P::AEROPLANE_RULES_VERSION);
}

GameViewRules::Taken AeroViewRules::take(json& view, const json& held, int64_t, const std::string& match_id,
                                         const std::string& local_id) const {
    if (match_id.empty() || read_string(view, "matchId") != match_id || !valid_aero_view(view)) return Taken::no;
    // Dereferenced without a test, so valid_aero_view has to have passed first.
    const int64_t self = *read_whole(view, "selfSeat", 0, 3);
    if (read_string(view["players"][size_t(self)], "memberId") != local_id) return Taken::no;
    // With version 7 held, 6 and 7 are refused and 8 is taken; an empty held view sets no bar.
    if (!held.empty() && view_version(view) <= view_version(held)) return Taken::no;
    return Taken::yes;
}

json AeroViewRules::aged(const json& held, int64_t age) const {
    json view = held;
    shorten(view, "remainingMs", age);
    if (view.contains("move") && view["move"].is_object() && !view["move"].empty()) {
        json& move = view["move"];
        move["ageMs"] = lengthened(field(move, "ageMs"), age);
        shorten(move, "remainingMs", age);
    }
    return view;
}

}  // namespace jz
