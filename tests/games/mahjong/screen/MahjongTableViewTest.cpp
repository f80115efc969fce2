/*
 * Runs the whole mahjong screen against a fake link: views go in as JSON, taps are made with
 * click(), and results are read from the screen's state and from the discards and actions the link
 * recorded. Much of it turns on the decision id: a send marks the current id as submitted and
 * blocks another send until a view brings a new id or the link refuses. Queued work must settle
 * before most results are read. Further tests cover prompts, the deal's timing, malformed views,
 * covers, window size and the wildcard.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "FrameClock.h"
#include "ManualClock.h"
#include "I18nService.h"
#include "HandTile.h"
#include "MahjongTable2D.h"
#include "MahjongTableView.h"
#include "TableSamples.h"
#include "FakeTableLink.h"
#include "ScreenFixture.h"
#include "Caption.h"
#include "Pressable.h"

namespace jz {
namespace {

using test::hand_of;
using test::play_view;

using FakeLink = test::FakeTableLink;
using test::settle;

class ScreenTest : public test::ScreenFixture {
protected:
    // An instance is the tile id plus its number among equal tiles, counted from 0: "102:2" is the
    // third 102. Returns null when the hand has no such tile, so callers that click directly rely
    // on the view.
    HandTile* tile(const std::string& id) {
        for (HandTile* t : screen->hand_tiles())
            if (t->property("instance").toString().toStdString() == id) return t;
        return nullptr;
    }
    Pressable* action(const char* key) {
        for (Pressable* b : screen->action_buttons())
            if (b->property("action").toString() == key) return b;
        return nullptr;
    }
    // Keeps the screen's own order, so comparisons check the order of the buttons too.
    std::vector<std::string> shown_actions() {
        std::vector<std::string> keys;
        for (Pressable* b : screen->action_buttons()) keys.push_back(b->property("action").toString().toStdString());
        return keys;
    }
    // Turns the own-turn sample into a claims window: no drawn tile, and a 13-tile hand that
    // agrees with the concealed count. The 7600 ms left read as 8 seconds. The offer becomes the
    // only entry in pending_actions.
    static json claim_view(json offer) {
        json view = play_view(0);
        view["phase"] = 3;
        view["current_seat"] = 3;
        view["drawnTile"] = -1;
        view["players"][0]["concealed"] = 13;
        view["hand"] = hand_of({2, 3, 4, 102, 102, 103, 203, 204, 205, 207, 208, 311, 311});
        view["timer"] = {{"seat", -2}, {"remainingMs", 7600}, {"totalMs", 8000}, {"mine", true}, {"unlimited", false}};
        view["pending_actions"] = json::array({std::move(offer)});
        return view;
    }
};

TEST_F(ScreenTest, OwnTurnShowsTheHandWithTheLastEqualDrawnTileSetApart) {
    send(play_view(0));  // hand 2 3 4 102 102 102 ... drawn 102
    shot("screen_own_turn.png");
    const auto tiles = screen->hand_tiles();
    ASSERT_EQ(tiles.size(), 14u);
    // The hand holds three 102s and the draw is a 102, so the last copy leaves the row for the
    // end.
    EXPECT_EQ(tiles.back()->property("instance").toString(), "102:2");  // the last of the three
    const qreal w = screen->hand_tile_size().width();
    const qreal gap = tiles[13]->body_pos().x() - tiles[12]->body_pos().x();
    // Neighbours stand w + 2 apart, and the drawn tile gets another 0.35 of a tile width. The
    // tolerance of 1.5 absorbs pixel rounding.
    EXPECT_NEAR(gap, w + 2 + 0.35 * w, 1.5);
    EXPECT_NEAR(tiles[12]->body_pos().x() - tiles[11]->body_pos().x(), w + 2, 1.5);
    for (HandTile* t : tiles) EXPECT_TRUE(t->isEnabled());
    // The body: ivory above a bottom edge in the tile-back colour.
    const QImage face = tiles[0]->grab().toImage();
    const QRect body = tiles[0]->body_rect();
    EXPECT_EQ(face.pixelColor(body.center().x(), body.bottom() - 1), MahjongTable2D::BACK);
    EXPECT_EQ(face.pixelColor(body.left() + 1, body.center().y()), QColor(0xfb, 0xf6, 0xea));
    EXPECT_EQ(screen->prompt_text().toStdString(), "轮到你出牌 · 点选后再次点击确认");
    EXPECT_TRUE(screen->action_buttons().empty());
    EXPECT_EQ(screen->player_cards().size(), 4u);
    EXPECT_EQ(screen->seconds_left(), 10);  // 9400 ms, rounded up
    // The table gets its seconds on a frame, so one must run before they are compared; 9384 ms
    // still rounds up to 10.
    frame(16);
    EXPECT_EQ(screen->table()->timer_seconds(), 10);
}

TEST_F(ScreenTest, AfterAClaimNothingIsSetApartAndTheHandIsUsable) {
    json view = play_view(0);
    view["drawnTile"] = -1;
    send(view);
    const auto tiles = screen->hand_tiles();
    ASSERT_EQ(tiles.size(), 14u);
    EXPECT_EQ(tiles.back()->property("instance").toString(), "311:1");
    EXPECT_NEAR(tiles[13]->body_pos().x() - tiles[12]->body_pos().x(), screen->hand_tile_size().width() + 2, 1.5);
    EXPECT_TRUE(screen->can_discard());
}

TEST_F(ScreenTest, TapLiftsThenDiscardsOncePerDecision) {
    send(play_view(0));
    // The first tap only selects: the tile rises, so its y becomes smaller than its neighbour's,
    // and the discard button appears.
    tile("203:0")->click();
    settle();
    EXPECT_EQ(screen->selected(), "203:0");
    ASSERT_NE(screen->discard_button(), nullptr);
    EXPECT_LT(tile("203:0")->body_pos().y(), tile("204:0")->body_pos().y());
    shot("screen_lifted.png");
    tile("203:0")->click();  // a second tap on the lifted tile discards it
    settle();
    EXPECT_EQ(link.discards, std::vector<std::string>{"203:0"});
    // 17 is the sample's decision id; remembering it is what blocks a second discard for the same
    // decision.
    EXPECT_EQ(screen->submitted_decision(), 17);
    EXPECT_EQ(screen->selected(), "");

    tile("204:0")->click();
    settle();
    tile("204:0")->click();  // same decision id: nothing more is sent
    settle();
    // The button may be absent while decision 17 is spent, so null is accepted; what counts is
    // that nothing more is sent.
    screen->discard_button() ? screen->discard_button()->click() : void();
    settle();
    EXPECT_EQ(link.discards.size(), 1u);

    json next = play_view(0);
    next["decisionId"] = 18;
    send(next);
    EXPECT_EQ(screen->selected(), "204:0");  // still held: the tile stays lifted
    ASSERT_NE(screen->discard_button(), nullptr);
    screen->discard_button()->click();  // "出牌" discards the lifted tile
    settle();
    EXPECT_EQ(link.discards, (std::vector<std::string>{"203:0", "204:0"}));
}

TEST_F(ScreenTest, AnImmediateRefusalForgetsTheSendAndToastsItsText) {
    send(play_view(0));
    link.answer = {{"ok", false}, {"error", "not_started"}};
    tile("2:0")->click();
    tile("2:0")->click();
    settle();
    EXPECT_EQ(link.discards.size(), 1u);
    // -1 means no decision is submitted. Without this reset the retry below would be blocked, as
    // the decision id has not changed.
    EXPECT_EQ(screen->submitted_decision(), -1);
    EXPECT_EQ(screen->toast_text(), "error:not_started");
    frame(1600);
    EXPECT_EQ(screen->toast_text(), "error:not_started");  // fading
    // By 1600 + 300 = 1900 ms the toast is gone; its text is kept while it fades.
    frame(300);
    EXPECT_EQ(screen->toast_text(), "");
    link.answer = {{"ok", true}};
    tile("2:0")->click();
    tile("2:0")->click();
    settle();
    EXPECT_EQ(link.discards.size(), 2u);  // the player may try again
}

TEST_F(ScreenTest, TwoConcealedKongsOpenTheChoicePanelAndOneSendsAtOnce) {
    json view = play_view(0);
    view["phase"] = 3;
    // action_tiles lists the tiles a kong can be made of; two entries mean the player has to
    // choose one first.
    view["pending_actions"] = {{{"seat", 0}, {"actions", {"an_gang", "pass"}}, {"self_turn", true},
                                {"action_tiles", {{"an_gang", {102, 311}}}}}};
    send(view);
    EXPECT_EQ(shown_actions(), (std::vector<std::string>{"an_gang", "pass"}));
    EXPECT_TRUE(screen->can_discard());  // discarding declines the offer
    action("an_gang")->click();
    settle();
    ASSERT_NE(screen->choice_panel(), nullptr);
    shot("screen_kong_choice.png");
    const auto options = screen->choice_buttons();
    ASSERT_EQ(options.size(), 3u);  // two options and "返回"
    EXPECT_EQ(options[0]->property("option").toString(), "102");
    EXPECT_EQ(options[0]->findChildren<HandTile*>().size(), 4u);
    EXPECT_TRUE(link.actions.empty());
    options[1]->click();
    settle();
    ASSERT_EQ(link.actions.size(), 1u);
    EXPECT_EQ(link.actions[0], std::make_pair(std::string("an_gang"), json(311)));
    EXPECT_EQ(screen->choice_panel(), nullptr);
    EXPECT_TRUE(screen->action_buttons().empty());  // hidden after the send

    // Decision 17 was spent above, so a new id is needed before anything can be sent. With one
    // candidate left, its id goes out as the choice without a panel.
    view["decisionId"] = 18;
    view["pending_actions"][0]["action_tiles"]["an_gang"] = {102};
    send(view);
    action("an_gang")->click();
    settle();
    ASSERT_EQ(link.actions.size(), 2u);
    EXPECT_EQ(link.actions[1], std::make_pair(std::string("an_gang"), json(102)));
}

TEST_F(ScreenTest, ChiRunsShowInOfferOrderAndBackRestoresTheButtons) {
    send(claim_view({{"seat", 0}, {"actions", {"pass", "chi", "peng", "hu"}}, {"chi_options", {{203, 204, 205}, {204, 205, 206}}}}));
    EXPECT_EQ(shown_actions(), (std::vector<std::string>{"hu", "peng", "chi", "pass"}));  // the button order
    EXPECT_EQ(screen->prompt_text().toStdString(), "请选择操作");
    EXPECT_FALSE(screen->can_discard());
    // A claim is not a discard, so the hand is locked, unlike during the concealed kong offer on
    // the player's own turn.
    for (HandTile* t : screen->hand_tiles()) EXPECT_FALSE(t->isEnabled());
    EXPECT_EQ(screen->seconds_left(), 8);  // the claims window counts down too
    shot("screen_claim_offer.png");
    action("chi")->click();
    settle();
    auto options = screen->choice_buttons();
    ASSERT_EQ(options.size(), 3u);
    // Each option carries its run as compact JSON text, and the back button comes after the runs.
    EXPECT_EQ(options[0]->property("option").toString(), "[203,204,205]");
    EXPECT_EQ(options[1]->property("option").toString(), "[204,205,206]");
    options[2]->click();  // "返回"
    settle();
    EXPECT_EQ(screen->choice_panel(), nullptr);
    EXPECT_EQ(shown_actions(), (std::vector<std::string>{"hu", "peng", "chi", "pass"}));
    action("peng")->click();
    settle();
    ASSERT_EQ(link.actions.size(), 1u);
    // A claim with nothing to choose goes out with a null choice.
    EXPECT_EQ(link.actions[0], std::make_pair(std::string("peng"), json()));
}

TEST_F(ScreenTest, ARefusedActionBringsTheButtonsBack) {
    send(claim_view({{"seat", 0}, {"actions", {"gang", "peng", "pass"}}}));
    // Set before the click, because the screen acts on the answer to that very call.
    link.answer = {{"ok", false}, {"error", "offline"}};
    action("gang")->click();
    settle();
    EXPECT_EQ(link.actions[0], std::make_pair(std::string("gang"), json()));
    EXPECT_EQ(screen->toast_text(), "error:offline");
    EXPECT_EQ(shown_actions(), (std::vector<std::string>{"gang", "peng", "pass"}));
    EXPECT_EQ(screen->submitted_decision(), -1);
}

TEST_F(ScreenTest, PromptsFollowTheSituation) {
    json zimo = play_view(0);
    zimo["phase"] = 3;
    zimo["pending_actions"] = {{{"seat", 0}, {"actions", {"zimo", "pass"}}, {"self_turn", true}}};
    send(zimo);
    EXPECT_EQ(screen->prompt_text().toStdString(), "可以自摸 · 点击「自摸」胡牌（超时自动胡牌）");
    // Without a time limit there is no timeout to warn of, so the bracketed part goes.
    zimo["timer"]["unlimited"] = true;
    send(zimo);
    EXPECT_EQ(screen->prompt_text().toStdString(), "可以自摸 · 点击「自摸」胡牌");

    json decided = claim_view({{"seat", 0}, {"actions", {"peng", "pass"}}});
    decided["decided"] = true;
    send(decided);
    EXPECT_EQ(screen->prompt_text().toStdString(), "等待其他玩家选择…");
    EXPECT_TRUE(screen->action_buttons().empty());

    json waiting = play_view(0);
    waiting["current_seat"] = 1;
    // While another seat is on turn, phase 1 reads as waiting for its draw and phase 2 for its
    // discard; the player's own phase 1 has no prompt.
    waiting["phase"] = 1;
    send(waiting);
    EXPECT_EQ(screen->prompt_text().toStdString(), "等待 AI 1 摸牌");
    waiting["phase"] = 2;
    send(waiting);
    EXPECT_EQ(screen->prompt_text().toStdString(), "等待 AI 1 出牌");

    json drawing = play_view(0);
    drawing["phase"] = 1;
    send(drawing);
    EXPECT_EQ(screen->prompt_text(), "");
    json over = play_view(0);
    over["phase"] = 4;
    send(over);
    EXPECT_EQ(screen->prompt_text(), "");
    frame(16);
    // The view still carries the sample's running timer, so the zero comes from the phase.
    EXPECT_EQ(screen->table()->timer_seconds(), 0);
}

TEST_F(ScreenTest, DealAnimationRunsOnceForANewDealAndFreesTheHandAfter2168Ms) {
    json deal = play_view(0);
    // A new deal id with the dealing flag starts the animation. Seat 0 deals here, so its hand
    // receives both the first step, 0, and the last, 52.
    deal["dealId"] = 4;
    deal["dealing"] = true;
    deal["dealer_seat"] = 0;
    deal["timer"] = {{"seat", -1}, {"remainingMs", 0}};
    send(deal);
    EXPECT_TRUE(screen->dealing());
    EXPECT_TRUE(screen->table()->deal_active());
    EXPECT_EQ(screen->prompt_text().toStdString(), "发牌中…");
    for (HandTile* t : screen->hand_tiles()) EXPECT_FALSE(t->isEnabled());
    frame(700);
    shot("screen_deal.png");
    const auto tiles = screen->hand_tiles();
    EXPECT_FALSE(tiles.front()->isHidden());  // step 0 arrived
    EXPECT_TRUE(tiles.back()->isHidden());    // the fourteenth flies last

    send(deal);  // the same deal id never restarts it
    // 700 + 1467 = 2167 ms since the first send. Had the repeated view restarted the deal, it
    // would not end one millisecond later.
    frame(1467);
    EXPECT_TRUE(screen->dealing());
    frame(1);  // 2168 ms
    EXPECT_FALSE(screen->dealing());
    deal["dealing"] = false;
    deal["timer"] = {{"seat", 0}, {"remainingMs", 15000}};
    send(deal);
    EXPECT_TRUE(screen->can_discard());
    for (HandTile* t : screen->hand_tiles()) EXPECT_TRUE(t->isEnabled() && !t->isHidden());
}

TEST_F(ScreenTest, OpeningMidHandShowsTheStateAtOnceWithoutADeal) {
    json view = play_view(0);
    // The link holds the view before the screen exists and signals no change, so the screen has to
    // fetch it when built.
    link.held = view;
    MahjongTableView other(link, frames);
    other.resize(1280, 720);
    settle();
    EXPECT_FALSE(other.view().empty());
    EXPECT_FALSE(other.dealing());
    EXPECT_EQ(other.hand_tiles().size(), 14u);
}

TEST_F(ScreenTest, ResizeClosesTheChoicePanelAndALanguageChangeKeepsIt) {
    MahjongTableView local(link, frames);
    local.resize(1280, 720);
    local.show();
    link.send(claim_view({{"seat", 0}, {"actions", {"chi", "pass"}}, {"chi_options", {{203, 204, 205}, {204, 205, 206}}}}));
    settle();
    auto open_choices = [&] {
        for (Pressable* b : local.action_buttons())
            if (b->property("action") == "chi") b->click();
        settle();
    };
    open_choices();
    ASSERT_NE(local.choice_panel(), nullptr);
    I18n::set_locale("en");
    emit i18n.changed();
    settle();
    EXPECT_NE(local.choice_panel(), nullptr);
    EXPECT_EQ(local.choice_buttons().size(), 3u);
    // Even 20 pixels more width close the panel, and the two offered buttons come back.
    local.resize(1300, 720);
    settle();
    EXPECT_EQ(local.choice_panel(), nullptr);
    EXPECT_EQ(local.action_buttons().size(), 2u);
    // The locale is global, and other tests compare prompts with the Chinese text, so English must
    // not stay set.
    I18n::set_locale("zh_CN");
}

TEST_F(ScreenTest, MalformedViewsAreDroppedAndTheLastGoodOneStays) {
    send(play_view(0));
    // The bad views are a lone seat number out of range, an array instead of an object, three
    // players instead of four, and text in place of a tile id.
    for (const json& bad : {json{{"selfSeat", 5}}, json::array({1, 2}),
                            [] {
                                json v = play_view(0);
                                v["players"].erase(v["players"].begin());
                                return v;
                            }(),
                            [] {
                                json v = play_view(0);
                                v["hand"][3]["tile"] = "abc";
                                return v;
                            }()}) {
        send(bad);
        EXPECT_EQ(screen->hand_tiles().size(), 14u);
        EXPECT_EQ(screen->view()["decisionId"], 17);
    }
}

TEST_F(ScreenTest, CoversAndTheReturnToTheLobby) {
    send(play_view(0));
    emit link.connection_changed("reconnecting");
    settle();
    ASSERT_NE(screen->offline_cover(), nullptr);
    EXPECT_EQ(screen->offline_cover()->geometry(), screen->rect());
    // childAt() returns the topmost child at a point, so a tap on the hand lands on the cover and
    // not on the tile.
    EXPECT_EQ(screen->childAt(tile("2:0")->geometry().center()), screen->offline_cover());
    emit link.connection_changed("connected");
    settle();
    EXPECT_EQ(screen->offline_cover(), nullptr);

    screen->resize(600, 900);
    settle();
    ASSERT_NE(screen->portrait_cover(), nullptr);
    screen->resize(1280, 720);
    settle();
    EXPECT_EQ(screen->portrait_cover(), nullptr);

    emit link.notice("房主已关闭房间");
    EXPECT_EQ(screen->toast_text().toStdString(), "房主已关闭房间");

    int back = 0;
    QObject::connect(screen.get(), &MahjongTableView::return_to_lobby, [&back] { ++back; });
    // The screen passes this on as return_to_lobby only once queued work runs, not inside the
    // emit.
    emit link.game_ended();
    EXPECT_EQ(back, 0);  // at the end of the frame
    settle();
    EXPECT_EQ(back, 1);
}

TEST_F(ScreenTest, APortraitDesktopWindowTurnsLandscapeWhileTheScreenIsOpen) {
    QWidget window;
    window.resize(390, 844);
    auto* table = new MahjongTableView(link, frames, &window);
    window.show();
    settle();
    // The height is kept and the width becomes 1.5 times it: 844 * 1.5 = 1266.
    EXPECT_EQ(window.size(), QSize(1266, 844));
    EXPECT_EQ(table->size(), QSize(1266, 844));
    // Deleted by hand while the window still exists, so that the restored size can be read.
    delete table;
    EXPECT_EQ(window.size(), QSize(390, 844));
}

TEST_F(ScreenTest, WildcardChipAndMarks) {
    json view = play_view(0);
    view["wildcard"] = {{"indicatorTileId", 310}, {"tileId", 311}, {"public", true}};
    send(view);
    // A static value shared by the hand tiles, taken from tileId and not from the indicator 310.
    EXPECT_EQ(HandTile::wildcard, 311);
    ASSERT_NE(screen->wildcard_chip(), nullptr);
    EXPECT_TRUE(tile("311:0")->has_wild_mark());
    EXPECT_FALSE(tile("2:0")->has_wild_mark());
    shot("screen_wildcard.png");
}

}  // namespace
}  // namespace jz
