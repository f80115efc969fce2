// The island table's status texts from views: title, turn line, dice label, detail and log lines,
// and the texts of the ranked player rows.
#include <gtest/gtest.h>

#include "I18n.h"
#include "IslandStatusLines.h"
#include "IslandViewSamples.h"

namespace jz::test {
namespace {

json plot(int index, json extra = json::object()) {
    json c = {{"index", index}, {"kind", "property"}, {"name", "海风 1"}, {"owner", -1}, {"price", 200},
              {"baseRent", 20}, {"level", 0}, {"rent", 0}};
    // Replaces a default or adds a key, so a caller names just what differs from an unowned plot.
    for (auto& [key, value] : extra.items()) c[key] = value;
    return c;
}

// Six plots. Index 3 belongs to seat 0 and index 4 to seat 1; the others are unowned. Names of the
// unowned ones count from one, so index 1 is "码头 2".
json with_board(json view) {
    json cells = json::array();
    for (int i = 0; i < 6; ++i) cells.push_back(plot(i, {{"name", "码头 " + std::to_string(i + 1)}}));
    cells[3] = plot(3, {{"name", "海风 2"}, {"owner", 0}, {"level", 2}, {"rent", 90}});
    cells[4] = plot(4, {{"name", "海风 3"}, {"owner", 1}, {"level", 1}});
    view["board"] = cells;
    return view;
}

// Pins the locale, because the expected texts are Chinese. set_locale is static and its effect
// outlasts a test, so the destructor sets it back after a test that switched to English, also when
// an assertion ended that test early.
class IslandStatusLinesTest : public ::testing::Test {
protected:
    IslandStatusLinesTest() { I18n::set_locale("zh_CN"); }
    ~IslandStatusLinesTest() override { I18n::set_locale("zh_CN"); }
    I18n i18n;
};

TEST_F(IslandStatusLinesTest, TitleIsTheMapsNameAfterTheFirstView) {
    EXPECT_EQ(IslandStatusLines::title(json::object()), "酷噜海岛");
    json view = island_view("roll");
    // Three fallbacks follow: no map id gives the default map, an unknown id gives the game's
    // general name, and options of the wrong type read as if no map were given.
    view["options"].erase("mapId");
    EXPECT_EQ(IslandStatusLines::title(view), "酷噜海岛");  // the default map
    view["options"]["mapId"] = "atlantis";
    EXPECT_EQ(IslandStatusLines::title(view), "大富翁");
    view["options"] = "broken";
    EXPECT_EQ(IslandStatusLines::title(view), "酷噜海岛");
    I18n::set_locale("en");
    // Compares with the Chinese name alone, so the English wording may change freely.
    EXPECT_NE(IslandStatusLines::title(island_view("roll")), "酷噜海岛");
}

TEST_F(IslandStatusLinesTest, TurnLineAndDiceLabelFollowPhaseRoundsAndDice) {
    // The three states after this one are moments of a single 1.6 throw: at 0.2 with the result
    // concealed, at 1.2 with it open, and at 1.6 with the effect run out.
    const IslandDiceState still{};
    const IslandDiceState hidden{true, 0.2, 1.6};
    const IslandDiceState revealing{false, 1.2, 1.6};
    const IslandDiceState done{false, 1.6, 1.6};
    struct Case {
        std::string phase;
        int self, current, max_rounds;
        json dice;
        bool remote;
        IslandDiceState effect;
        std::string turn, label;
    };
    // With dice {3, 5} and phase "moving", the concealed state gives "掷骰中" and no number, the open
    // one gives the sum 8, and the finished one says the player moves on. A limit of 0 rounds
    // reads as unlimited, {0, 0} as not thrown, and a remote throw names the remote dice in the
    // turn line.
    const std::vector<Case> cases = {
        {"setup", 0, 0, 0, {0, 0}, false, still, "开局准备 · 全功能海岛", ""},
        {"characters", 0, 0, 0, {0, 0}, false, still, "开局准备 · 选择角色", "选择角色"},
        {"roll", 0, 0, 0, {0, 0}, false, still, "第 4 轮 · 不限时   ·   轮到你", "骰子"},
        {"roll", 0, 1, 12, {3, 5}, false, still, "第 4 / 12 轮   ·   Bo", "3 + 5"},
        {"moving", 0, 1, 12, {3, 5}, false, hidden, "第 4 / 12 轮   ·   Bo 正在掷骰", "掷骰中"},
        {"moving", 0, 1, 12, {3, 5}, false, revealing, "第 4 / 12 轮   ·   Bo 掷出 8 点", "3 + 5"},
        {"moving", 0, 1, 12, {3, 5}, false, done, "第 4 / 12 轮   ·   Bo 前进中", "3 + 5"},
        {"moving", 0, 0, 0, {6, 0}, true, hidden, "第 4 轮 · 不限时   ·   轮到你 遥控骰子", "掷骰中"},
        // Only "moving" has a suffix; the label keeps the last throw.
        {"end", 2, 2, 0, {2, 2}, false, revealing, "第 4 轮 · 不限时   ·   轮到你", "2 + 2"},
        // Broken dice read as not thrown.
        {"roll", 0, 1, 0, "six", false, still, "第 4 轮 · 不限时   ·   Bo", "骰子"},
    };
    for (const Case& c : cases) {
        const json view = island_view(c.phase, c.self,
                                      {{"currentSeat", c.current}, {"maxRounds", c.max_rounds}, {"round", 4},
                                       {"dice", c.dice}, {"move", {{"remote", c.remote}}}});
        const auto status = IslandStatusLines::dice_status(view, c.effect);
        EXPECT_EQ(status.turn, c.turn) << c.phase << " " << c.dice;
        EXPECT_EQ(status.dice, c.label) << c.phase << " " << c.dice;
    }
    // Before the first view there is no phase or player to name, so a waiting text stands in and
    // the label is empty.
    const auto first = IslandStatusLines::dice_status(json::object(), still);
    EXPECT_EQ(first.turn, "正在登岛…");
    EXPECT_EQ(first.dice, "");
}

TEST_F(IslandStatusLinesTest, DetailLineTakesTheFirstRuleThatApplies) {
    const IslandDiceState still{};
    const IslandDiceState hidden{true, 0.1, 1.6};
    json long_name = with_board(island_view("roll", 0, {{"currentSeat", 1}}));
    // Longer than the detail line allows: the expected text keeps 12 characters, "Bartholomew-".
    long_name["players"][1]["name"] = "Bartholomew-Third";
    json ai_winner = with_board(island_view("finished"));
    ai_winner["players"][2] = {{"kind", "ai"}, {"name", "AI 3"}};
    // Without the list the single winner field must decide, which is the fallback the "one winner"
    // case reads.
    ai_winner.erase("winners");
    ai_winner["winner"] = 2;
    struct Case {
        const char* what;
        json view;
        int selected;
        IslandDiceState effect;
        std::string detail;
    };
    // The order of the rows follows the order of the rules. A concealed throw beats a selected
    // plot, and so does a finished match; a selected plot beats the phase's own text. Index 40 is
    // past the six cells, so that selection is ignored and the phase text shows.
    const std::vector<Case> cases = {
        {"concealed", with_board(island_view("moving", 0, {{"currentSeat", 1}})), 3, hidden, "Bo正在投掷骰子"},
        {"remote", with_board(island_view("moving", 0, {{"move", {{"remote", true}}}})), -1, hidden, "Ann正在使用遥控骰子"},
        {"two winners", with_board(island_view("finished", 0, {{"winners", {2, 0}}})), 3, still, "Cy、Ann 并列成为海岛首富！"},
        {"one winner", ai_winner, 3, still, "AI 3 成为酷噜海岛首富！"},
        {"unowned", with_board(island_view("offer")), 1, still, "码头 2 · 售价 200 · 初始租金 20"},
        {"mine", with_board(island_view("roll")), 3, still, "海风 2 · 我的地产 · 2 级 · 租金 90"},
        {"theirs", long_name, 4, still, "海风 3 · P2 Bartholomew-的地产 · 1 级 · 租金 0"},
        {"offer", with_board(island_view("offer", 0, {{"pendingProperty", 5}})), -1, still, "码头 6 · 建一座属于你的小屋"},
        {"selection past the board", with_board(island_view("moving")), 40, still, "跟随浪花，走向下一站"},
        {"standing", with_board(island_view("end", 0, {{"currentSeat", 2}})), -1, still, "Cy · 码头 1"},
    };
    // Taken by copy, since the "standing" case still changes its view.
    for (Case c : cases) {
        // Position 0 is the cell named "码头 1", the name expected beside the player's.
        if (std::string(c.what) == "standing") c.view["players"][2]["position"] = 0;
        EXPECT_EQ(IslandStatusLines::detail(c.view, c.selected, c.effect).detail, c.detail) << c.what;
    }
    // While the throw is concealed the log line gives way too, so it cannot reveal the points
    // early.
    EXPECT_EQ(IslandStatusLines::detail(with_board(island_view("moving")), -1, hidden).log, "骰子落定后揭晓点数");
    const auto first = IslandStatusLines::detail(json::object(), -1, still);
    EXPECT_EQ(first.detail, "每次掷骰前进，购地后可升至三级。");
    EXPECT_EQ(first.log, "经过起点 +200 · 点击草坪查看地产");
}

TEST_F(IslandStatusLinesTest, LogLinePrefersTheLocalisedMessage) {
    // The expected text is rendered from the same message, so the case checks which source is
    // chosen and not the wording.
    const json message = I18n::message("%s 经过起点，领取 %d 金币。", {"Ann", 200});
    struct Case {
        json messages, logs;
        std::string log;
    };
    // The first usable message wins, then the first raw log, then the hint. In the last row
    // neither "junk" nor the number 42 is usable, so the hint shows.
    const std::vector<Case> cases = {
        {json::array({message}), json::array({"raw"}), I18n::render(message)},
        {json::array(), json::array({"raw", "older"}), "raw"},
        {json::array({{{"source", 7}}}), json::array({"raw"}), "raw"},  // a broken message is skipped
        {json::array(), json::array(), "点击草坪查看地产"},
        {"junk", json::array({42}), "点击草坪查看地产"},
    };
    for (const Case& c : cases) {
        const json view = island_view("roll", 0, {{"logMessages", c.messages}, {"logs", c.logs}});
        EXPECT_EQ(IslandStatusLines::detail(view, -1, {}).log, c.log) << c.messages << c.logs;
    }
}

TEST_F(IslandStatusLinesTest, PlayerRowsFollowTheLeaderboard) {
    json view = island_view("roll", 0, {{"currentSeat", 1}});
    // Seats 0 and 1 share rank 2, so both rows read "#2" and keep the order of this list, not that
    // of the seats.
    view["leaderboard"] = {{{"seat", 2}, {"rank", 1}}, {{"seat", 0}, {"rank", 2}}, {{"seat", 1}, {"rank", 2}}};
    view["players"][0]["rentWaiver"] = 1;
    view["players"][0]["shield"] = 2;
    view["players"][0]["character"] = 3;
    view["players"][1]["bankrupt"] = true;
    view["players"][2]["kind"] = "ai";
    view["players"][2]["name"] = "AI 3";
    // Maps a seat to its recent cash change. Seat 1 gets one as well, to show that bankruptcy
    // hides it.
    const auto rows = IslandStatusLines::player_rows(view, {{0, {-45, 5000}}, {1, {30, 5000}}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].seat, 2);
    EXPECT_EQ(rows[0].tag, "P3");
    EXPECT_EQ(rows[0].name, "#1 AI 3");
    EXPECT_EQ(rows[0].role, "正在选择角色 · AI");
    EXPECT_EQ(rows[1].name, "#2 Ann · 你");
    EXPECT_EQ(rows[2].name, "#2 Bo");
    // The sign is the minus U+2212, not a hyphen. The escape takes exactly four hex digits, so the
    // 45 after it is plain text.
    EXPECT_EQ(rows[1].cash, "1500 金币  \u221245");
    EXPECT_TRUE(rows[1].emphasised);
    // The shield is set to 2 above, yet the status names it without a count.
    EXPECT_EQ(rows[1].status, "背包 2/4 · 免租 · 护盾");
    EXPECT_EQ(rows[1].role, "酷噜发明家");
    EXPECT_TRUE(rows[1].mine);
    EXPECT_EQ(rows[2].cash, "旅程结束");  // bankrupt, whatever its cash
    EXPECT_TRUE(rows[2].current);
    EXPECT_FALSE(rows[0].current);

    // Seat 1 still holds currentSeat, but a finished match marks nobody as current.
    view["phase"] = "finished";
    for (const auto& row : IslandStatusLines::player_rows(view, {})) EXPECT_FALSE(row.current);
}

TEST_F(IslandStatusLinesTest, PlayerRowsWithoutOrWithABrokenLeaderboard) {
    json view = island_view("setup", 1);
    view["players"][2]["online"] = false;
    view["players"][0]["name"] = "Maximilian Alexander";
    // A change of zero still shows, as "+0", so having an emphasis is what counts and not its
    // size.
    auto rows = IslandStatusLines::player_rows(view, {{1, {0, 10}}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Maximilian Alexa");  // cut to 16
    EXPECT_EQ(rows[0].role, "等待房主配置");
    EXPECT_EQ(rows[1].cash, "1500 金币  +0");
    EXPECT_EQ(rows[2].role, "等待房主配置 · AI");  // offline plays as AI

    // Unknown, repeated and out-of-range seats are skipped; unranked seats follow in seat order.
    view["leaderboard"] = {{{"seat", 2}, {"rank", 1}}, {{"seat", 2}, {"rank", 1}}, {{"seat", 9}}, "x"};
    // Seat 1 is no longer an object, so it gets no row. That leaves seat 2, listed once despite
    // its repeated entry, and then the unranked seat 0.
    view["players"][1] = "gone";
    rows = IslandStatusLines::player_rows(view, {});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].seat, 2);
    EXPECT_EQ(rows[1].seat, 0);
    EXPECT_EQ(rows[1].name, "Maximilian Alexa");
    EXPECT_TRUE(IslandStatusLines::player_rows(island_view("roll", 0, {{"players", 5}}), {}).empty());
}

// Every key of the view, and of a player and a cell, replaced by values of the wrong shape.
TEST_F(IslandStatusLinesTest, BrokenViewsGiveTextsNeverExceptions) {
    // Leaderboard, winners and pending property are filled in so that these keys exist and get
    // broken in turn like the rest.
    const json base = with_board(island_view("moving", 0, {{"leaderboard", {{{"seat", 1}, {"rank", 1}}}},
                                                           {"winners", {0}}, {"pendingProperty", 2}}));
    // Covers the wrong types and the numbers that are hard to convert: 1e300 fits no integer type,
    // while 9e18 fits 64 bits but not 32.
    const std::vector<json> junk = {nullptr, "x", -1, 1e300, 9'000'000'000'000'000'000.0, json::array({json::object()}),
                                    json::object(), true};
    std::vector<json> views;
    for (const auto& [key, _] : base.items())
        for (const json& value : junk) {
            // A fresh copy for each value, so one key at a time is broken and a failure points at
            // it.
            json view = base;
            view[key] = value;
            views.push_back(view);
        }
    // Breaks the first player and the first cell, leaving the other entries whole, so good and bad
    // records are read side by side.
    for (const char* record : {"players", "board"})
        for (const auto& [key, _] : base[record][0].items())
            for (const json& value : junk) {
                json view = base;
                view[record][0][key] = value;
                views.push_back(view);
            }
    // INT64_MIN has no positive counterpart in 64 bits, so showing it as a sign and an amount is
    // the hard case. Seat 9 is not in the view.
    const IslandCashEmphases emphases{{0, {INT64_MIN, 10}}, {9, {INT64_MAX, 10}}};
    for (json view : views)
        for (const char* phase : {"moving", "finished", "offer", "end", "setup"}) {
            // Each broken view runs through five phases, because the phase decides which of its
            // keys are read.
            view["phase"] = phase;
            // The texts themselves are dropped; reaching the end without an exception is the whole
            // check. On failure the start of the view is printed.
            EXPECT_NO_THROW({
                IslandStatusLines::title(view);
                IslandStatusLines::dice_status(view, {false, 1, 2});
                IslandStatusLines::detail(view, 3, {});
                IslandStatusLines::detail(view, -1, {true, 0, 1});
                IslandStatusLines::player_rows(view, emphases);
            }) << view.dump().substr(0, 200);
        }
}

}  // namespace
}  // namespace jz::test
