// The growth panel: the three stage cards, the current level, when the upgrade shows and works,
// rebuilding only on growth, level or group, the hiding phases and the short-screen layout.
#include <QSignalSpy>

#include "FakeItemPictures.h"
#include "IslandGrowthPanel.h"
#include "PanelScreen.h"

namespace jz {
namespace {

using test::island_view;

// Places seat 0 on a plot and checks how an IslandGrowthPanel shows its three building levels and
// when it offers the upgrade. quotes() gives the price table, in which each value adds that
// level's cost to the one before: 160 + 104 = 264, then 264 + 160 = 424. on_plot() puts it on
// board cell 5 with the wanted owner, level, phase and cash. open_for picks the cell, and
// consume_view then refreshes it, rebuilds the cards or hides the panel. The fake pictures record
// which buildings were asked for.
json quotes() {
    return json::array({{{"level", 1}, {"rent", 30}, {"value", 160}, {"cost", 160}},
                        {{"level", 2}, {"rent", 72}, {"value", 264}, {"cost", 104}},
                        {{"level", 3}, {"rent", 150}, {"value", 424}, {"cost", 160}}});
}

// Seat 0 stands on plot 5 in phase `phase`; the plot's owner and level as given.
json on_plot(int owner, int level, const std::string& phase = "end", int cash = 1500) {
    json board = json::array();
    // Ten plain cells, of which the next statement replaces number 5, so the board has exactly one
    // property.
    for (int i = 0; i < 10; ++i) board.push_back({{"index", i}, {"kind", "walkway"}, {"name", "小路"}});
    // The upgrade cost stays at 104, the quote for level 2, whatever level is asked for.
    board[5] = {{"index", 5}, {"kind", "property"}, {"name", "珊瑚湾"}, {"owner", owner}, {"level", level},
                {"group", "coral"}, {"mortgage", 0}, {"groupBonus", 10}, {"upgradeCost", 104}, {"growth", quotes()}};
    json view = island_view(phase, 0, {{"board", board}});
    view["players"][0]["position"] = 5;
    view["players"][0]["cash"] = cash;
    return view;
}

class GrowthPanelTest : public test::PanelScreen {
protected:
    GrowthPanelTest() : pictures(std::make_shared<test::FakeItemPictures>()), panel(pictures, &screen) {
        panel.setGeometry(screen.rect());
    }
    QWidget* stage(int level) const { return panel.findChild<QWidget*>(QStringLiteral("GrowthStage_%1").arg(level)); }
    QStringList texts(const QWidget* in) const {
        QStringList out;
        for (Caption* c : in->findChildren<Caption*>()) out << c->text();
        return out;
    }
    // Declared before the panel so that it exists when the constructor passes it on. The shared
    // pointer lets the tests read what was asked afterwards.
    std::shared_ptr<test::FakeItemPictures> pictures;
    IslandGrowthPanel panel;
};

TEST_F(GrowthPanelTest, OpensOnlyOnAPropertyOfTheBoard) {
    // One index below the board, one on a walkway, one just past the ten cells and one far
    // outside.
    for (int index : {-1, 3, 10, 99}) {
        panel.open_for(on_plot(0, 1), index);
        EXPECT_TRUE(panel.isHidden()) << index;
    }
    panel.open_for(on_plot(0, 1), 5);
    EXPECT_TRUE(panel.isVisible());
}

TEST_F(GrowthPanelTest, UnownedPlotShowsNoUpgrade) {
    panel.open_for(on_plot(-1, 0), 5);
    EXPECT_EQ(panel.title()->text(), "珊瑚湾");
    EXPECT_EQ(panel.subtitle()->text(), "建筑成长 · 无主地产 · 组合租金 +10%");
    EXPECT_TRUE(panel.upgrade_button()->isHidden());
}

TEST_F(GrowthPanelTest, StageCardsNameTheLevelsAndMarkTheCurrentOne) {
    panel.open_for(on_plot(1, 2), 5);
    EXPECT_EQ(panel.subtitle()->text(), "建筑成长 · P2 · Bo · 组合租金 +10%");
    // Whole lists are compared, so the order counts and an extra caption fails. Level 1 is priced
    // as a purchase, the others as an upgrade, and only the current level 2 has the additional
    // mark.
    const std::vector<QStringList> expected = {{"初阶小屋", "租金 30", "估值 160", "购入 160"},
                                               {"进阶宅邸", "租金 72", "估值 264", "升级投入 104", "当前等级"},
                                               {"满级地标", "租金 150", "估值 424", "升级投入 160"}};
    for (int level = 1; level <= 3; ++level) {
        ASSERT_TRUE(stage(level)) << level;
        EXPECT_EQ(texts(stage(level)), expected[static_cast<size_t>(level - 1)]) << level;
    }
    // The first caption is the level's name, and the top level has a colour of its own.
    EXPECT_EQ(stage(3)->findChild<Caption*>()->color(), QColor(0xff, 0xc8, 0x3d));
    EXPECT_EQ(stage(1)->findChild<Caption*>()->color(), QColor(0x4f, 0xd6, 0xd0));
    EXPECT_EQ(pictures->asked, std::vector<QString>({"building_1", "building_2", "building_3"}));
    shot("growth");
}

TEST_F(GrowthPanelTest, UpgradeShowsOnlyWhenAllowedAndPressesOnce) {
    QSignalSpy upgrade(&panel, &IslandGrowthPanel::upgrade_requested);
    panel.open_for(on_plot(0, 1), 5);
    ASSERT_FALSE(panel.upgrade_button()->isHidden());
    EXPECT_TRUE(panel.upgrade_button()->isEnabled());
    EXPECT_EQ(text_of(panel.upgrade_button()), "升级 · 104");
    press(panel.upgrade_button());
    // The first press disables the button until a new view arrives, so a double press cannot ask
    // for two upgrades.
    press(panel.upgrade_button());
    EXPECT_EQ(upgrade.count(), 1);
    EXPECT_FALSE(panel.upgrade_button()->isEnabled());

    // With 50 in cash against a cost of 104 the upgrade stays visible but disabled. Not being able
    // to pay differs from not being allowed, which hides it.
    panel.consume_view(on_plot(0, 1, "end", 50));
    EXPECT_FALSE(panel.upgrade_button()->isHidden());
    EXPECT_FALSE(panel.upgrade_button()->isEnabled());

    json mortgaged = on_plot(0, 1);
    mortgaged["board"][5]["mortgage"] = 80;
    json elsewhere = on_plot(0, 1);
    elsewhere["players"][0]["position"] = 4;
    json used = on_plot(0, 1);
    used["upgradeUsed"] = true;
    json others_turn = on_plot(0, 1);
    others_turn["currentSeat"] = 1;
    // Each view departs from the allowed one in a single point: mortgaged, top level, another
    // seat's turn, wrong phase, standing elsewhere, upgrade already used, or another owner.
    for (const json& view : {mortgaged, on_plot(0, 3), others_turn, on_plot(0, 1, "roll"), elsewhere, used, on_plot(1, 1)}) {
        panel.consume_view(view);
        EXPECT_TRUE(panel.upgrade_button()->isHidden()) << view["board"][5].dump();
    }
    panel.consume_view(on_plot(0, 1), false);
    EXPECT_FALSE(panel.upgrade_button()->isHidden());
    EXPECT_FALSE(panel.upgrade_button()->isEnabled());
}

TEST_F(GrowthPanelTest, RebuildsOnlyOnGrowthLevelOrGroup) {
    panel.open_for(on_plot(0, 1), 5);
    const int built = panel.rebuild_count();
    // Cash and then the owner change here. Neither appears on the stage cards, so they are kept.
    panel.consume_view(on_plot(0, 1, "end", 900));
    panel.consume_view(on_plot(1, 1));
    EXPECT_EQ(panel.rebuild_count(), built);
    panel.consume_view(on_plot(0, 2));
    EXPECT_EQ(panel.rebuild_count(), built + 1);
    // Starts from level 2, the state just shown, so that the group is the only difference.
    json regrouped = on_plot(0, 2);
    regrouped["board"][5]["group"] = "palm";
    panel.consume_view(regrouped);
    EXPECT_EQ(panel.rebuild_count(), built + 2);
}

TEST_F(GrowthPanelTest, HidesInPhasesWithoutGrowth) {
    for (const char* phase : {"setup", "characters", "trade", "auction", "finished"}) {
        // Opened afresh in every round, so that each phase has to close the panel by itself.
        panel.open_for(on_plot(0, 1), 5);
        panel.consume_view(on_plot(0, 1, phase));
        EXPECT_TRUE(panel.isHidden()) << phase;
    }
}

TEST_F(GrowthPanelTest, ShortScreensGetSmallThumbnailsWithoutNoteOrMark) {
    panel.open_for(on_plot(0, 2), 5);
    EXPECT_EQ(panel.box_rect(), QRect(240, 90, 800, 540));
    EXPECT_EQ(stage(2)->findChild<QWidget*>("GrowthThumbnail")->height(), 142);
    resize(&panel, {844, 390});
    EXPECT_TRUE(panel.short_screen());
    EXPECT_EQ(stage(2)->findChild<QWidget*>("GrowthThumbnail")->height(), 78);
    // Level 2 is the current one, so its mark would show on a tall screen. On a short one the mark
    // and the note give up their room.
    EXPECT_TRUE(panel.note()->isHidden());
    EXPECT_TRUE(stage(2)->findChild<QWidget*>("CurrentGrowthLevel")->isHidden());
    shot("growth_phone");
    I18n::set_locale("en");
    EXPECT_EQ(texts(stage(1)).first(), "Starter Hut");
    shot("growth_phone_en");
    resize(&panel, {1280, 720});
    shot("growth_en");
}

TEST_F(GrowthPanelTest, DrawnBuildingsShot) {
    // Without a picture source the panel has to draw the buildings itself. The fixture's own panel
    // is hidden so that it does not cover this one in the shot.
    IslandGrowthPanel drawn({}, &screen);
    drawn.setGeometry(screen.rect());
    drawn.open_for(on_plot(0, 3), 5);
    panel.hide();
    shot("growth_drawn");
}

}  // namespace
}  // namespace jz
