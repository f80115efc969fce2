// The room host with the real island match: the start in setup, one view per human seat and
// frame, the host's setup and the characters, the members' turn commands and refusals, lost and
// removed members, the host's end request, and two hosts seeded alike playing alike.
#include <functional>
#include <map>
#include <regex>

#include <gtest/gtest.h>

#include "GameRegistry.h"
#include "HostTestFixture.h"
#include "IslandMatch.h"

namespace {

using jz::IslandMatch;
using jz::json;
using P = jz::JorviZetProtocol;

// Sent with ISLAND_CONFIGURE and compared as a whole with the options in the view, so a key that
// the match drops, adds or changes fails the test.
const json QUICK_TEN{{"mode", "rounds"}, {"maxRounds", 10}, {"mapId", "kuloo_island"}, {"pacing", "quick"},
                     {"ruleset", "p1"}};

class HostIsland : public jz::test::HostFixture {
protected:
    HostIsland() { remake(11); }
    void remake(uint64_t seed) {
        // The old host goes first, then the log and the local messages are renewed, so the next
        // host starts with nothing recorded from the one before.
        host.reset();
        log = std::make_shared<jz::test::TransportLog>();
        local.clear();
        // The seed and a time source that returns a constant leave the match nothing that varies
        // with the real clock. The null first argument is the place for LAN discovery, which these
        // tests do without.
        make_host(nullptr, jz::game_modules(seed, [] { return 1700000000.0; }));
    }
    // Call this only while a match exists, because the pointer is dereferenced unchecked. A match
    // of another kind makes the cast throw std::bad_cast, which ends the test with an error.
    IslandMatch& island() { return dynamic_cast<IslandMatch&>(*host->match()); }

    // An island room of the host, Bea and two AI seats; the match started in its setup phase.
    int start_island() {
        start("monopoly", 4);
        json accepted;
        const int conn = join({}, "r1-join0001", &accepted);
        bea = member_of(accepted);
        bea_token = accepted.value("resumeToken", "");
        // The host, Bea and two AI seats fill the four places.
        EXPECT_EQ(host->handle_local(P::ROOM_CONFIGURE, {{"aiCount", 2}}, "r1-conf0001")["ok"], true);
        EXPECT_EQ(command(conn, P::ROOM_READY, {{"ready", true}}, "r1-ready001")["ok"], true);
        // The answer is kept so that a refused start prints its error. EXPECT is used here because
        // ASSERT can't be used in a function that returns a value.
        const json started = host->handle_local(P::ROOM_START, json::object(), "r1-start001");
        EXPECT_EQ(started["ok"], true) << started.dump();
        return conn;
    }
    json match_payload() { return {{"matchId", island().match_id()}}; }
    json turn_payload(int64_t turn) { return {{"matchId", island().match_id()}, {"turnId", turn}}; }
    // Reads the turn at the moment of the call. Tests that need an old or a wrong turn pass the
    // number themselves.
    json turn_payload() { return turn_payload(island().state().turn_id); }
    // Options, characters (the host 0, Bea 2): the first turn, the host's.
    void play_to_roll(int conn) {
        // The options must go in before ISLAND_BEGIN, since the match refuses them afterwards with
        // game_in_progress.
        ASSERT_EQ(host->handle_local(P::ISLAND_CONFIGURE, {{"matchId", island().match_id()}, {"options", QUICK_TEN}},
                                     "r1-conf0002")["ok"],
                  true);
        ASSERT_EQ(host->handle_local(P::ISLAND_BEGIN, match_payload(), "r1-begin001")["ok"], true);
        json pick = match_payload();
        pick["character"] = 2;
        ASSERT_EQ(command(conn, P::ISLAND_CHARACTER, pick, "r1-char0001")["ok"], true);
        // The host picks last. With both humans settled, the AI seats take characters by
        // themselves and the phase moves straight to roll.
        pick["character"] = 0;
        ASSERT_EQ(host->handle_local(P::ISLAND_CHARACTER, pick, "r1-char0002")["ok"], true);
        ASSERT_EQ(island().phase(), "roll");
    }
    // The host's seat plays its turn on: the one command its phase asks for.
    void host_step() {
        const auto& s = island().state();
        if (s.current_seat != 0) return;
        // One plain answer for each phase that waits for the player: offers are skipped, services
        // left and debts conceded. The host's seat therefore never has to choose between options,
        // and a run depends on the seed alone.
        static const std::map<std::string, std::string> ACTIONS{{"roll", P::ISLAND_ROLL},
                                                                {"offer", P::ISLAND_SKIP},
                                                                {"end", P::ISLAND_END_TURN},
                                                                {"service", P::ISLAND_LEAVE_SERVICE},
                                                                {"debt", P::ISLAND_CONCEDE}};
        auto action = ACTIONS.find(s.phase);
        // In phases without an entry, such as moving, there is nothing to send; the frames carry
        // the match on.
        if (action == ACTIONS.end()) return;
        // The id is built from the match version. If nothing changed since the last step, the same
        // id is sent again and counts as a repeat, while any progress gives a new one.
        host->handle_local(action->second, turn_payload(), "r1-h" + std::to_string(island().version()));
    }
    // Frames of `step_ms` with the host playing its turns, until `done` or `frames` frames.
    bool play_until(const std::function<bool()>& done, int frames = 4000, int64_t step_ms = 50) {
        // The condition is tested before each step, so a state that already fits costs no frame.
        // The defaults allow 4000 frames of 50 ms, which is 200000 ms of game time.
        for (int i = 0; i < frames && !done(); ++i) {
            host_step();
            frame(step_ms);
        }
        // Asked once more because the last frame allowed may be the one that fulfils it.
        return done();
    }
    std::vector<json> local_views() const {
        std::vector<json> out;
        for (const json& m : local) {
            if (m["type"] == P::ISLAND_VIEW) out.push_back(m);
        }
        return out;
    }
    json bea_view(int conn) { return last(conn, P::ISLAND_VIEW)["payload"]; }

    std::string bea, bea_token;
};

// GAME_STARTED and the room state come with the start command, but the first view waits for the
// next frame. After that a view goes out only when the match has changed, and only to seats held
// by humans.
TEST_F(HostIsland, ARoomStartsAMatchInSetupAndSendsEachHumanSeatItsView) {
    const int conn = start_island();
    const json started = last(conn, P::GAME_STARTED)["payload"];
    EXPECT_EQ(started["game"], "monopoly");
    EXPECT_TRUE(std::regex_match(started["matchId"].get<std::string>(), std::regex("^[0-9a-f]{24}$")));
    EXPECT_EQ(started["matchId"], island().match_id());
    ASSERT_EQ(started["seats"].size(), 4u);
    EXPECT_EQ(started["seats"][1], (json{{"kind", "human"}, {"memberId", bea}, {"name", "Bea"}}));
    EXPECT_EQ(started["seats"][2], (json{{"kind", "ai"}, {"memberId", ""}, {"name", "海岛伙伴 1"}}));
    EXPECT_EQ(started["seats"][3], (json{{"kind", "ai"}, {"memberId", ""}, {"name", "海岛伙伴 2"}}));
    const json state = last(conn, P::ROOM_STATE)["payload"];
    EXPECT_EQ(state["gameActive"], true);
    EXPECT_EQ(state["gameMatchId"], started["matchId"]);
    for (const json& member : state["members"]) EXPECT_EQ(member["ready"], false);

    EXPECT_EQ(count(conn, P::ISLAND_VIEW), 0);
    frame();
    ASSERT_EQ(count(conn, P::ISLAND_VIEW), 1);
    const json view = last(conn, P::ISLAND_VIEW);
    EXPECT_EQ(view["requestId"], "island-" + std::to_string(island().version()));
    EXPECT_EQ(view["payload"]["selfSeat"], 1);
    EXPECT_EQ(view["payload"]["phase"], "setup");
    EXPECT_EQ(view["payload"]["version"], island().version());
    const auto own = local_views();
    ASSERT_EQ(own.size(), 1u);  // the AI seats get none
    // Both views were made from the same match version, so they share a request id and differ in
    // the seat they are made for.
    EXPECT_EQ(own[0]["requestId"], view["requestId"]);
    EXPECT_EQ(own[0]["payload"]["selfSeat"], 0);

    // Nothing changed: no view; a member who came late has no seat and gets none.
    const int late = join({{"nickname", "Cy"}}, "r1-late0001");
    // The late join changes the room but not the match, so two more frames must add no view for
    // anyone.
    frame();
    frame();
    EXPECT_EQ(count(conn, P::ISLAND_VIEW), 1);
    EXPECT_EQ(local_views().size(), 1u);
    EXPECT_EQ(count(late, P::ISLAND_VIEW), 0);
}

// Setup goes in one direction: only the host may set options, ISLAND_BEGIN fixes them, and then
// each human picks a character nobody else has. The last pick starts the first turn with the
// host's seat.
TEST_F(HostIsland, TheHostSettlesTheOptionsAndEverySeatPicksACharacter) {
    const int conn = start_island();
    const std::string id = island().match_id();
    const json configure{{"matchId", id}, {"options", QUICK_TEN}};
    EXPECT_EQ(command(conn, P::ISLAND_CONFIGURE, configure, "r1-conf0002")["error"], "forbidden");
    EXPECT_EQ(host->handle_local(P::ISLAND_CONFIGURE, configure, "r1-conf0003"), (json{{"ok", true}}));
    // These options select rules version 2, and the room state announces it at once. The join
    // below depends on this.
    EXPECT_EQ(last(conn, P::ROOM_STATE)["payload"]["islandRulesVersion"], 2);
    frame();
    EXPECT_EQ(bea_view(conn)["options"], QUICK_TEN);
    EXPECT_EQ(bea_view(conn)["islandRulesVersion"], 2);

    // The running match's rules version is the room's: a build without it is turned away.
    const int newcomer = join({{"nickname", "Dee"}, {"supportedIslandRules", {3, 4, 5}}}, "r1-join0002");
    EXPECT_EQ(first(newcomer, P::JOIN_REJECTED)["payload"]["error"], "incompatible_game_rules");

    EXPECT_EQ(host->handle_local(P::ISLAND_BEGIN, {{"matchId", id}}, "r1-begin001"), (json{{"ok", true}}));
    frame();
    EXPECT_EQ(bea_view(conn)["phase"], "characters");
    EXPECT_EQ(host->handle_local(P::ISLAND_CONFIGURE, configure, "r1-conf0004")["error"], "game_in_progress");
    EXPECT_EQ(command(conn, P::ISLAND_CHARACTER, {{"matchId", id}, {"character", 2}}, "r1-char0001"),
              (json{{"ok", true}}));
    // Bea already holds character 2. The refusal leaves the host without one, so it can still pick
    // 0 with the next request.
    EXPECT_EQ(host->handle_local(P::ISLAND_CHARACTER, {{"matchId", id}, {"character", 2}}, "r1-char0002")["error"],
              "character_taken");
    EXPECT_EQ(host->handle_local(P::ISLAND_CHARACTER, {{"matchId", id}, {"character", 0}}, "r1-char0003"),
              (json{{"ok", true}}));
    frame();
    const json view = bea_view(conn);
    EXPECT_EQ(view["phase"], "roll");
    EXPECT_EQ(view["currentSeat"], 0);
    // The AI seats take the lowest free characters and their names.
    EXPECT_EQ(view["players"][2]["character"], 1);
    EXPECT_EQ(view["players"][2]["name"], "深蓝潜航员");
    EXPECT_EQ(view["players"][3]["name"], "酷噜发明家");
    EXPECT_EQ(view["players"][1]["name"], "Bea");
    // The room's seat list has to follow the match here: it began with the general AI names and
    // now shows those of the characters.
    const json seats = host->room_state()["gameSeats"];
    EXPECT_EQ(seats[2]["name"], "深蓝潜航员");
}

// A repeated request id gets its first answer again without a second roll. Requests that are
// malformed, stale or from the wrong seat are refused and must leave the match version and the
// move counter as they were.
TEST_F(HostIsland, AMembersRollIsAnsweredOnceAndBadRollsAreRefused) {
    const int conn = start_island();
    play_to_roll(conn);
    ASSERT_TRUE(play_until([&] { return island().state().current_seat == 1 && island().phase() == "roll"; }));
    frame();
    const json view = bea_view(conn);
    ASSERT_EQ(view["currentSeat"], 1);
    const int64_t turn = view["turnId"];
    // The stale case below uses turn - 1. Were the turn 1, that would be 0, which is refused as
    // invalid_choice and not as stale_action.
    ASSERT_GT(turn, 1);

    const json roll = turn_payload(turn);
    EXPECT_EQ(command(conn, P::ISLAND_ROLL, roll, "r1-roll0001"), (json{{"ok", true}}));
    frame();
    EXPECT_EQ(bea_view(conn)["phase"], "moving");
    const json move = bea_view(conn)["move"];
    EXPECT_EQ(move["seat"], 1);
    const int64_t version = island().version();
    // Same id and same payload as before. By now the match is in its moving phase, so the ok can
    // only be the remembered answer.
    EXPECT_EQ(command(conn, P::ISLAND_ROLL, roll, "r1-roll0001"), (json{{"ok", true}}));
    EXPECT_EQ(island().version(), version);
    EXPECT_EQ(island().state().move_serial, move["id"]);

    struct Case {
        bool from_host;
        json payload;
        std::string error;
    };
    const std::string id = island().match_id();
    // The shape of the payload decides first: 0, 1.5, 1000001 or an extra key give invalid_choice.
    // A well-formed request that names an earlier turn or another match gives stale_action.
    const std::vector<Case> cases{
        {true, roll, "not_your_turn"},
        {false, turn_payload(turn - 1), "stale_action"},
        {false, {{"matchId", id}, {"turnId", 0}}, "invalid_choice"},
        {false, {{"matchId", id}, {"turnId", 1.5}}, "invalid_choice"},
        {false, {{"matchId", id}, {"turnId", 1000001}}, "invalid_choice"},
        {false, {{"matchId", id}, {"turnId", turn}, {"extra", 1}}, "invalid_choice"},
        {false, {{"matchId", std::string(24, 'f')}, {"turnId", turn}}, "stale_action"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload.dump());
        // Each case needs its own id, or a later one would be answered as a repeat of an earlier
        // one instead of being checked.
        const std::string rid = "r1-bad" + std::to_string(1000 + n++);
        const json answer = c.from_host ? host->handle_local(P::ISLAND_ROLL, c.payload, rid)
                                        : command(conn, P::ISLAND_ROLL, c.payload, rid);
        EXPECT_EQ(answer, (json{{"ok", false}, {"error", c.error}}));
    }
    EXPECT_EQ(island().version(), version);
    EXPECT_EQ(island().state().move_serial, move["id"]);
}

// A seat passes through two stages. While its member is only offline, its turns are played for it
// and the seat stays the member's; once the member has left or its time is up, the AI takes the
// seat for good. Both ways of being removed must end in the same state.
TEST_F(HostIsland, ALostSeatIsPlayedForAndARemovedOneGoesToTheAI) {
    for (const std::string way : {"leave", "timeout"}) {
        SCOPED_TRACE(way);
        remake(11);
        const int conn = start_island();
        play_to_roll(conn);
        ASSERT_TRUE(play_until([&] { return island().state().current_seat == 1 && island().phase() == "roll"; }));
        const int64_t turn = island().state().turn_id;
        transport->drop(conn);
        frame();
        EXPECT_EQ(local_views().back()["payload"]["players"][1]["online"], false);
        // 400 frames of 50 ms are 20000 ms, well within the 60000 ms a lost member is kept, so Bea
        // can still come back afterwards. play_until acts only for seat 0, so it isn't the test
        // that moves her piece.
        ASSERT_TRUE(play_until([&] { return island().state().turn_id > turn; }, 400));
        EXPECT_EQ(island().state().player(1)["personalTurn"], 1);  // its turn was played for it

        // Back again: its view is sent at once, without waiting for a change.
        const int back = join({{"resumeToken", bea_token}}, "r1-back0001");
        // No frame has run since the join, so this view can't have come from the regular sending
        // of changes.
        ASSERT_GE(count(back, P::ISLAND_VIEW), 1);
        EXPECT_EQ(last(back, P::ISLAND_VIEW)["payload"]["selfSeat"], 1);
        EXPECT_EQ(last(back, P::ISLAND_VIEW)["payload"]["players"][1]["online"], true);

        if (way == "leave") {
            EXPECT_EQ(command(back, P::LEAVE, json::object(), "r1-leave001")["ok"], true);
        } else {
            transport->drop(back);
            // 130 frames of 500 ms are 65000 ms, enough to pass the 60000 ms limit. The loop stops
            // as soon as the member is gone.
            for (int i = 0; i < 130 && host->room().member(bea); ++i) frame(500);
        }
        EXPECT_EQ(host->room().member(bea), nullptr);
        const json seat = host->room_state()["gameSeats"][1];
        EXPECT_EQ(seat["kind"], "ai");
        EXPECT_EQ(seat["memberId"], "");
        // Bea had picked character 2, and the AI goes on under that character's name instead of
        // hers.
        EXPECT_EQ(seat["name"], IslandMatch::CHARACTER_NAMES[2]);
        const json lines = island().view_for("", 0)["logMessages"];
        // Log lines are kept as a pattern and its arguments, not as finished text, so the line is
        // looked for in that form.
        const json handed{{"source", "%s 由 AI 接管。"}, {"args", json::array({"Bea"})}};
        EXPECT_NE(std::find(lines.begin(), lines.end(), handed), lines.end()) << lines.dump();
        // The connection that belonged to the removed member must get no further views. The count
        // is taken now and compared after the match has moved on by several turns.
        const int views = count(back, P::ISLAND_VIEW);
        ASSERT_TRUE(play_until([&] { return island().state().turn_id > turn + 4; }, 2000));
        EXPECT_EQ(count(back, P::ISLAND_VIEW), views);
    }
}

// What ISLAND_END does depends on the phase. In setup it closes the match; in a running match it
// only finishes it, so that the seats can still see the result; a second request with a new id
// then closes it.
TEST_F(HostIsland, TheHostsEndFinishesARunningMatchThenClosesIt) {
    int conn = start_island();
    std::string id = island().match_id();
    EXPECT_EQ(command(conn, P::ISLAND_END, {{"matchId", id}}, "r1-end00001")["error"], "forbidden");
    EXPECT_EQ(host->handle_local(P::ISLAND_END, {{"matchId", std::string(24, '0')}}, "r1-end00002")["error"],
              "stale_action");

    // In setup the request closes the match at once.
    size_t before = sent(conn).size();
    EXPECT_EQ(host->handle_local(P::ISLAND_END, {{"matchId", id}}, "r1-end00003"), (json{{"ok", true}}));
    EXPECT_EQ(host->match(), nullptr);
    std::vector<std::string> after;
    for (size_t i = before; i < sent(conn).size(); ++i) after.push_back(sent(conn)[i]["type"]);
    EXPECT_EQ(after, (std::vector<std::string>{P::ROOM_STATE, P::GAME_ENDED}));
    EXPECT_EQ(last(conn, P::GAME_ENDED)["payload"], (json{{"matchId", id}}));
    EXPECT_EQ(host->handle_local(P::ISLAND_END, {{"matchId", id}}, "r1-end00004")["error"], "no_game");

    // A running match is finished early by net assets, once per request id.
    ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-start002")["ok"], true);
    // The second start makes a new match with a new id; the old one would now be refused as stale.
    id = island().match_id();
    play_to_roll(conn);
    EXPECT_EQ(host->handle_local(P::ISLAND_END, {{"matchId", id}}, "r1-end00005"), (json{{"ok", true}}));
    EXPECT_EQ(island().phase(), "finished");
    // The match still exists in its finished phase, and this frame brings the winners to both
    // humans.
    frame();
    for (const json& view : {bea_view(conn), local_views().back()["payload"]}) {
        EXPECT_EQ(view["phase"], "finished");
        EXPECT_FALSE(view["winners"].empty());
        EXPECT_EQ(view["winner"], view["winners"][0]);
    }
    const int64_t version = island().version();
    const size_t events = island().feed().events().size();
    // The same id as the request that finished the match. Were it taken as a new request it would
    // close the match, and the version read on the next line would have no match to come from.
    EXPECT_EQ(host->handle_local(P::ISLAND_END, {{"matchId", id}}, "r1-end00005"), (json{{"ok", true}}));
    EXPECT_EQ(island().version(), version);
    EXPECT_EQ(island().feed().events().size(), events);

    // Once finished, a new request closes it.
    before = sent(conn).size();
    EXPECT_EQ(host->handle_local(P::ISLAND_END, {{"matchId", id}}, "r1-end00006"), (json{{"ok", true}}));
    EXPECT_EQ(host->match(), nullptr);
    after.clear();
    for (size_t i = before; i < sent(conn).size(); ++i) after.push_back(sent(conn)[i]["type"]);
    EXPECT_EQ(after, (std::vector<std::string>{P::ROOM_STATE, P::GAME_ENDED}));
    EXPECT_EQ(last(conn, P::ROOM_STATE)["payload"]["gameActive"], false);
    EXPECT_EQ(last(conn, P::GAME_ENDED)["payload"], (json{{"matchId", id}}));
}

// Everything that chance decides in a match must come from the seed. Two runs with seed 21 must
// give the same list of host views, and seed 22 must give another, which shows that the seed is
// really used.
TEST_F(HostIsland, TwoHostsSeededAlikePlayAlike) {
    auto play = [this](uint64_t seed) {
        remake(seed);
        const int conn = start_island();
        play_to_roll(conn);
        transport->drop(conn);  // Bea's seat is played for
        // The condition is never true, so all 900 frames run. At 100 ms each they make 90000 ms,
        // longer than the 60000 ms a lost member is kept, so the run also covers the seat going to
        // the AI.
        play_until([] { return false; }, 900, 100);
        // These ids belong to one run and say nothing about how it was played. They are replaced
        // by fixed words so that the comparison sees only the play.
        const std::vector<std::pair<std::string, std::string>> ids{
            {island().match_id(), "<match>"}, {bea, "<bea>"}, {host->room().host_id(), "<host>"}};
        std::vector<std::string> views;
        for (const json& m : local_views()) {
            std::string text = m.dump();
            for (const auto& [id, stand_in] : ids) {
                for (size_t at = text.find(id); at != std::string::npos; at = text.find(id, at))
                    text.replace(at, id.size(), stand_in);
            }
            views.push_back(text);
        }
        return views;
    };
    const auto first = play(21);
    // Two empty lists would be equal as well, so the first run has to have produced a fair number
    // of views before the comparison means anything.
    ASSERT_GE(first.size(), 40u);
    EXPECT_EQ(play(21), first);
    EXPECT_NE(play(22), first);
}

}  // namespace
