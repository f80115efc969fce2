#pragma once
// Mahjong in the room host: the MJ_* commands, the MJ_VIEW view, and matches made with the
// room's mahjong rules and response time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameModule.h"
#include "MahjongEngine.h"

namespace jz {

class MahjongModule final : public GameModule {
public:
    // `options` is the room's `MahjongOptions` with "responseSeconds".
    using Maker = std::function<std::unique_ptr<MahjongEngine>(const std::vector<GameSeat>& seats, const json& options,
                                                               int64_t now_ms)>;
    // `MahjongMatch`es, each drawing from a generator seeded from `seed`; `unix_seconds` stamps
    // the match id, so a room seeded alike plays alike.
    static Maker matches(uint64_t seed, std::function<double()> unix_seconds);

    explicit MahjongModule(Maker maker) : _maker(std::move(maker)) {}

    std::string_view game() const override;
    bool playable() const override { return bool(_maker); }
    bool has_match_id() const override { return false; }
    std::unique_ptr<MatchEngine> make_match(const MatchSetup& setup) override;
    std::string match_id(const MatchEngine&) const override { return {}; }

    bool owns(std::string_view type) const override;
    json command(GameHost& host, const std::string& actor, const std::string& type, const json& payload,
                 const std::string& request_id, const std::string& key) override;

    std::string_view view_type() const override;
    std::string_view view_prefix() const override { return "view-"; }
    // "mahjong": the `MahjongOptions` of the room's next match.
    std::optional<GameRules> room_rules() const override { return rules(); }
    GameSeating seating() const override;
    static GameRules rules();

private:
    Maker _maker;
};

}  // namespace jz
