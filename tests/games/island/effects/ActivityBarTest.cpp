/*
 * Checks what IslandActivityBar says and when it shows. The bar is fed whole views through
 * consume_view: the phase and the ruleset decide whether it appears, then activeEvent and
 * nextEvent become its text, in a long form or a compact one. The static describe turns a single
 * record into words and is tested by itself, broken records included.
 */
#include <gtest/gtest.h>

#include "IslandActivityBar.h"
#include "EventViews.h"

namespace jz {
namespace {

using test::event_view;

// Serves both as the activity in force and as the announced one, so only the words around it
// change between checks.
const json BAY = {{"type", "tourism"}, {"group", "bay_house"}, {"startRound", 4}, {"endRound", 5}};

// An empty object for either record means there is no such activity.
json with_activity(const std::string& phase, const char* ruleset, json active, json next) {
    return event_view(phase, json::array(), {{"options", {{"ruleset", ruleset}}}, {"activeEvent", active}, {"nextEvent", next}});
}

TEST(ActivityBar, NamesTheActivityInForceAndTheAnnouncedOne) {
    IslandActivityBar bar;
    bar.consume_view(with_activity("roll", "all", json::object(), BAY));
    EXPECT_TRUE(bar.isVisibleTo(nullptr) || !bar.isHidden());
    EXPECT_EQ(bar.text(), "暂无公共活动\n预告：旅游旺季 · 珊瑚湾租金 +25%（第 4–5 轮）");
    EXPECT_EQ(bar.hover_text(), "当前无公共活动 · 每4轮轮换，提前一轮预告\n预告：旅游旺季 · 珊瑚湾租金 +25%（第 4–5 轮）");
    // The switch rewrites the text from the last view without a new consume_view. Compact form has
    // a single line, so the announcement stays and the note that nothing is in force goes.
    bar.set_compact(true);
    EXPECT_EQ(bar.text(), "预告：旅游旺季 · 珊瑚湾租金 +25% · 4–5轮");
    EXPECT_EQ(bar.font_px(), 12);

    bar.consume_view(with_activity("roll", "all", BAY, json::object()));
    EXPECT_EQ(bar.text(), "旅游旺季 · 珊瑚湾租金 +25% · 4–5轮");
    bar.set_compact(false);
    EXPECT_EQ(bar.text(), "当前：旅游旺季 · 珊瑚湾租金 +25%（第 4–5 轮）");
    EXPECT_EQ(bar.font_px(), 13);

    // With neither record, the bar itself carries the hint about the rotation, which otherwise
    // appears only in the hover text.
    bar.consume_view(with_activity("end", "p2", json::object(), json::object()));
    EXPECT_EQ(bar.text(), "暂无公共活动 · 每4轮轮换，提前1轮预告");
    EXPECT_EQ(bar.hover_text(), "当前无公共活动 · 每4轮轮换，提前一轮预告");
}

TEST(ActivityBar, ShowsOnlyWhileAMatchWithActivitiesIsPlayed) {
    struct Case {
        std::string phase;
        json options;
        bool visible;
    };
    // Showing needs both a phase of play and ruleset all or p2. Options without a ruleset, or
    // options that are text instead of an object, count as a match without activities and must not
    // throw.
    const std::vector<Case> cases{
        {"roll", {{"ruleset", "all"}}, true},   {"moving", {{"ruleset", "p2"}}, true},
        {"roll", {{"ruleset", "p1"}}, false},   {"roll", {{"ruleset", "p3"}}, false},
        {"roll", json::object(), false},        {"roll", "all", false},
        {"setup", {{"ruleset", "all"}}, false}, {"characters", {{"ruleset", "p2"}}, false},
        {"finished", {{"ruleset", "all"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase + c.options.dump());
        IslandActivityBar bar;
        // Counts changes, not views: a new bar starts hidden, so a view that shows it signals once
        // and a view that leaves it hidden signals nothing.
        int changes = 0;
        QObject::connect(&bar, &IslandActivityBar::visibility_changed, [&] { ++changes; });
        bar.consume_view(event_view(c.phase, json::array(), {{"options", c.options}, {"nextEvent", BAY}}));
        EXPECT_EQ(!bar.isHidden(), c.visible);
        EXPECT_EQ(changes, c.visible ? 1 : 0);
        EXPECT_EQ(bar.text().isEmpty(), !c.visible);  // hidden views leave the records alone
    }
}

TEST(ActivityBar, DescribesEachKindOfActivity) {
    struct Case {
        json record;
        bool compact;
        QString text;
    };
    // The odd records pin the fallbacks: an unknown group reads as a general area, an unknown type
    // leaves only the rounds, missing rounds read as 0, and an empty or null record gives no text.
    const std::vector<Case> cases{
        {{{"type", "construction"}, {"startRound", 8}, {"endRound", 9}}, false, "建材特惠 · 普通升级费 −20%（第 8–9 轮）"},
        {{{"type", "supply"}, {"startRound", 4}, {"endRound", 5}}, true, "配送补贴 · 每件道具减 20 金币 · 4–5轮"},
        {{{"type", "tourism"}, {"group", "moon_base"}, {"startRound", 4}, {"endRound", 5}}, false,
         "旅游旺季 · 指定区域租金 +25%（第 4–5 轮）"},
        {{{"type", "meteor"}, {"startRound", 4}, {"endRound", 5}}, false, "（第 4–5 轮）"},
        {{{"type", "supply"}}, false, "配送补贴 · 每件道具减 20 金币（第 0–0 轮）"},
        {json::object(), false, ""},
        {json::object(), true, ""},
        {json(), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.dump());
        EXPECT_EQ(IslandActivityBar::describe(c.record, c.compact), c.text);
    }
    // Guards the expected text above: its minus is U+2212, and a hyphen typed in its place would
    // look almost the same.
    EXPECT_TRUE(QString("建材特惠 · 普通升级费 −20%").contains(QChar(0x2212)));
}

TEST(ActivityBar, LetsThePointerThroughAndPaintsTwoLines) {
    IslandActivityBar bar;
    EXPECT_TRUE(bar.testAttribute(Qt::WA_TransparentForMouseEvents));
    bar.consume_view(with_activity("roll", "all", BAY, BAY));
    bar.resize(140, bar.sizeHint().height());
    QImage image(bar.size(), QImage::Format_ARGB32);
    // Starts fully transparent, so a non-zero pixel in the middle can only come from the render
    // call.
    image.fill(Qt::transparent);
    bar.render(&image);
    EXPECT_NE(image.pixel(70, bar.height() / 2), 0u);
}

}  // namespace
}  // namespace jz
