/*
 * Decides whether an arriving mahjong view replaces the held one, by match id, version and seat.
 */
#include "MahjongViewRules.h"

#include "GameManifest.h"
#include "JorviZetProtocol.h"
#include "JsonRead.h"
#include "ViewTimers.h"

namespace jz {

std::string_view MahjongViewRules::game() const { return GameManifest::MAHJONG; }

std::string_view MahjongViewRules::view_type() const { return JorviZetProtocol::MJ_VIEW; }

GameViewRules::Taken MahjongViewRules::take(json& view, const json& held, int64_t, const std::string& match_id,
                                            const std::string&) const {
    if (!match_id.empty()) return Taken::no;
    // A lower version is refused only for the same seat; after a seat change it is taken. Equal
    // versions pass too.
    if (!held.empty() && view_version(view) < view_version(held) &&
        read_number(view, "selfSeat", -1) == read_number(held, "selfSeat", -1))
        return Taken::no;
    return Taken::yes;
}

}  // namespace jz
