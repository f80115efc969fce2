#pragma once
// How a member's device takes one game's views from the host: which message carries them, the
// checks of a view before it replaces the held one, and how its timers age between views. The
// controller's one view store asks the rules of the game a view belongs to.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class GameViewRules {
public:
    enum class Taken { yes, no, incompatible_rules };

    virtual ~GameViewRules() = default;

    // The `GameManifest` id; held views carry it as "game".
    virtual std::string_view game() const = 0;
    // The message that carries the views.
    virtual std::string_view view_type() const = 0;
    // The game's command types that are dropped, unsent, when its match changes; none for games
    // whose matches carry no id.
    virtual bool owns_match_command(std::string_view type) const = 0;
    // Whether this build plays the game of a room record (its rules versions).
    virtual bool playable(const json& room_record) const {
        (void)room_record;
        return true;
    }
    // Whether `view` replaces `held` (the held view of any game, `held_age_ms` old) for the match
    // `match_id` adopted from the room ("" for none); may adjust `view` before it is held.
    virtual Taken take(json& view, const json& held, int64_t held_age_ms, const std::string& match_id,
                       const std::string& local_id) const = 0;
    // A held view of the game with its timers aged by `age_ms`.
    virtual json aged(const json& view, int64_t age_ms) const {
        (void)age_ms;
        return view;
    }
};

using GameViewRulesList = std::vector<std::unique_ptr<const GameViewRules>>;

}  // namespace jz
