// The result card: the checks of the summary, names and caption, the portrait layout's numbers,
// wide and portrait designs, text fitting and the exported picture.
#include <QFontMetricsF>
#include <QPainter>

#include "IslandResultCard.h"
#include "PanelScreen.h"
#include "UiKit.h"

namespace jz {
namespace {

using test::island_player;

// Builds finished matches as JSON, runs them through the static functions of IslandResultCard and
// checks the summary, caption, layout numbers, text fitting and picture. The data path is match
// view, then summarize, then caption, winner_names, portrait_layout, paint_card or render, so a
// view that summarize refuses leaves the later steps with an empty object. Tests change one detail
// of a valid match and look at the effect. The export needs turns of the event loop before its
// picture arrives, and the design pictures are painted when JZ_SHOTS names a folder.
json entry(int seat, int rank, int net = 1000) {
    return {{"seat", seat}, {"rank", rank}, {"bankrupt", false}, {"netAssets", net}, {"cash", 600},
            {"propertyValue", 500}, {"debtPrincipal", 100}, {"propertyCount", 3}, {"unmortgagedCount", 2}};
}

// A finished match of `n` players; seats 0.. rank in order; `winners` as given.
json finished(int n, json winners = json::array({0})) {
    // Seat and rank run together, so seat 0 has rank 1 and net 3000, seat 1 rank 2 and net 2900.
    // Cash, property value and debt stay at 600, 500 and 100 in every row, which add up to 1000
    // and not to the net value; summarize accepts that, so it does not compare them. Names are a
    // letter plus "nn", such as "Ann" for seat 0.
    json players = json::array(), board = json::array();
    for (int seat = 0; seat < n; ++seat) {
        players.push_back(island_player(seat, std::string(1, char('A' + seat)) + "nn"));
        board.push_back(entry(seat, seat + 1, 3000 - 100 * seat));
    }
    return {{"phase", "finished"}, {"players", players}, {"leaderboard", board}, {"winners", winners}, {"winner", 0}, {"round", 30}};
}

class ResultCardTest : public test::PanelScreen {};

TEST_F(ResultCardTest, SummaryRefusesAtTheFirstFailedCheck) {
    // Each change breaks one match of three players, so the limits follow from 3: a rank of 4 or a
    // winner seat of 3 is just out of range. An empty winners list is refused although finished
    // also sets winner to 0, so an empty list does not fall back to that field. The net value
    // -1e12 - 1 is a whole number that a double holds exactly, so its size is refused and not a
    // fraction.
    const std::vector<std::pair<const char*, std::function<void(json&)>>> cases = {
        {"not finished", [](json& v) { v["phase"] = "roll"; }},
        {"one player", [](json& v) { v = finished(1); }},
        {"seven players", [](json& v) { v = finished(7); }},
        {"short leaderboard", [](json& v) { v["leaderboard"].erase(1); }},
        {"no unmortgagedCount", [](json& v) { v["leaderboard"][0].erase("unmortgagedCount"); }},
        {"seat 2.5", [](json& v) { v["leaderboard"][0]["seat"] = 2.5; }},
        {"repeated seat", [](json& v) { v["leaderboard"][1]["seat"] = 0; }},
        {"rank 0", [](json& v) { v["leaderboard"][0]["rank"] = 0; }},
        {"rank above n", [](json& v) { v["leaderboard"][0]["rank"] = 4; }},
        {"net beyond 1e12", [](json& v) { v["leaderboard"][0]["netAssets"] = -1e12 - 1; }},
        {"negative cash", [](json& v) { v["leaderboard"][0]["cash"] = -1; }},
        {"bankrupt text", [](json& v) { v["leaderboard"][0]["bankrupt"] = "yes"; }},
        {"nameless player", [](json& v) { v["players"][1].erase("name"); }},
        {"no winners", [](json& v) { v["winners"] = json::array(); }},
        {"too many winners", [](json& v) { v["winners"] = {0, 1, 2, 0}; }},
        {"repeated winner", [](json& v) { v["winners"] = {1, 1}; }},
        {"winner out of range", [](json& v) { v["winners"] = {3}; }},
        {"round 0", [](json& v) { v["round"] = 0; }},
        {"no winner at all", [](json& v) { v.erase("winners"); v.erase("winner"); }},
        {"players not a list", [](json& v) { v["players"] = "x"; }},
    };
    // The view is built again for each case, so one change cannot leak into the next, and the case
    // name is printed on failure.
    for (const auto& [name, change] : cases) {
        json view = finished(3);
        change(view);
        EXPECT_TRUE(IslandResultCard::summarize(view, "t").empty()) << name;
    }
    // Two rows may share rank 1, unlike seats, which must differ. Whole numbers written as
    // floating point, 2000.0 and 12.0, are accepted but come out as integers, whereas seat 2.5
    // above is refused. Row 0 also keeps its place although its net value is now below row 1's
    // 2900.
    json ok = finished(3);
    ok["leaderboard"][1]["rank"] = 1;
    ok["leaderboard"][0]["netAssets"] = 2000.0;
    ok["round"] = 12.0;
    const json summary = IslandResultCard::summarize(ok, "2026-12-31 09:00");
    ASSERT_FALSE(summary.empty());
    EXPECT_EQ(summary["rows"][1]["rank"], 1);
    EXPECT_TRUE(summary["rows"][0]["netAssets"].is_number_integer());
    EXPECT_EQ(summary["round"], 12);
    EXPECT_TRUE(summary["round"].is_number_integer());
    EXPECT_EQ(summary["time"], "2026-12-31 09:00");

    // With the winners key absent, the single winner field is used and becomes a list of one, so
    // later steps can read winners in one form.
    json by_winner = finished(3);
    by_winner.erase("winners");
    by_winner["winner"] = 2;
    EXPECT_EQ(IslandResultCard::summarize(by_winner)["winners"], json::array({2}));
}

// With no time passed in, summarize fills in its own, so the shape is checked and not the value:
// "yyyy-MM-dd HH:mm" is 16 characters long.
TEST_F(ResultCardTest, NamesCaptionAndTime) {
    json view = finished(2, {0, 1});
    view["players"][0]["name"] = "Ann";
    view["players"][1]["name"] = "Bo";
    const json summary = IslandResultCard::summarize(view);
    EXPECT_EQ(IslandResultCard::caption(summary), "酷噜海岛 · 恭喜 Ann / Bo！第 30 轮定格这份海岛荣誉。");
    const QString time = QString::fromStdString(summary["time"].get<std::string>());
    EXPECT_EQ(time.size(), 16);
    EXPECT_TRUE(QDateTime::fromString(time, "yyyy-MM-dd HH:mm").isValid()) << time.toStdString();

    // The length is counted in code points through toUcs4, because QString::size counts a
    // character outside the basic plane as two. The line break must go too, since names are set
    // into single lines of text.
    view["players"][0]["name"] = "Line\nbreak and a name far longer than twenty-four";
    const QStringList names = IslandResultCard::winner_names(IslandResultCard::summarize(view));
    EXPECT_FALSE(names[0].contains('\n'));
    EXPECT_LE(names[0].toUcs4().size(), 24);
}

TEST_F(ResultCardTest, PortraitLayoutFollowsTheWinnersAndRows) {
    struct Case {
        int players;
        json winners;
        int lines, size;
        qreal t, r, s;
        bool wealth;
    };
    // Three winners need a second line of names, which drops the size from 43 to 32 and moves both
    // tops down by 34. The ranking starts 134 below the champion in every case. The row pitches
    // fit the smaller of 83 and (1140 - ranking_top) / players: six rows from 613 would allow 87.8
    // and stay at 83, but from 647 they get 493 / 6, about 82.17. The wealth flag is set up to
    // three players and clear from four.
    const std::vector<Case> cases = {
        {2, {0}, 1, 43, 479, 613, 83, true},
        {3, {0, 1}, 1, 43, 479, 613, 83, true},
        {3, {0, 1, 2}, 2, 32, 513, 647, 83, true},
        {4, {0}, 1, 43, 479, 613, 83, false},
        {6, {0}, 1, 43, 479, 613, 83, false},
        {6, {0, 1, 2}, 2, 32, 513, 647, (1140 - 647) / 6.0, false},
    };
    for (const Case& c : cases) {
        const auto layout = IslandResultCard::portrait_layout(IslandResultCard::summarize(finished(c.players, c.winners)));
        EXPECT_EQ(layout.name_lines, c.lines) << c.players << c.winners.dump();
        EXPECT_EQ(layout.name_size, c.size);
        EXPECT_DOUBLE_EQ(layout.champion_top, c.t);
        EXPECT_DOUBLE_EQ(layout.ranking_top, c.r);
        EXPECT_NEAR(layout.row_pitch, c.s, 1e-9);
        EXPECT_EQ(layout.wealth, c.wealth);
    }
}

// The scale of 1.1 matches a design width of 1000 for an area 1100 wide, and 596 / 1.1 is 541.818,
// hence the tolerance of 0.05. The portrait design stays 900 × 1260 whatever area it is asked for.
TEST_F(ResultCardTest, WideAndPortraitDesigns) {
    const auto wide = IslandResultCard::design_for({1100, 596});
    EXPECT_TRUE(wide.wide);
    EXPECT_NEAR(wide.size.height(), 541.8, 0.05);
    EXPECT_NEAR(wide.scale, 1.1, 1e-9);
    EXPECT_FALSE(IslandResultCard::design_for({688, 900}).wide);
    EXPECT_EQ(IslandResultCard::design_for({688, 900}).size, QSizeF(900, 1260));
}

TEST_F(ResultCardTest, TextShrinksThenLosesCharactersButKeepsOne) {
    // Measures with the font flag that the checked fits are given and in the size they returned,
    // so the limit of 422 is tested against real font metrics.
    auto width_of = [](const IslandResultCard::Fitted& fitted) {
        QFont font = UiKit::font(true);
        font.setPixelSize(fitted.size);
        return QFontMetricsF(font).horizontalAdvance(fitted.text);
    };
    // There are two stages. 24 letters fit once the size drops below 29; 40 letters reach the
    // smallest size, 18, and then lose characters to an ellipsis. A text that fits already keeps
    // its 29.
    const auto name = IslandResultCard::fit_text(QString("W").repeated(24), 29, true, 422);
    EXPECT_LT(name.size, 29);
    EXPECT_LE(width_of(name), 422);
    const auto fitted = IslandResultCard::fit_text(QString("W").repeated(40), 29, true, 422);
    EXPECT_EQ(fitted.size, 18);
    EXPECT_TRUE(fitted.text.endsWith(QStringLiteral("…")));
    EXPECT_LE(width_of(fitted), 422);
    EXPECT_EQ(IslandResultCard::fit_text("short", 29, true, 422).size, 29);
    // Nothing fits a width of 1, yet one character stays before the ellipsis, so the result may be
    // wider than the limit.
    const auto tiny = IslandResultCard::fit_text("WWWW", 29, false, 1);
    EXPECT_EQ(tiny.text, QStringLiteral("W…"));
}

TEST_F(ResultCardTest, ExportIsAnOpaquePortraitWithTheInkHeader) {
    const json summary = IslandResultCard::summarize(finished(3, {0, 1, 2}), "2026-12-31 09:00");
    QImage image;
    bool done = false;
    IslandResultCard::render(summary, &screen, [&](QImage result) {
        image = result;
        done = true;
    });
    // Callers can rely on the callback not running inside render itself.
    EXPECT_FALSE(done);  // the picture arrives on a later turn
    for (int i = 0; i < 10 && !done; ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(done);
    EXPECT_EQ(image.size(), QSize(900, 1260));
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixelColor(30, 100), IslandResultCard::INK);
    EXPECT_EQ(image.pixelColor(870, 60), IslandResultCard::INK);
    EXPECT_NE(image.pixelColor(450, 200), IslandResultCard::INK);

    bool empty_done = false;
    // An empty summary still gets its callback, with a null image, so a caller waiting for the
    // answer is not left hanging.
    IslandResultCard::render(json::object(), &screen, [&](QImage result) {
        empty_done = result.isNull();
    });
    for (int i = 0; i < 10 && !empty_done; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(empty_done);

    bool called = false;
    // The host widget bounds the life of the request: once it is deleted the callback must not
    // run, since it may refer to things that died with the host. Ten turns are as many as the
    // successful export above is allowed.
    auto* host = new QWidget(&screen);
    IslandResultCard::render(summary, host, [&](QImage) { called = true; });
    delete host;
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(called);

    const QString folder = qEnvironmentVariable("JZ_SHOTS");
    if (!folder.isEmpty()) image.save(folder + "/card_three_winners.png");
}

TEST_F(ResultCardTest, CardShots) {
    const QString folder = qEnvironmentVariable("JZ_SHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "pictures only on request";
    json six = finished(6, {0});
    // Long names and a bankrupt last row put the most strain on the six-row layout.
    for (int seat = 0; seat < 6; ++seat) six["players"][seat]["name"] = "一个非常非常长的海岛旅人名字测试" + std::to_string(seat);
    six["leaderboard"][5]["bankrupt"] = true;
    const std::vector<std::pair<const char*, json>> cards = {{"two", finished(2)}, {"three", finished(3, {0, 1})}, {"six", six}};
    for (const auto& [name, view] : cards) {
        const json summary = IslandResultCard::summarize(view, "2026-12-31 09:00");
        for (QSize size : {QSize(900, 1260), QSize(1100, 596)}) {
            QImage image(size, QImage::Format_RGB32);
            // A new QImage holds undefined pixels, so it is filled before the card is painted over
            // it.
            image.fill(QColor(0x0b, 0x1a, 0x33));
            QPainter painter(&image);
            IslandResultCard::paint_card(painter, summary, QSizeF(size));
            // The painter is ended before saving, so that all drawing has reached the image.
            painter.end();
            image.save(QString("%1/card_%2_%3.png").arg(folder, name, size.width() > size.height() ? "wide" : "portrait"));
        }
    }
}

}  // namespace
}  // namespace jz
