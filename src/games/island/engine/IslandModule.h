#pragma once
// The island game in the room host: the ISLAND_* commands with their payload checks, the host's
// ISLAND_END, and the ISLAND_VIEW view. Matches come from the maker given; none: this build
// cannot play the game.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameModule.h"
#include "IslandEngine.h"

namespace jz {

class IslandModule final : public GameModule {
public:
    // The match starts in its setup phase.
    using Maker = std::function<std::unique_ptr<IslandEngine>(const std::vector<GameSeat>& seats,
                                                              const std::string& match_id, int64_t now_ms)>;

    explicit IslandModule(Maker maker = nullptr) : _maker(std::move(maker)) {}

    // Room matches whose draws come from a generator seeded from `seed`, so a room seeded alike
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
    std::string_view view_prefix() const override { return "island-"; }
    GameSeating seating() const override;
    bool checks_members() const override { return true; }
    std::optional<std::vector<int>> member_rules(const json& join) const override;
    std::vector<int> host_rules() const override;
    std::vector<int> assumed_rules() const override { return {1}; }
    int rules_version(const MatchEngine* running) const override;
    void describe_room(const MatchEngine* running, bool chosen, json& snapshot) const override;
    void describe_join(const MatchEngine* running, json& accepted) const override;

private:
    json end(GameHost& host, const std::string& actor, const json& payload, const std::string& request_id);

    Maker _maker;
};

}  // namespace jz
