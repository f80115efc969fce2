#pragma once
// Aeroplane chess in the room host: the AERO_* commands, the host's AERO_END with its own answer
// memo, and the AERO_VIEW view. Matches come from the maker given; none: the game cannot start.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AeroEngine.h"
#include "GameModule.h"

namespace jz {

class AeroModule final : public GameModule {
public:
    static constexpr size_t AERO_END_KEEP = 128;
    // Play starts at once.
    using Maker = std::function<std::unique_ptr<AeroEngine>(const std::vector<GameSeat>& seats,
                                                            const std::string& match_id, int64_t now_ms)>;

    explicit AeroModule(Maker maker = nullptr) : _maker(std::move(maker)) {}

    // Room matches whose dice draw from a generator seeded from `seed`, so a room seeded alike
    // plays alike.
    static Maker matches(uint64_t seed);

    std::string_view game() const override;
    bool playable() const override { return bool(_maker); }
    std::unique_ptr<MatchEngine> make_match(const MatchSetup& setup) override;
    std::string match_id(const MatchEngine& match) const override;

    bool owns(std::string_view type) const override;
    json command(GameHost& host, const std::string& actor, const std::string& type, const json& payload,
                 const std::string& request_id, const std::string& key) override;

    std::string_view view_type() const override;
    std::string_view view_prefix() const override { return "aero-"; }

    GameSeating seating() const override;
    bool checks_members() const override { return true; }
    std::optional<std::vector<int>> member_rules(const json& join) const override;
    std::vector<int> host_rules() const override;
    int rules_version(const MatchEngine* running) const override;
    void describe_room(const MatchEngine* running, bool chosen, json& snapshot) const override;

private:
    json end(GameHost& host, const std::string& actor, const json& payload, const std::string& key);

    Maker _maker;
    // AERO_END answers outlive their match: request key -> payload, oldest first.
    std::deque<std::pair<std::string, json>> _end_results;
};

}  // namespace jz
