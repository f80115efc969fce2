/*
 * Tests what a player reads, sees and hears when an island event is shown. Texts, motion, layout
 * and sound cues are checked directly as results of an event record or a point in time, while the
 * EventCard tests send events through the whole effect and look at the card, the sounds, the
 * board's reactions, the cash emphasis and the journal. A card stays up until its time runs out,
 * its button is clicked or _finish is called, so a test with several cards finishes one before
 * showing the next. Expected wording is Chinese unless a test switches the locale.
 */
#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "IslandCardMotion.h"
#include "IslandEventCard.h"
#include "IslandEventSounds.h"
#include "IslandEventTexts.h"
#include "IslandJournalPanel.h"
#include "Caption.h"

namespace jz {
namespace {

using test::coin_event;
using test::event_view;
using test::rent_event;
using EventCard = test::EffectFixture;

// Defaults to an event of seat 1 on cell 7, so it belongs to someone other than the viewer in seat
// 0. Entries in extra replace the defaults, the id and seat included.
json make(const std::string& type, json extra = json::object()) {
    json e = {{"id", 5}, {"matchId", "m1"}, {"type", type}, {"seat", 1}, {"routeIndex", 7}};
    for (auto& [key, value] : extra.items()) e[key] = value;
    return e;
}

TEST(EventTexts, TitlesFollowTheTypeAndTheViewer) {
    I18n i18n;
    I18n::set_locale("zh_CN");
    const json view = event_view("end");  // the viewer is seat 0
    const IslandEventTexts texts(view);
    struct Case {
        json event;
        QString title;
    };
    // Rent is titled from the viewer's side: it reads as received only when targetSeat is the
    // viewer. The two buy cases differ in nothing but the auction flag.
    const std::vector<Case> cases{
        {rent_event(1, {{"seat", 1}, {"targetSeat", 0}}), "收到租金"},
        {rent_event(1), "支付租金"},
        {make("buy", {{"auction", true}}), "竞拍成交"},
        {make("buy"), "购入地产"},
        {make("item_used"), "使用道具"},
        {make("item_received"), "海岛新道具"},
        {make("waiver"), "免租生效"},
        {make("roadblock"), "遇到路障"},
        {make("finished"), "海岛首富"},
    };
    for (const Case& c : cases) EXPECT_EQ(texts.title(c.event), c.title) << c.event.dump();
    EXPECT_EQ(IslandEventTexts::title_source("waiver"), std::nullopt);  // the journal shows "海岛事件"
    EXPECT_EQ(IslandEventTexts::title_source("chance_fee"), "漂流瓶费用");

    // Seen by the landlord, a rent still reads as the payer's loss.
    EXPECT_EQ(texts.value(rent_event(1, {{"seat", 1}, {"targetSeat", 0}})), "−50 金币");
    // Losses carry the minus sign U+2212, not the ASCII hyphen.
    EXPECT_TRUE(texts.value(rent_event(1)).startsWith(QChar(0x2212)));
    EXPECT_EQ(texts.value(coin_event(1)), "+20 金币");
    // An event without money gets an empty value, not a zero.
    EXPECT_EQ(texts.value(make("skip")), "");
}

TEST(EventTexts, NamesAndDescriptions) {
    I18n i18n;
    I18n::set_locale("zh_CN");
    json view = event_view("roll");
    // Twenty characters, to show that names are cut to sixteen. The expected texts for seat 1
    // below contain the shortened form.
    view["players"][1]["name"] = "一二三四五六七八九十一二三四五六七八九十";
    view["winners"] = {0, 2};
    const IslandEventTexts texts(view);
    EXPECT_EQ(texts.who(0), "P1 · Ann · 你");
    EXPECT_EQ(texts.who(1), "P2 · 一二三四五六七八九十一二三四五六");
    // Seats with no player behind them, below or above the range, get a general name instead of
    // failing.
    EXPECT_EQ(texts.who(4), "海岛旅人");
    EXPECT_EQ(texts.who(-1), "海岛旅人");
    struct Case {
        json event;
        QString text;
    };
    // An upgrade's level is the new one, so 3 reads as 2 → 3. An unknown item type falls back to a
    // general item name. The finished text lists the view's winners, seats 0 and 2, and not the
    // event's own seat 1. A turn reads differently for the viewer, for others and as a summary.
    const std::vector<Case> cases{
        {make("upgrade", {{"level", 3}, {"rent", 90}}), "珊瑚湾 7 · 2 → 3 级\n租金升至 90 金币"},
        {make("buy", {{"rent", 30}}), "珊瑚湾 7 · 建立 1 级小屋\n租金 30 金币"},
        {make("item_used", {{"itemType", "demolition"}, {"blocked", true}}), "拆迁卡 · 被护盾抵消"},
        {make("item_used", {{"itemType", "mystery"}}), "海岛道具 · 已生效"},
        {make("roadblock", {{"shieldConsumed", true}}), "路障已移除\n护盾抵消了第一个路障"},
        {make("ferry", {{"destination", 26}}), "已抵达 26 号码头\n本次航程不触发其他格子"},
        {make("public_event", {{"stage", "announced"}, {"activity", {{"type", "supply"}, {"startRound", 4}, {"endRound", 5}}}}),
         "预告：配送补贴 · 每件道具减 20 金币（第 4–5 轮）"},
        {make("trade", {{"targetSeat", 2}, {"giveCash", 30}, {"takeCash", 80}}), "与 P3 · Cy 成交\n交付 30 金币 · 收到 80 金币"},
        {make("turn", {{"seat", 0}}), "P1 · Ann · 你 · 轮到你掷骰"},
        {make("turn"), "P2 · 一二三四五六七八九十一二三四五六 · 准备下一段旅程"},
        {make("turn", {{"seat", 2}, {"summary", true}}), "P3 · Cy · 等待掷骰"},
        {make("start", {{"routeIndex", 0}}), "起点 · 起点奖励到账"},
        {make("finished"), "P1 · Ann · 你、P3 · Cy\n本局已经结束"},
    };
    for (const Case& c : cases) EXPECT_EQ(texts.describe(c.event), c.text) << c.event.dump();
    // A summary of a turn takes its wording from the view's phase, here with seat 1 named each
    // time.
    for (const auto& [phase, text] : std::vector<std::pair<std::string, QString>>{
             {"offer", "可在下方选择购买"}, {"end", "可升级或结束回合"}, {"finished", "欢迎来到酷噜海岛"}}) {
        const json v = event_view(phase);
        EXPECT_EQ(IslandEventTexts(v).describe(make("turn", {{"summary", true}})), "P2 · Bo · " + text);
    }
}

TEST_F(EventCard, APartlyPaidRentEndsTheJourney) {
    // 90 is due but only 50 can be paid. The reason names both sums, while the balance and the
    // landlord's tag go by the 50 that moved: 300 − 50 = 250.
    show(rent_event(1, {{"owed", 90}, {"amount", 50}, {"bankrupt", true}}));
    const IslandEventCard::Texts& t = effect->card()->texts();
    EXPECT_EQ(t.reason, "向 P3 · Cy付租\n珊瑚湾 7 · 应付 90／实付 50");
    EXPECT_EQ(t.receipt, "余额 300 → 250 · 资金不足，本次旅程结束");
    EXPECT_TRUE(t.loss);
    EXPECT_EQ(effect->tag_text(), "P3 · 珊瑚湾 7\n实收 +50");
    // The payer's piece is held for 2800 ms, as long as the card lasts.
    EXPECT_EQ(board.held, (std::vector<std::pair<int, int>>{{0, 2800}}));
    EXPECT_EQ(wallet->leather, QColor("#ff706e"));
    EXPECT_TRUE(wallet->running);
    // Goes just past the bankruptcy cue at 2.2 s, which is the last sound of this card.
    run_to(2.3);
    ASSERT_FALSE(sounds.played.empty());
    EXPECT_EQ(sounds.played.back(), std::make_pair(int64_t(2200), QString("sfx_island_bankrupt")));
    // One 50 ms step after the end at 2.8 s, by when the queue, the wallet and the widget must all
    // have let go.
    run_to(2.85);
    EXPECT_FALSE(effect->queue().showing());
    EXPECT_FALSE(wallet->running);
    EXPECT_TRUE(effect->isHidden());
}

TEST_F(EventCard, APaymentOfNothingShowsOnlyTheWalletAndBalance) {
    // Nothing is paid although 40 is owed, so the balance stays at 300 and no money may appear to
    // travel.
    show(rent_event(1, {{"amount", 0}, {"owed", 40}, {"after", 300}}));
    EXPECT_TRUE(effect->wallet_shown());
    EXPECT_FALSE(effect->tag_shown());
    std::vector<QString> ids;
    // Samples every tenth of a second, which spans the time a real payment has coins in flight,
    // 0.35 to 1.26 s, and its ring, 1.3 to 1.8 s.
    for (double t = 0.2; t <= 2.0; t += 0.1) {
        run_to(t);
        EXPECT_TRUE(effect->card_frame().coins.empty());
        EXPECT_FALSE(effect->card_frame().ring_radius);
    }
    for (const auto& [at, id] : sounds.played) ids.push_back(id);
    // Of a payment's sounds only the opening wallet is left; paying and arriving would suggest
    // money.
    EXPECT_EQ(ids, (std::vector<QString>{"sfx_island_wallet_open"}));
    EXPECT_TRUE(board.reactions.empty());
    // Both seats are still reported, with an amount of 0.
    EXPECT_EQ(emphasis, (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}}));
    EXPECT_EQ(effect->balance_text(), "300 金币");
}

TEST(CardMotion, ThePaymentPlaysOutOnItsTimeline) {
    IslandCardMotion::Input in;
    in.area = {1280, 720};
    in.layout = IslandCardLayout::make(in.area, true, true);
    in.duration = 2.8;
    in.before = 300;
    in.after = 255;
    in.amount = 45;
    in.anchor = IslandAnchor{{700, 500}, false};
    // 0.75 s is the middle of the count from 300 down to 255.
    const IslandCardFrame mid = IslandCardMotion::at(in, 0.75);
    EXPECT_EQ(mid.balance, 278);  // 277.5 rounds away from zero
    // The entry lasts 0.3 s. Halfway through, smoothstep gives 0.5, so opacity is 0.5, scale 0.94
    // and the lid at -0.525.
    const IslandCardFrame entering = IslandCardMotion::at(in, 0.15);
    const double e = IslandCardMotion::smoothstep(0, 0.3, 0.15);
    EXPECT_DOUBLE_EQ(entering.opacity, e);
    EXPECT_DOUBLE_EQ(entering.scale, 0.88 + 0.12 * e);
    EXPECT_DOUBLE_EQ(entering.lid, -1.05 * e);
    // The exit takes the last quarter second, 2.55 to 2.8. At 2.7 that is 0.6 of the way, and
    // smoothstep gives 0.648: opacity falls to 0.352 and scale to about 0.948.
    const IslandCardFrame leaving = IslandCardMotion::at(in, 2.7);
    const double x = IslandCardMotion::smoothstep(2.55, 2.8, 2.7);
    EXPECT_DOUBLE_EQ(leaving.opacity, 1 - x);
    EXPECT_DOUBLE_EQ(leaving.scale, 1 - 0.08 * x);
    EXPECT_DOUBLE_EQ(leaving.tag_opacity, 1 - x);
    // Coin k leaves at 0.35 + 0.065 k; the last lands at 1.26.
    EXPECT_EQ(IslandCardMotion::at(in, 0.36).coins.size(), 1u);
    // Coins 0 to 4 have left by now, the last of them at 0.35 + 0.065 × 4 = 0.61, and none has
    // landed yet.
    EXPECT_EQ(IslandCardMotion::at(in, 0.62).coins.size(), 5u);
    EXPECT_EQ(IslandCardMotion::at(in, 1.25).coins.size(), 1u);
    EXPECT_TRUE(IslandCardMotion::at(in, 1.27).coins.empty());
    // The ring follows the last coin. It lives from 1.3 to 1.8 s and grows from 24 to 50, so
    // halfway, at 1.55, its radius is 37.
    EXPECT_FALSE(IslandCardMotion::at(in, 1.29).ring_radius);
    EXPECT_DOUBLE_EQ(*IslandCardMotion::at(in, 1.55).ring_radius, 24 + 26 * 0.5);
    EXPECT_FALSE(IslandCardMotion::at(in, 1.81).ring_radius);
    // Without a payer's row the wallet grows from 76 × 56 in its resting place.
    EXPECT_EQ(IslandCardMotion::at(in, 0).wallet, QRectF(in.layout.wallet_rest.topLeft(), QSizeF(76, 56)));
    EXPECT_EQ(IslandCardMotion::at(in, 1).wallet, in.layout.wallet_rest);

    // Reduced motion starts in the end state: full size and opacity, final balance, open lid,
    // wallet at rest, and no coins or ring at all. The tag still fades out at the end.
    in.reduced_motion = true;
    const IslandCardFrame still = IslandCardMotion::at(in, 0);
    EXPECT_EQ(still.opacity, 1);
    EXPECT_EQ(still.scale, 1);
    EXPECT_EQ(still.balance, 255);
    EXPECT_DOUBLE_EQ(still.lid, -1.05);
    EXPECT_EQ(still.wallet, in.layout.wallet_rest);
    EXPECT_TRUE(IslandCardMotion::at(in, 0.7).coins.empty());
    EXPECT_FALSE(IslandCardMotion::at(in, 1.5).ring_radius);
    EXPECT_LT(IslandCardMotion::at(in, 2.7).tag_opacity, 1);
    EXPECT_DOUBLE_EQ(IslandCardMotion::at(in, 1.6).event_ring, 0.5);
}

TEST(CardMotion, LayoutAndTheDestinationTag) {
    const IslandCardLayout pay = IslandCardLayout::make({1280, 720}, true, true);
    EXPECT_EQ(pay.card, QRectF(504, 108, 460, 208));
    EXPECT_EQ(pay.value.left(), 174);
    EXPECT_EQ(pay.wallet_rest, QRectF(6, 62, 166, 106));
    EXPECT_EQ(pay.balance.topLeft(), QPointF(8, 145));
    // A low area gets a flatter card, 190 high instead of 208.
    const IslandCardLayout low = IslandCardLayout::make({1280, 560}, true, true);
    EXPECT_EQ(low.card.top(), 142);
    EXPECT_EQ(low.card.height(), 190);
    // 340 cannot hold the usual 460, so the card's width follows the area: 340 − 24 = 316.
    const IslandCardLayout narrow = IslandCardLayout::make({340, 720}, true, false);
    EXPECT_EQ(narrow.card.width(), 316);
    EXPECT_EQ(narrow.value.left(), 136);
    EXPECT_EQ(narrow.value_px, 25);
    EXPECT_EQ(IslandCardLayout::make({1280, 720}, false, false).card.height(), 184);

    const QSizeF area(1280, 720);
    // This anchor lies behind the card, which ends at 108 + 208 = 316. The tag keeps its x and
    // moves to 361, 45 below the card's edge.
    EXPECT_EQ(IslandCardMotion::destination(IslandAnchor{{600, 200}, false}, area, pay.card), QPointF(600, 361));
    // Clamped 72 / 34 inside the allowed area (200, 92) – (1260, 594).
    EXPECT_EQ(IslandCardMotion::destination(IslandAnchor{{0, 900}, false}, area, pay.card), QPointF(272, 560));
    // Behind the camera: mirrored through the area's centre (730, 343).
    EXPECT_EQ(IslandCardMotion::destination(IslandAnchor{{1000, 500}, true}, area, pay.card), QPointF(460, 186));
}

TEST(EventSounds, CuesByType) {
    struct Case {
        json event;
        std::vector<IslandSoundCue> cues;
    };
    // Cue times are seconds from the card's start. A bottle fee plays the bottle first and then
    // the payment sounds; a blocked item plays the shield in place of its own sound. Only the
    // viewer's own turn is heard, and not when it is a summary. A finished match has no cues here
    // because the effect plays its stinger separately.
    const std::vector<Case> cases{
        {make("chance"), {{0, "sfx_island_bottle_open"}, {0.45, "sfx_island_income"}}},
        {make("item_used", {{"itemType", "build_coupon"}}), {{0, "sfx_item_build_coupon"}, {0.3, "sfx_island_upgrade"}}},
        {make("item_used", {{"itemType", "demolition"}, {"blocked", true}}), {{0, "sfx_item_shield_block"}}},
        {make("buy", {{"amount", 100}}), {{0.05, "sfx_island_wallet_open"}, {0.35, "sfx_island_pay"}, {1.3, "sfx_island_buy"}}},
        {make("chance_fee", {{"amount", 20}}),
         {{0, "sfx_island_bottle_open"}, {0.05, "sfx_island_wallet_open"}, {0.35, "sfx_island_pay"}, {1.3, "sfx_island_coin_arrive"}}},
        {make("turn", {{"seat", 0}}), {{0, "sfx_turn_local"}}},
        {make("turn"), {}},
        {make("turn", {{"seat", 0}, {"summary", true}}), {}},
        {make("finished"), {}},
        {make("trade"), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(IslandEventSounds::cues(c.event, 0), c.cues) << c.event.dump();
}

TEST_F(EventCard, LateCuesAreDroppedAndTheWinPlaysItsStinger) {
    // A frame that comes late plays a cue up to 0.4 s past its time and drops it after that.
    const auto chance = [](int id) { return make("chance", {{"id", id}, {"seat", 0}, {"amount", 30}, {"before", 10}, {"after", 40}}); };
    // Empties the record after reading, so each call returns only what played since the last one.
    const auto ids = [&] {
        std::vector<QString> out;
        for (const auto& played : sounds.played) out.push_back(played.second);
        sounds.played.clear();
        return out;
    };
    show(chance(6));
    // The income cue is due at 0.45 s, so this frame is 0.35 s late and still plays it. The bottle
    // cue at 0 has already played inside show; otherwise it would be 0.8 s late and lost.
    clock.advance(800);
    frames.frame();
    EXPECT_EQ(ids(), (std::vector<QString>{"sfx_island_bottle_open", "sfx_island_income"}));
    effect->_finish();
    show(chance(7));
    // Now the frame comes 0.4 s after the income cue, which no longer plays.
    clock.advance(850);
    frames.frame();
    EXPECT_EQ(ids(), (std::vector<QString>{"sfx_island_bottle_open"}));

    effect->_finish();
    effect->consume_view(event_view("end", json::array({make("finished", {{"id", 8}})})));
    EXPECT_EQ(sounds.stingers, (std::vector<QString>{"mus_island_win"}));
    EXPECT_EQ(sounds.music, (std::vector<QString>{"results"}));
    effect->_finish();
    // After the suspension, a view of a finished match with no events brings up a summary card. It
    // only recalls the result, so the stinger count has to stay at 1.
    effect->suspend_receipts();
    effect->consume_view(event_view("finished", json::array(), {{"winner", 1}}));
    EXPECT_TRUE(effect->queue().active()["summary"].get<bool>());
    EXPECT_EQ(sounds.stingers.size(), 1u);
}

TEST_F(EventCard, ReactionsAndCashEmphasis) {
    show(make("buy", {{"seat", 0}, {"rent", 30}, {"amount", 100}, {"owed", 100}, {"before", 300}, {"after", 200}}));
    // A purchase holds its emphasis back until 1.3 s, the moment of the buy sound; stopping at
    // 1.25 shows that nothing comes early.
    run_to(1.25);
    EXPECT_TRUE(emphasis.empty());
    run_to(1.3);
    EXPECT_EQ(emphasis, (std::vector<std::pair<int, int>>{{0, -100}}));
    EXPECT_EQ(board.reactions, (std::vector<std::pair<int, QString>>{{0, "celebrate"}}));
    effect->_finish();

    emphasis.clear();
    board.reactions.clear();
    // Rent emphasises both sides, -50 for the payer and +50 for the landlord, but only the payer's
    // piece reacts.
    show(rent_event(6));
    run_to(1.3);
    EXPECT_EQ(emphasis, (std::vector<std::pair<int, int>>{{0, -50}, {2, 50}}));
    EXPECT_EQ(board.reactions, (std::vector<std::pair<int, QString>>{{0, "sad"}}));
    effect->_finish();

    emphasis.clear();
    board.reactions.clear();
    const json trade = make("trade", {{"id", 7}, {"seat", 1}, {"targetSeat", 3}, {"giveCash", 30}, {"takeCash", 80},
                                      {"giveProperty", -1}, {"takeProperty", 4}});
    show(trade);
    // A trade reports by 0.3 s. Seat 1 gives 30 and takes 80, so it gains 50 and seat 3 loses the
    // same; both pieces celebrate whichever way the cash went.
    run_to(0.3);
    EXPECT_EQ(emphasis, (std::vector<std::pair<int, int>>{{1, 50}, {3, -50}}));
    EXPECT_EQ(board.reactions, (std::vector<std::pair<int, QString>>{{1, "celebrate"}, {3, "celebrate"}}));
    effect->_finish();

    // Reduced motion keeps the card, sounds and emphasis, and stills the pieces.
    effect->set_reduced_motion(true);
    emphasis.clear();
    board.reactions.clear();
    show(make("trade", {{"id", 8}, {"seat", 1}, {"targetSeat", 3}, {"giveCash", 30}, {"takeCash", 80},
                        {"giveProperty", -1}, {"takeProperty", 4}}));
    // Fully opaque right after show, with no time passed: the entry fade is left out.
    EXPECT_EQ(effect->card_frame().opacity, 1);
    run_to(0.3);
    EXPECT_EQ(emphasis, (std::vector<std::pair<int, int>>{{1, 50}, {3, -50}}));
    EXPECT_TRUE(board.reactions.empty());
    effect->_finish();
    show(make("gift", {{"id", 9}, {"amount", 40}, {"before", 0}, {"after", 40}}));
    run_to(0.5);
    EXPECT_TRUE(board.reactions.empty());
    // The trade's entries are still in the list, so only the last one is compared.
    EXPECT_EQ(emphasis.back(), std::make_pair(1, 40));
}

TEST_F(EventCard, TheCardTakesThePointerAndItsButtonClosesIt) {
    // The effect covers the whole screen and must not block the board below it. Only the card
    // takes the pointer: the first point falls on it, the second finds no widget at all.
    EXPECT_TRUE(effect->testAttribute(Qt::WA_TransparentForMouseEvents));
    show(coin_event(6));
    ASSERT_TRUE(effect->queue().showing());
    EXPECT_EQ(screen.childAt(QPoint(700, 150)), effect->card());
    EXPECT_EQ(screen.childAt(QPoint(100, 600)), nullptr);
    const IslandCardLayout& l = effect->layout();
    // The button's rectangle is relative to the card and the card's to the effect. Taking away the
    // card widget's position turns the sum into the widget's own coordinates, which a mouse event
    // needs.
    const QPoint close = (l.card.topLeft() + l.close.center()).toPoint() - effect->card()->pos();
    QMouseEvent press(QEvent::MouseButtonPress, close, effect->card()->mapToGlobal(close), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, close, effect->card()->mapToGlobal(close), Qt::LeftButton, {}, {});
    // Sends press and release straight to the card, as a full click, so hit testing by a window
    // plays no part.
    QApplication::sendEvent(effect->card(), &press);
    QApplication::sendEvent(effect->card(), &release);
    EXPECT_FALSE(effect->queue().showing());
    EXPECT_GT(board.clears, 0);
}

TEST_F(EventCard, ALanguageChangeRefillsTheShownCard) {
    show(rent_event(6));
    EXPECT_EQ(effect->card()->texts().title, "支付租金");
    // The change of locale alone is not relied on: refresh_language fills in the title, the button
    // and the tag again while the same event stays up.
    I18n::set_locale("en");
    effect->refresh_language();
    EXPECT_EQ(effect->card()->texts().title, "Rent paid");
    EXPECT_EQ(effect->card()->texts().close, "Collapse");
    EXPECT_EQ(effect->tag_text(), "P3 · Coral Bay 7\nreceived +50");
    // The locale is set through a static call and outlives this test, so Chinese is put back.
    I18n::set_locale("zh_CN");
}

TEST_F(EventCard, TheJournalListsWhatTheEffectKept) {
    const json waiver = make("waiver", {{"id", 6}, {"routeIndex", 7}, {"saved", 40}});
    // The coin event is already 7 seconds old on arrival, yet both events have to be in the
    // history.
    effect->consume_view(event_view("end", json::array({coin_event(5, {{"ageMs", 7000}}), waiver})));
    ASSERT_EQ(effect->history_entries().size(), 2u);
    IslandJournalPanel panel(&screen);
    panel.setGeometry(screen.rect());
    panel.open_for(effect->queue().latest(), effect.get(), "history");
    EXPECT_EQ(panel.subtitle()->text(), "最近 2 条事件");
    QStringList titles;
    // The panel creates its rows itself, so the titles are found by object name; their order is
    // not checked.
    for (Caption* c : panel.findChildren<Caption*>("EventTitle")) titles << c->text();
    EXPECT_TRUE(titles.contains("海岛事件"));  // the journal's own title for a waiver
    EXPECT_TRUE(titles.contains("潮汐金币"));
}

}  // namespace
}  // namespace jz

namespace jz {
namespace {

// Grabs a payment card mid-flight and an ordinary card in both languages at a phone and a desktop
// size, for a look by eye; the checks only make sure something was drawn where the card is.
TEST_F(EventCard, GrabsCardsOffscreen) {
    // Fills the screen with one known colour, so a different pixel at the card's centre shows that
    // something was drawn there.
    screen.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor("#2e6f8e"));
    screen.setPalette(palette);
    // Gives the wallet a payer's row to start from, in global coordinates; without one it would
    // grow in its resting place.
    effect->player_origin = [this](int seat) { return std::optional<QPointF>(screen.mapToGlobal(QPointF(90, 200 + 60 * seat))); };
    int id = 10;
    for (const char* locale : {"zh_CN", "en"}) {
        I18n::set_locale(locale);
        for (const QSize size : {QSize(844, 390), QSize(1280, 720)}) {
            screen.resize(size);
            effect->setGeometry(screen.rect());
            // Scales with the screen so the target stays inside both sizes: 844 × 390 puts it at
            // about (295, 312).
            board.anchor = IslandAnchor{{size.width() * 0.35, size.height() * 0.8}, false};
            show(rent_event(++id, {{"seat", 1}, {"targetSeat", 0}, {"owed", 90}, {"amount", 60}, {"before", 300}, {"after", 240}}));
            // Coins leave from 0.35 s on and the last lands at 1.26 s, so the picture catches them
            // in flight.
            run_to(0.8);
            // Locale and size go into the name so that the four rounds do not overwrite each
            // other's images.
            const QString name = QString("island_event_card_%1_%2x%3").arg(locale).arg(size.width()).arg(size.height());
            QImage image = screen.grab().toImage();
            EXPECT_TRUE(image.save(name + "_rent.png"));
            const QPointF centre = effect->layout().card.center();
            EXPECT_NE(image.pixel(centre.toPoint()), QColor("#2e6f8e").rgb());
            effect->_finish();
            show(make("upgrade", {{"id", ++id}, {"seat", 0}, {"level", 2}, {"rent", 72}, {"amount", 0}, {"owed", 0},
                                  {"before", 500}, {"after", 500}}));
            effect->_finish();
            show(make("item_used", {{"id", ++id}, {"itemType", "demolition"}, {"blocked", true}}));
            // Well past the 0.3 s entry, so the card is grabbed at full size and opacity.
            run_to(0.6);
            EXPECT_TRUE(screen.grab().toImage().save(name + "_item.png"));
            effect->_finish();
        }
    }
    I18n::set_locale("zh_CN");
}

}  // namespace
}  // namespace jz
