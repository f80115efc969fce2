// A game the host has never heard of plugs in through its module alone.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommandResult.h"
#include "GameManifest.h"
#include "GameRegistry.h"
#include "HostTestFixture.h"

namespace jz::test {
namespace {

// A module under the mahjong catalogue id that owns two message types of its own.
class FakeGame final : public GameModule {
public:
    static constexpr const char* MOVE = "FAKE_MOVE";
    static constexpr const char* END = "FAKE_END";

    std::string_view game() const override { return GameManifest::MAHJONG; }
    bool playable() const override { return true; }
    std::unique_ptr<MatchEngine> make_match(const MatchSetup& setup) override {
        auto match = std::make_unique<FakeMatch<MatchEngine>>(setup.seats);
        made = match.get();
        made_id = setup.match_id;
        return match;
    }
    std::string match_id(const MatchEngine&) const override { return made_id; }
    bool owns(std::string_view type) const override { return type == MOVE || type == END; }
    json command(GameHost& host, const std::string& actor, const std::string& type, const json& payload,
                 const std::string& request_id, const std::string&) override {
        MatchEngine* match = host.match_of(*this);
        if (!match) return command_error("no_game");
        if (type == END) {
            host.end_match();
            return command_ok();
        }
        return match->command(actor, type, payload, request_id, host.now_ms());
    }
    std::string_view view_type() const override { return "FAKE_VIEW"; }
    std::string_view view_prefix() const override { return "fake-"; }
    GameSeating seating() const override {
        GameSeating seating;
        seating.game = std::string(game());
        seating.most_members = 4;
        seating.too_many_members = "fake_too_many";
        seating.table_seats = 4;
        seating.table_too_small = "fake_table_too_small";
        seating.table_not_full = "fake_table_not_full";
        return seating;
    }

    FakeMatch<MatchEngine>* made = nullptr;
    std::string made_id;
};

class HostGameModule : public HostFixture {
protected:
    HostGameModule() {
        auto module = std::make_unique<FakeGame>();
        game = module.get();
        GameModules games;
        games.push_back(std::move(module));
        make_host(nullptr, std::move(games));
    }
    FakeGame* game = nullptr;
};

TEST_F(HostGameModule, StartsRoutesSendsViewsOncePerFrameAndEnds) {
    start();
    json accepted;
    const int bea = join({}, "r1-join0001", &accepted);
    // The room's start checks are the module's, with its own codes.
    ASSERT_EQ(host->handle_local(P::ROOM_CONFIGURE, {{"capacity", 3}}, "r1-cap00001")["ok"], true);
    EXPECT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-start000")["error"], "fake_table_too_small");
    ASSERT_EQ(host->handle_local(P::ROOM_CONFIGURE, {{"capacity", 4}}, "r1-cap00002")["ok"], true);
    ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-start001")["ok"], true);
    ASSERT_NE(game->made, nullptr);
    EXPECT_EQ(last(bea, P::GAME_STARTED)["payload"]["game"], "mahjong");
    EXPECT_EQ(last(bea, P::GAME_STARTED)["payload"]["matchId"], game->made_id);
    EXPECT_EQ(game->made_id.size(), 24u);

    // Its own command reaches its match; two changes in one frame make one view per human seat.
    EXPECT_EQ(command(bea, FakeGame::MOVE, {{"step", 1}}, "r1-move0001")["ok"], true);
    game->made->poke();
    ASSERT_EQ(game->made->calls.size(), 1u);
    EXPECT_EQ(game->made->calls[0].member, member_of(accepted));
    EXPECT_EQ(game->made->calls[0].payload, (json{{"step", 1}}));
    EXPECT_EQ(count(bea, "FAKE_VIEW"), 0);
    frame();
    EXPECT_EQ(count(bea, "FAKE_VIEW"), 1);
    EXPECT_EQ(local_count("FAKE_VIEW"), 1);
    EXPECT_EQ(last(bea, "FAKE_VIEW")["requestId"], "fake-" + std::to_string(game->made->version()));
    EXPECT_EQ(last(bea, "FAKE_VIEW")["payload"]["selfSeat"], 1);
    frame();
    EXPECT_EQ(count(bea, "FAKE_VIEW"), 1);  // nothing changed
    EXPECT_EQ(game->made->last_advance, clock.now_ms());

    // Its end: ROOM_STATE, then GAME_ENDED with its match id; the room is free again.
    const std::string id = game->made_id;
    EXPECT_EQ(host->handle_local(FakeGame::END, json::object(), "r1-end00001")["ok"], true);
    const std::vector<std::string> seen = types(bea);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], P::ROOM_STATE);
    EXPECT_EQ(seen.back(), P::GAME_ENDED);
    EXPECT_EQ(last(bea, P::GAME_ENDED)["payload"], (json{{"matchId", id}}));
    EXPECT_EQ(last(bea, P::ROOM_STATE)["payload"]["gameActive"], false);
    EXPECT_EQ(host->match(), nullptr);
    EXPECT_EQ(command(bea, FakeGame::MOVE, json::object(), "r1-move0002")["error"], "no_game");
}

TEST_F(HostGameModule, TypesAndGamesWithoutAModuleGetTheirOldAnswers) {
    start();
    const int bea = join();
    // Types of games no module was registered for are unknown to this host.
    EXPECT_EQ(command(bea, P::MJ_DISCARD, {{"tile", "m1"}}, "r1-mj000001")["error"], "unknown_command");
    EXPECT_EQ(command(bea, P::AERO_ROLL, json::object(), "r1-aero0001")["error"], "unknown_command");
    // A catalogue game without a module cannot start.
    ASSERT_EQ(host->handle_local(P::ROOM_CONFIGURE, {{"game", "monopoly"}}, "r1-conf0001")["ok"], true);
    EXPECT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-start001")["error"], "game_unavailable");
    EXPECT_EQ(host->match(), nullptr);
}

// The app's registry: every catalogue game has a module, and commands of a game with no running
// match answer "no_game".
TEST_F(HostFixture, RegistryGamesWithoutARunningMatchAnswerNoGame) {
    make_host(nullptr, game_modules(3, [] { return 1700000000.0; }));
    start();
    const int bea = join();
    EXPECT_EQ(command(bea, P::AERO_ROLL, json::object(), "r1-aero0001")["error"], "no_game");
    EXPECT_EQ(command(bea, P::ISLAND_ROLL, {{"matchId", "x"}, {"turnId", 1}}, "r1-isle0001")["error"], "no_game");
    EXPECT_EQ(command(bea, "ISLAND_DANCE", json::object(), "r1-isle0002")["error"], "unknown_command");
}

}  // namespace
}  // namespace jz::test
