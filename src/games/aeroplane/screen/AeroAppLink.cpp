#include "AeroAppLink.h"

#include <cstdint>
#include <optional>

#include "AeroViewRules.h"
#include "CommandResult.h"
#include "GameManifest.h"
#include "FrameClock.h"
#include "JsonRead.h"
#include "OneOf.h"
#include "Utf8Text.h"

namespace jz {

json AeroAppLink::aero_action(const std::string& action, const json& piece) {
    if (!one_of(action, {"roll", "move", "restart", "end"}) || _app.active_match_id().empty() ||
        !_app.views().holds(GameManifest::AEROPLANE))
        return command_error("action_not_available");
    json payload{{"matchId", _app.active_match_id()},
                 {"turnId", read_whole(_app.game_view(), "turnId", INT64_MIN, INT64_MAX).value_or(0)}};
    if (action == "move") {
        const std::optional<int64_t> number = whole_number(piece, 0, 3);
        if (!number) return command_error("invalid_choice");
        payload["piece"] = *number;
    }
    return _app.game_command("AERO_" + ascii_upper(action), payload);
}

json AeroAppLink::aero_view_now() const { return _app.views().view_now(AeroViewRules(), _app.frames().now_ms()); }

}  // namespace jz
