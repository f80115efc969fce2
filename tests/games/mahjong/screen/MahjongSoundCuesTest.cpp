// The cues of the mahjong screen decided from pairs of seat-local views: the deal, melds, discards,
// draws, offers, the own turn, the end of a hand, the baseline, music and countdown ticks.
#include <gtest/gtest.h>

#include "HistorySamples.h"
#include "MahjongSoundCues.h"
#include "SeatLocalView.h"
#include "TableSamples.h"

namespace jz {

// GoogleTest finds this function by argument-dependent lookup, which does not look into an unnamed
// namespace, so it stands in jz itself. Without it a failure would not show the cues in readable
// form.
void PrintTo(const SoundCue& cue, std::ostream* out) {
    *out << "{" << int(cue.kind) << " " << cue.id << " @" << cue.delay << " " << cue.volume_db << "dB}";
}

namespace {

using Kind = SoundCue::Kind;
using Screen = MahjongSoundCues::Screen;
using test::meld;
using test::play_view;

// The delay is in seconds and the volume in decibels, 0 leaving it unchanged; the two helpers
// below leave the fields they omit at their defaults.
SoundCue play(const std::string& id, double delay = 0, double db = 0) { return {Kind::PLAY, id, delay, db}; }
SoundCue speak(const std::string& id, double delay = 0) { return {Kind::SPEAK, id, delay}; }
SoundCue stinger(const std::string& id) { return {Kind::STINGER, id}; }

// Order counts as well as content. The size is asserted first, so the loop cannot read past the
// shorter list, and a mismatch prints all cues received. Delays are compared with a tolerance
// because some are computed, such as 0.56 + k * 0.036.
void expect_cues(const std::vector<SoundCue>& got, const std::vector<SoundCue>& want) {
    ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
        EXPECT_EQ(got[i].id, want[i].id) << i;
        EXPECT_NEAR(got[i].delay, want[i].delay, 1e-9) << want[i].id;
        EXPECT_EQ(got[i].volume_db, want[i].volume_db) << want[i].id;
    }
}

// Local seat 0 is wire seat 0 in every sample, so the wire views serve as seat-local views.
json local(json view) { return SeatLocalView::localize(view); }

// The moment after seat 3 has discarded 102 while the local hand of 13 tiles holds two more of
// them, which is what a peng needs. The offer goes in as the only pending action; with a null
// offer the sample's own pending actions stay as they are.
json claim_window(json offer = json()) {
    json view = play_view(0);
    view["phase"] = SeatLocalView::RESPONDING;
    view["current_seat"] = 3;
    view["decisionId"] = 18;
    view["players"][3]["discards"].push_back(102);
    view["hand"] = test::hand_of({2, 3, 4, 102, 102, 103, 203, 204, 205, 207, 208, 311, 311});
    if (!offer.is_null()) view["pending_actions"] = json::array({std::move(offer)});
    return view;
}

class SoundCuesTest : public ::testing::Test {
protected:
    // Takes `view` after the one taken before; the music is left out.
    std::vector<SoundCue> take(const json& wire, Screen screen = {}) {
        // Both sides of the comparison are seat-local: the localized view is also what is kept as
        // the one before.
        const json view = local(wire);
        std::vector<SoundCue> all = cues.on_view(before, view, screen);
        before = view;
        // Even a view without sounds must yield its music as the last cue. The check also explains
        // an empty list before back() is guarded below.
        EXPECT_FALSE(all.empty());
        if (!all.empty() && all.back().kind == Kind::BGM) all.pop_back();
        return all;
    }
    // The first view only sets the baseline.
    void start(const json& wire, Screen screen = {}) { EXPECT_TRUE(take(wire, screen).empty()); }

    // This object remembers things between views, so tests that go through a table of cases build
    // a fresh one for each row.
    MahjongSoundCues cues;
    // An empty object stands for no view before, as when the screen has just opened.
    json before = json::object();
};

// The row gives the view before the deal, which alone decides the opening; shuffle, ticks and
// arranging are the same in all four rows.
TEST_F(SoundCuesTest, ADealPlaysItsOpeningShuffleFourteenSoftTicksAndTheArranging) {
    json over = play_view(0);
    over["phase"] = SeatLocalView::GAME_OVER;
    struct Row {
        const char* name;
        json previous;
        std::vector<SoundCue> opening;
    } rows[] = {
        {"screen just opened", json::object(), {stinger("mus_game_start")}},
        {"after the setup form", {{"setup", true}}, {stinger("mus_game_start")}},
        {"next hand", local(over), {play("sfx_mj_round_clear")}},
        {"hand under way", local(play_view(0)), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MahjongSoundCues fresh;
        json deal = play_view(0);
        deal["dealId"] = 4;
        deal["dealing"] = true;
        std::vector<SoundCue> want = row.opening;
        want.push_back(play("sfx_mj_shuffle", 0.3));
        // k runs 0, 4, ... 52, which makes 14 ticks 0.144 s apart: the first at 0.56 s, the last
        // at 0.56 + 52 * 0.036 = 2.432 s, just before the arranging at 2.568 s. They are 3 dB
        // softer than the other cues.
        for (int k = 0; k <= 52; k += 4) want.push_back(play("sfx_mj_deal", 0.56 + k * 0.036, -3));
        want.push_back(play("sfx_mj_arrange", 2.568));
        want.push_back({Kind::BGM, "mahjong"});
        expect_cues(fresh.on_view(row.previous, local(deal), {true, true, false, false}), want);
    }

    // Nothing more while the tiles fly, even a discard; afterwards changes sound again.
    json deal = play_view(0);
    deal["dealId"] = 4;
    deal["dealing"] = true;
    // The first flag is set only for the view that starts the deal; the second stays set as long
    // as the tiles fly.
    take(deal, {true, true, false, false});
    json dealt = deal;
    dealt["players"][1]["discards"].push_back(105);
    // The silent view is still taken as the one before, so the discard of 105 is not made up for
    // later: the next view sounds for 106 alone.
    EXPECT_TRUE(take(dealt, {false, true, false, false}).empty());
    dealt["players"][2]["discards"].push_back(106);
    expect_cues(take(dealt), {play("sfx_mj_discard"), speak("vo_tile_6p", 0.05)});
}

TEST_F(SoundCuesTest, AClaimedPengPlaysTheMeldCuesAndNoDiscardThoughTheTileLeftARiver) {
    start(play_view(0));
    take(claim_window({{"actions", {"peng", "pass"}}}));
    // Starting again from the plain sample takes the 102 out of seat 3's river, as a claim does. A
    // changed river must therefore not be taken for a discard.
    json claimed = play_view(0);
    claimed["decisionId"] = 19;
    claimed["drawnTile"] = -1;
    claimed["players"][0]["melds"] = json::array({meld("peng", {102, 102, 102})});
    // The two tiles 102 have left the hand for the meld, so 11 of the 13 remain. The hand is
    // usable now, which adds the turn cue.
    claimed["hand"] = test::hand_of({2, 3, 4, 103, 203, 204, 205, 207, 208, 311, 311});
    expect_cues(take(claimed, {false, false, true, false}),
                {play("sfx_mj_peng"), play("sfx_mj_meld_place", 0.14), speak("vo_mj_peng"), play("sfx_turn_local", 0.12)});
}

TEST_F(SoundCuesTest, EachKindOfMeldHasItsCues) {
    struct Row {
        const char* name;
        int seat;
        json melds;
        const char* sound;
    } rows[] = {
        {"peng turned into jia_gang", 1, json::array({meld("jia_gang", {7, 7, 7, 7})}), "kong"},
        {"chi", 1, json::array({meld("peng", {7, 7, 7}), meld("chi", {1, 2, 3})}), "chi"},
        {"claimed kong", 3, json::array({meld("gang", {201, 201, 201, 201})}), "kong"},
        {"concealed kong", 2,
         json::array({meld("an_gang", {-1, -1, -1, -1}), meld("chi", {104, 105, 106}), meld("an_gang", {-1, -1, -1, -1})}),
         "kong"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MahjongSoundCues fresh;
        json waiting = play_view(0);
        // The seat is to move in both views, so the melds are the only difference between them.
        waiting["current_seat"] = row.seat;
        json after = waiting;
        after["players"][size_t(row.seat)]["melds"] = row.melds;
        const std::string sound = row.sound;
        fresh.on_view({}, local(waiting), {});
        std::vector<SoundCue> got = fresh.on_view(local(waiting), local(after), {});
        // Drops the music at the end of the list, which take does for the tests that use it.
        got.pop_back();
        expect_cues(got, {play("sfx_mj_" + sound), play("sfx_mj_meld_place", 0.14), speak("vo_mj_" + sound)});
    }
}

TEST_F(SoundCuesTest, ADiscardPlaysItsSoundAndTheTileNameAndAnOfferAsksOnce) {
    json turn = play_view(0);
    turn["current_seat"] = 1;
    start(turn);
    json discarded = turn;
    discarded["players"][1]["discards"].push_back(105);
    discarded["phase"] = SeatLocalView::DRAWING;
    discarded["current_seat"] = 2;
    // Tile 105 is spoken as "5p"; the voice starts 0.05 s after the sound of the discard. That the
    // turn passes to seat 2 adds nothing, as it is not the local seat.
    expect_cues(take(discarded), {play("sfx_mj_discard"), speak("vo_tile_5p", 0.05)});

    // An offer on a discard: the response cue once per decision, and never for "pass" alone or once decided.
    struct Row {
        const char* name;
        json actions;
        bool decided;
        bool responds;
    } rows[] = {
        {"peng or pass", {"peng", "pass"}, false, true},
        {"pass only", {"pass"}, false, false},
        {"decided", {"peng", "pass"}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MahjongSoundCues fresh;
        // Sets the baseline for this row; without it the offered view would be the first one and
        // play nothing.
        fresh.on_view({}, local(play_view(0)), {});
        json offered = claim_window({{"actions", row.actions}});
        offered["decided"] = row.decided;
        std::vector<SoundCue> want = {play("sfx_mj_discard"), speak("vo_tile_2p", 0.05)};
        // The discard is heard in all three rows; only the response cue depends on there being
        // something to claim and no decision made yet.
        if (row.responds) want.push_back(play("sfx_mj_response", 0.1));
        want.push_back({Kind::BGM, "mahjong"});
        expect_cues(fresh.on_view(local(play_view(0)), local(offered), {}), want);
        // The same decision shown again leaves only the music.
        expect_cues(fresh.on_view(local(offered), local(offered), {}), {{Kind::BGM, "mahjong"}});
    }
}

TEST_F(SoundCuesTest, TheOwnDrawPlaysTheDrawAndTheTurnOnce) {
    json drawing = play_view(0);
    drawing["phase"] = SeatLocalView::DRAWING;
    // The view before the draw holds 13 tiles and is in the drawing phase, so the next view brings
    // both the new tile and the own turn.
    drawing["hand"] = test::hand_of({2, 3, 4, 102, 102, 102, 103, 203, 204, 205, 207, 208, 311});
    start(drawing);
    expect_cues(take(play_view(0), {false, false, true, false}), {play("sfx_mj_draw"), play("sfx_turn_local", 0.12)});
    json later = play_view(0);
    // A view that differs only in a score must not start the draw or the turn cue again.
    later["players"][2]["score"] = 24000;
    EXPECT_TRUE(take(later, {false, false, true, false}).empty());
}

TEST_F(SoundCuesTest, AfterABaselineTheNextViewPlaysNothingEvenANewDiscard) {
    json turn = play_view(0);
    turn["current_seat"] = 1;
    start(turn);
    cues.set_baseline();  // the connection changed
    json discarded = turn;
    discarded["players"][1]["discards"].push_back(105);
    // The view after the baseline is silent but becomes the new point of comparison. Of the two
    // discards only 106 is heard later, as two cues: the sound and the name of the tile.
    EXPECT_TRUE(take(discarded).empty());
    discarded["players"][2]["discards"].push_back(106);
    EXPECT_EQ(take(discarded).size(), 2u);
}

TEST_F(SoundCuesTest, TheEndOfAHandPlaysItsCuesOnceAndTheResultsMusic) {
    // Turns the sample win into one the local seat has drawn itself: there is no loser, hence -1.
    // This changes the spoken word from hu to zimo, while reveal and stinger stay the same.
    json self_drawn = test::history::win_result();
    self_drawn["winner_seat"] = 0;
    self_drawn["loser_seat"] = -1;
    self_drawn["is_self_draw"] = true;
    struct Row {
        const char* name;
        json result;
        std::vector<SoundCue> want;
    } rows[] = {
        {"discard win", test::history::win_result(),
         {speak("vo_mj_hu"), play("sfx_mj_reveal"), stinger("mus_mahjong_win")}},
        {"self-drawn win", self_drawn, {speak("vo_mj_zimo"), play("sfx_mj_reveal"), stinger("mus_mahjong_win")}},
        {"drawn hand", test::history::draw_result(), {stinger("mus_mahjong_draw")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MahjongSoundCues fresh;
        fresh.on_view({}, local(play_view(0)), {});
        json over = play_view(0);
        over["phase"] = SeatLocalView::GAME_OVER;
        over["round_result"] = row.result;
        // The winning view often brings a last discard with it; here one is added to show that the
        // end takes precedence over it.
        over["players"][1]["discards"].push_back(105);  // no discard sound with the end
        std::vector<SoundCue> want = row.want;
        want.push_back({Kind::BGM, "results"});
        expect_cues(fresh.on_view(local(play_view(0)), local(over), {}), want);
        over["seats"][2]["online"] = false;  // the same hand again
        // With the hand already over in the view before, the voice, the reveal and the stinger
        // stay silent and the music alone remains.
        expect_cues(fresh.on_view(local(over), local(over), {}), {{Kind::BGM, "results"}});
    }
}

TEST_F(SoundCuesTest, MusicFollowsTheKindOfView) {
    json over = play_view(0);
    over["phase"] = SeatLocalView::GAME_OVER;
    over["round_result"] = test::history::draw_result();
    // The music is part of the answer even for a first view, which otherwise plays nothing.
    expect_cues(cues.on_view({}, {{"setup", true}}, {}), {{Kind::BGM, "room"}});
    expect_cues(cues.on_view({}, local(play_view(0)), {}), {{Kind::BGM, "mahjong"}});
    expect_cues(cues.on_view(local(play_view(0)), local(over), {}), {stinger("mus_mahjong_draw"), {Kind::BGM, "results"}});
}

TEST_F(SoundCuesTest, CountdownTicksAtThreeTwoAndOneOnlyForTheLocalSeatsRunningDecision) {
    // Feeds the seconds left frame by frame and returns how many cues came back, checking on the
    // way that each is the plain tick.
    auto ticks = [](MahjongSoundCues& c, const json& view, Screen screen, std::vector<int> seconds) {
        int count = 0;
        for (int s : seconds) {
            const auto got = c.on_frame(local(view), s, screen);
            for (const SoundCue& cue : got) EXPECT_EQ(cue, play("sfx_timer_tick"));
            count += int(got.size());
        }
        return count;
    };
    // The third flag says that the local hand can be used, the fourth that a command has been sent
    // and its answer is awaited.
    const Screen usable{false, false, true, false};
    // Eleven frames give three ticks: 5, 4 and 0 are silent, and a second that lasts over several
    // frames, like 3, ticks on its first frame only.
    EXPECT_EQ(ticks(cues, play_view(0), usable, {5, 4, 3, 3, 3, 2, 2, 1, 1, 0, 0}), 3);

    // Every view starts from the own running turn, which does tick, and changes one thing, so a
    // row with 0 shows that this one thing is enough to silence it.
    json unlimited = play_view(0), decided = play_view(0), theirs = play_view(0), over = play_view(0);
    unlimited["timer"]["unlimited"] = true;
    decided["decided"] = true;
    theirs["timer"]["mine"] = false;
    over["phase"] = SeatLocalView::GAME_OVER;
    struct Row {
        const char* name;
        json view;
        Screen screen;
        int ticks;
    } rows[] = {
        {"timer off", unlimited, usable, 0},
        {"command sent", play_view(0), {false, false, true, true}, 0},
        {"decided", decided, usable, 0},
        {"another seat's timer", theirs, usable, 0},
        {"hand over", over, usable, 0},
        {"hand not usable, no offer", play_view(0), {}, 0},
        {"hand not usable, own offer", claim_window({{"actions", {"peng", "pass"}}}), {}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh object is needed here because the seconds already ticked are remembered, and the
        // run above has used up 3, 2 and 1.
        MahjongSoundCues fresh;
        EXPECT_EQ(ticks(fresh, row.view, row.screen, {4, 3, 2, 1}), row.ticks);
    }
}

}  // namespace
}  // namespace jz
