// The victory card: which games make a summary and how it reads, the picture it renders and how
// it scales into a box.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

#include "AeroTeams.h"
#include "AeroTextFit.h"
#include "AeroVictoryCard.h"
#include "AeroSamples.h"
#include "PictureChecks.h"
#include "UiKit.h"

namespace jz {
namespace {

using json = nlohmann::json;
using test::AeroSeat;
using test::finished_view;
using test::four_seats;

// Turns of the event loop until `done` holds, bounded.
template <typename F>
bool spin_until(F done, int limit_ms = 3000) {
    // The condition is asked once more after the loop, so one that comes true in the last turn
    // still counts. A condition that is always false turns this into a plain wait of limit_ms.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limit_ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Renders through the callback and waits for the picture. A timeout fails the expectation but
// still returns, with a null image, so callers assert the size before they read pixels.
QImage rendered(const AeroVictorySummary& summary) {
    QWidget host;
    host.resize(400, 300);
    int calls = 0;
    QImage image;
    AeroVictoryCard::render(summary, &host, [&](QImage picture) {
        ++calls;
        image = picture;
    });
    EXPECT_TRUE(spin_until([&] { return calls > 0; }));
    // One more turn after the first delivery, so that a second call of the callback would show in
    // the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    return image;
}

// Only the variable's presence counts, not its value; the picture goes under a relative name into
// the working directory.
void save_on_request(const QImage& image, const QString& name) {
    if (qEnvironmentVariableIsSet("JZ_SHOTS")) image.save(name);
}

// Dan sits last and wins, so he moves to the front and the other three close up in seat order. The
// last two arguments, 5 and 9, are roundId and roundNumber, and come back as round and turns.
TEST(AeroVictoryCard, SummaryPutsTheChampionFirstAndKeepsSeatOrder) {
    const AeroVictorySummary s = AeroVictoryCard::summarize(finished_view(four_seats(), 3, 5, 9));
    ASSERT_FALSE(s.empty());
    ASSERT_EQ(s.players.size(), 4u);
    EXPECT_EQ(s.winner.name, "Dan");
    EXPECT_EQ(s.players[0], s.winner);
    EXPECT_EQ(s.players[1].name, "飞行伙伴 1");
    EXPECT_EQ(s.players[2].name, "Bea");
    EXPECT_EQ(s.players[3].name, "电脑 2");
    EXPECT_TRUE(s.players[3].ai);
    EXPECT_FALSE(s.players[1].ai);
    EXPECT_EQ(s.winner.arrived, 4);
    EXPECT_EQ(s.players[1].arrived, 1);
    EXPECT_EQ(s.round, 5);
    EXPECT_EQ(s.turns, 9);
    // The time differs from run to run, so its shape is checked and not its value.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$").match(s.time).hasMatch()) << s.time.toStdString();
}

TEST(AeroVictoryCard, SummaryAcceptsTheWireForm) {
    // The view goes through text and back, then two whole numbers become floating ones: a winner
    // of 0.0 and a roundId of 3.0 must read as 0 and 3.
    const json wire = json::parse(finished_view(four_seats(), 0).dump());
    json floating = wire;
    floating["winner"] = 0.0;
    floating["roundId"] = 3.0;
    EXPECT_EQ(AeroVictoryCard::summarize(floating).round, 3);
}

// Each view is a valid win with one field changed, so each condition is tested by itself.
TEST(AeroVictoryCard, NoSummaryForGamesThatAreNotAWin) {
    json invalid = finished_view(four_seats(), 0);
    invalid["game"] = "mahjong";
    json running = finished_view(four_seats(), 0);
    running["phase"] = "roll";
    json no_winner = finished_view(four_seats(), 0);
    no_winner["winner"] = -1;
    json three_home = finished_view(four_seats(), 0);
    // One plane of the winner stands at 56, one short of home, while phase and winner still claim
    // a win: the planes are checked too.
    three_home["pieces"][0][3] = 56;
    for (const json& view : {invalid, running, no_winner, three_home})
        EXPECT_TRUE(AeroVictoryCard::summarize(view).empty()) << view.dump();
}

// The winner is already in seat 0, so seats and summary players share their indexes here.
TEST(AeroVictoryCard, NamesAreOneLineAndCutTo24) {
    std::vector<AeroSeat> seats = four_seats();
    seats[1].name = "A\tB\nC";
    // Six characters and 40 x make 46, of which 24 stay: the six and 18 x.
    seats[0].name = "飞行伙伴 1" + std::string(40, 'x');
    seats[2].name = "";
    // 30 characters of three UTF-8 bytes each: the limit counts characters, since 24 bytes would
    // leave just eight of them.
    for (int i = 0; i < 30; ++i) seats[2].name += "云";
    const AeroVictorySummary s = AeroVictoryCard::summarize(finished_view(seats, 0, 3, 12));
    EXPECT_EQ(s.players[1].name, "A B C");
    EXPECT_EQ(s.players[2].name, QString(24, QChar(u'云')));
    const QString cut = s.winner.name;
    EXPECT_EQ(cut.size(), 24);
    // The caption takes the name already cut, and its 12 is roundNumber, not the roundId of 3.
    EXPECT_EQ(AeroVictoryCard::caption(s),
              "云端飞行棋 · " + cut + " 获胜！四架飞机全部抵达，第 12 轮完赛。JorviZet 酷噜派对");

    const AeroVictorySummary plain = AeroVictoryCard::summarize(finished_view(four_seats(), 0, 3, 12));
    EXPECT_EQ(AeroVictoryCard::caption(plain),
              "云端飞行棋 · 飞行伙伴 1 获胜！四架飞机全部抵达，第 12 轮完赛。JorviZet 酷噜派对");
}

// The second argument marks the champion. That mark takes the place of the AI one, so an AI that
// won shows no "AI"; a human who did not win shows the bare name.
TEST(AeroVictoryCard, RowTexts) {
    EXPECT_EQ(AeroVictoryCard::row_text({"电脑 2", 2, 4, true}, true), "电脑 2  ·  冠军");
    EXPECT_EQ(AeroVictoryCard::row_text({"电脑 3", 3, 1, true}, false), "电脑 3  ·  AI");
    EXPECT_EQ(AeroVictoryCard::row_text({"Bea", 1, 1, false}, false), "Bea");
}

TEST(AeroVictoryCard, RenderDrawsTheFullCardWithOneBandPerPlayer) {
    const AeroVictorySummary four = AeroVictoryCard::summarize(finished_view(four_seats(), 2));
    const QImage image = rendered(four);
    ASSERT_EQ(image.size(), QSize(900, 1260));
    EXPECT_FALSE(image.hasAlphaChannel());
    // Rows are sampled 66 pixels apart at the same x: 853 is the champion's, 919 the second, and
    // 985 would be the third.
    const QColor champion = image.pixelColor(72, 853);
    const QColor other = image.pixelColor(72, 919);
    const QColor paper = image.pixelColor(450, 1100);
    EXPECT_GT(champion.red(), 230);
    EXPECT_LT(champion.blue(), 170);  // warm yellow
    EXPECT_LT(test::colour_distance(other, QColor(0xe4, 0xec, 0xe6)), 20);
    EXPECT_GT(test::colour_distance(champion, other), 60);
    EXPECT_LT(test::colour_distance(image.pixelColor(72, 1075), other), 20);  // the last band, still
    EXPECT_LT(test::colour_distance(image.pixelColor(72, 1084), paper), 10);  // ... ended at 1080
    // Ties the paper to a known colour; the checks above only compare it with the bands.
    EXPECT_LT(test::colour_distance(paper, UiKit::CREAM), 10);
    save_on_request(image, "aero_victory_card_4.png");

    // Teams 1 and 3 with the winner in the second seat: the winner is given as a team number, not
    // as a seat index. With two players the third row's place at 985 must be bare paper.
    std::vector<AeroSeat> two = {{"Ann", 1}, {"电脑 1", 3, true}};
    const QImage small = rendered(AeroVictoryCard::summarize(finished_view(two, 3)));
    ASSERT_EQ(small.size(), QSize(900, 1260));
    EXPECT_LT(test::colour_distance(small.pixelColor(72, 919), other), 20);
    EXPECT_LT(test::colour_distance(small.pixelColor(72, 985), paper), 10);
    save_on_request(small, "aero_victory_card_2.png");
}

TEST(AeroVictoryCard, RenderOfNothingAndHostGoingFirst) {
    QWidget host;
    int calls = 0;
    // Starts as a real 1x1 image, so a null one afterwards can only come from the callback.
    QImage image(1, 1, QImage::Format_RGB32);
    AeroVictoryCard::render({}, &host, [&](QImage picture) {
        ++calls;
        image = picture;
    });
    // No turn of the event loop has run yet: for an empty summary the callback comes inside render
    // itself.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(image.isNull());

    auto doomed = std::make_unique<QWidget>();
    int late = 0;
    AeroVictoryCard::render(AeroVictoryCard::summarize(finished_view(four_seats(), 0)), doomed.get(),
                            [&](QImage) { ++late; });
    // The host goes before any turn of the event loop, and the callback must then never run,
    // neither at once nor during the 100 ms waited below.
    doomed.reset();
    spin_until([] { return false; }, 100);
    EXPECT_EQ(late, 0);
}

TEST(AeroVictoryCard, WidgetScalesTheCardIntoItsBox) {
    const AeroVictorySummary s = AeroVictoryCard::summarize(finished_view(four_seats(), 0));
    const QImage full = rendered(s);
    AeroVictoryCard half;
    half.set_summary(s);
    // Exactly half of 900 by 1260, so the champion's band at (72, 853) lands near (36, 426). The
    // tolerance leaves room for the blending that scaling does.
    half.resize(450, 630);
    EXPECT_DOUBLE_EQ(half.card_scale(), 0.5);
    const QImage small = half.grab().toImage();
    EXPECT_LT(test::colour_distance(small.pixelColor(36, 426), full.pixelColor(72, 853)), 24);

    AeroVictoryCard square;
    square.set_summary(s);
    square.resize(900, 900);
    // The height is the tighter side: 900 / 1260 is about 0.714, which makes the card about 643
    // wide, from x 129 to 771. So 120 and 780 fall outside it and 140 inside.
    EXPECT_DOUBLE_EQ(square.card_scale(), 900.0 / 1260);
    const QImage wide = square.grab().toImage();
    // About 129 px of margin on either side: nothing painted there.
    const QColor margin = wide.pixelColor(120, 450);
    const QColor card = wide.pixelColor(140, 450);
    EXPECT_LT(test::colour_distance(card, UiKit::CREAM), 12);
    EXPECT_GT(test::colour_distance(margin, UiKit::CREAM), 12);
    EXPECT_GT(test::colour_distance(wide.pixelColor(780, 450), UiKit::CREAM), 12);

    AeroVictoryCard empty;
    empty.resize(90, 126);
    const QImage blank = empty.grab().toImage();
    AeroVictoryCard reference;
    reference.resize(90, 126);
    EXPECT_EQ(blank, reference.grab().toImage());
}

// The numbers are the starting size, the width limit and the smallest size. One pixel more must be
// too wide, which proves the result is the largest size that fits and not just one that does.
TEST(AeroTextFit, ShrinksOneSizeAtATimeToTheLimitOrTheFloor) {
    const QString name = "一位名字非常非常长的飞行伙伴呀";
    const AeroTextFit fitted = AeroTextFit::fit(name, true, 54, 740, 16);
    const int size = fitted.font.pixelSize();
    EXPECT_LT(size, 54);
    EXPECT_GE(size, 16);
    EXPECT_LE(fitted.width(), 740);
    QFont bigger = UiKit::font(true);
    bigger.setPixelSize(size + 1);
    EXPECT_GT(QFontMetricsF(bigger).horizontalAdvance(name), 740);
    // Above the floor the text is only made smaller, never cut.
    EXPECT_EQ(fitted.text, name);

    EXPECT_EQ(AeroTextFit::fit("Ann", true, 54, 740, 16).font.pixelSize(), 54);
    EXPECT_LE(AeroTextFit::fit("第 1000000000 局", true, 28, 300, 16).width(), 300);  // i18n-skip

    // Still too wide at the floor: cut at the limit.
    const AeroTextFit squeezed = AeroTextFit::fit(QString(60, QChar(u'云')), true, 54, 200, 16);
    // 60 full-width characters at 16 pixels want about 960 pixels against a limit of 200, so the
    // text is cut and ends in an ellipsis that must fit within the limit as well.
    EXPECT_EQ(squeezed.font.pixelSize(), 16);
    EXPECT_LE(squeezed.width(), 200);
    EXPECT_TRUE(squeezed.text.endsWith(QChar(0x2026)));
}

}  // namespace
}  // namespace jz
