/*
 * Turns the screen's choices into commands for the app controller and returns what the controller
 * answers. Play commands first check the action name and that a match is active, and otherwise
 * return an error without sending anything; they then go through island_turn, which adds the match
 * and turn. The character, configure and begin commands skip these checks and carry no turn id.
 * Nothing is stored here: match id and view are read from the app at each call.
 */
#include "IslandAppLink.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "CommandResult.h"
#include "FrameClock.h"
#include "IslandItems.h"
#include "IslandViewRules.h"
#include "JorviZetProtocol.h"
#include "JsonRead.h"
#include "OneOf.h"
#include "Utf8Text.h"

namespace jz {

using P = JorviZetProtocol;

namespace {

// Actions that need no further data. The name also forms the command: "end_turn" is sent as
// ISLAND_END_TURN.
constexpr std::array<std::string_view, 10> ISLAND_TURN_ACTIONS{
    "roll", "buy", "skip", "upgrade", "end_turn", "end", "pay_debt", "concede", "leave_service", "ferry"};

}  // namespace

// Both ids are written last, so they replace any the payload already has: an intent with turnId 5
// is sent with 9 if the held view says 9. When the view gives no whole number, 1 is sent. The
// payload must be an object, or null, for the key access to work.
json IslandAppLink::island_turn(const std::string& type, json payload) {
    payload["matchId"] = _app.active_match_id();
    payload["turnId"] = read_whole(_app.game_view(), "turnId", INT64_MIN, INT64_MAX).value_or(1);
    return _app.game_command(type, payload);
}

json IslandAppLink::island_character(int character) {
    return _app.game_command(P::ISLAND_CHARACTER, {{"matchId", _app.active_match_id()}, {"character", character}});
}

json IslandAppLink::island_configure(const json& options) {
    return _app.game_command(P::ISLAND_CONFIGURE, {{"matchId", _app.active_match_id()}, {"options", options}});
}

json IslandAppLink::island_begin() { return _app.game_command(P::ISLAND_BEGIN, {{"matchId", _app.active_match_id()}}); }

json IslandAppLink::island_action(const std::string& action) {
    if (!one_of(action, ISLAND_TURN_ACTIONS) || _app.active_match_id().empty())
        return command_error("action_not_available");
    return island_turn("ISLAND_" + ascii_upper(action), json::object());
}

json IslandAppLink::island_item(const std::string& action, const std::string& item_id,
                                const std::string& target_type, int target) {
    if (!one_of(action, {"use_item", "discard_item"}) || _app.active_match_id().empty())
        return command_error("action_not_available");
    return island_turn("ISLAND_" + ascii_upper(action),
                       {{"itemInstanceId", item_id}, {"targetType", target_type}, {"target", target}});
}

json IslandAppLink::island_economy(const std::string& action, int index) {
    if (!one_of(action, {"mortgage", "redeem", "sell", "bank_redeem"}) || _app.active_match_id().empty())
        return command_error("action_not_available");
    return island_turn("ISLAND_" + ascii_upper(action), {{"propertyIndex", index}});
}

json IslandAppLink::island_market(const std::string& action, const json& intent) {
    if (!one_of(action, {"trade_offer", "trade_accept", "trade_reject", "trade_cancel", "auction_bid", "auction_pass"}) ||
        _app.active_match_id().empty())
        return command_error("action_not_available");
    // Anything but an object is replaced by an empty one, because island_turn adds keys to it and
    // the JSON library throws when that is done to a string, number or array.
    return island_turn("ISLAND_" + ascii_upper(action), intent.is_object() ? intent : json::object());
}

// Item kind, source and active match share one error code here, so the caller cannot tell which
// check failed.
json IslandAppLink::island_purchase(const std::string& kind, const std::string& source) {
    const bool known = std::find(IslandItems::IDS.begin(), IslandItems::IDS.end(), kind) != IslandItems::IDS.end();
    if (!known || !one_of(source, {"delivery", "shop"}) || _app.active_match_id().empty())
        return command_error("invalid_choice");
    return island_turn(P::ISLAND_PURCHASE_ITEM, {{"itemType", kind}, {"source", source}});
}

// Uses the app's frame clock for the current time; island_turn reads the held view without this
// ageing.
json IslandAppLink::island_view_now() const { return _app.views().view_now(IslandViewRules(), _app.frames().now_ms()); }

}  // namespace jz
