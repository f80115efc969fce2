// The results panel: opening per match, the celebration and reduced motion, saving and sharing
// through the share service (one render per result and language), the layout and language.
#include <QDir>
#include <QKeyEvent>
#include <QSignalSpy>

#include <QTemporaryDir>

#include "GameRandom.h"
#include "DeviceContext.h"
#include "IslandTexts.h"
#include "IslandResultCard.h"
#include "IslandResultsPanel.h"
#include "PanelScreen.h"

namespace jz {
namespace {

using test::island_player;

// Drives IslandResultsPanel through its buttons, the Escape key and a manual clock, and checks
// what it shows, how it moves and which files it saves. A finished match opens the panel; a press
// on save or share then starts a render that ends on a later turn of the event loop, so tests call
// wait_export before they look at the folder. The fixture redirects the global DeviceContext to a
// temporary folder and puts the earlier one back at the end. Animation advances through frame, not
// through real time.
json finished_view(const std::string& match = "m1") {
    json players = json::array({island_player(0, "Ann"), island_player(1, "Bo"), island_player(2, "Cy")});
    json board = json::array();
    for (int seat = 0; seat < 3; ++seat)
        board.push_back({{"seat", seat}, {"rank", seat + 1}, {"bankrupt", false}, {"netAssets", 3000 - 500 * seat},
                         {"cash", 1200}, {"propertyValue", 900}, {"debtPrincipal", 100}, {"propertyCount", 3},
                         {"unmortgagedCount", 2}});
    return {{"matchId", match}, {"phase", "finished"}, {"players", players}, {"leaderboard", board},
            {"winners", {0}}, {"round", 30}, {"selfSeat", 0}};
}

// Member order matters: the panel goes first, then the saved context, and the temporary folder is
// removed last. The screen belongs to the base class and outlives them all, so the panel leaves
// its parent before the screen deletes its children.
class ResultsPanelTest : public test::PanelScreen {
protected:
    // Pictures and data go to a temporary folder while the test runs.
    ResultsPanelTest() {
        DeviceContext context;
        context.pictures_folder = folders.filePath("Pictures");
        context.data_folder = folders.filePath("data");
        // install hands back the context it replaces, which the destructor needs to restore the
        // global state for later tests.
        previous = DeviceContext::install(std::move(context));
        panel = std::make_unique<IslandResultsPanel>(frames, &screen);
        panel->setGeometry(screen.rect());
    }
    ~ResultsPanelTest() override {
        // The panel is destroyed while the temporary folders are still installed, so nothing it
        // does on the way out can reach the earlier ones.
        panel.reset();
        DeviceContext::install(std::move(previous));
    }
    // Gives the export at most 20 turns of the event loop and returns false if it is still
    // running, so a stuck export fails instead of hanging. It returns true at once when nothing is
    // being exported.
    bool wait_export() {
        for (int i = 0; i < 20 && panel->exporting(); ++i) QCoreApplication::processEvents();
        return !panel->exporting();
    }
    // Listing a folder that does not exist gives an empty list, so this also works before the
    // first save has created it.
    QStringList saved() const {
        return QDir(QDir(DeviceContext::current().pictures_folder).filePath("JorviZet")).entryList({"*.png"}, QDir::Files);
    }

    QTemporaryDir folders;
    DeviceContext previous;
    std::unique_ptr<IslandResultsPanel> panel;
};

// The phase "end" is a running match, so it does not open the panel. Closing and reopening for the
// same match must keep the file name and the summary with its time; otherwise one result could be
// saved under several names.
TEST_F(ResultsPanelTest, OpensOnlyForAResultAndKeepsItPerMatch) {
    json running = finished_view();
    running["phase"] = "end";
    panel->open_for(running);
    EXPECT_TRUE(panel->isHidden());
    panel->open_for(finished_view());
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->status_line()->text(), "保存海岛荣誉，分享这一刻的好运。");
    const QString name = panel->file_name();
    EXPECT_TRUE(QRegularExpression("^jorvizet_island_\\d+_\\d+\\.png$").match(name).hasMatch()) << name.toStdString();
    const json summary = panel->summary();
    panel->close_panel();
    panel->open_for(finished_view());
    EXPECT_EQ(panel->file_name(), name);
    EXPECT_EQ(panel->summary(), summary);
    // The event is sent straight to the panel, so the test does not depend on keyboard focus.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.get(), &escape);
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(ResultsPanelTest, CelebrationIsTheSameEveryTimeAndStopsAt4_5s) {
    panel->open_for(finished_view(), true);
    EXPECT_EQ(panel->status_line()->text(), "恭喜海岛首富！一起分享这份好运。");
    ASSERT_EQ(panel->particles().size(), 76u);
    // Index i runs to 75, far past the number of seats, so seat_color has to accept such values.
    const auto first = panel->particles();
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].color, island::seat_color(int(i)));
        EXPECT_GE(first[i].y, -0.3);
        EXPECT_LE(first[i].y, 0.5);
        EXPECT_GE(first[i].speed, 0.12);
        EXPECT_LE(first[i].speed, 0.29);
    }
    // A generator with the same seed replays the start of the sequence: the first draw is x, the
    // second gives y as -0.3 + 0.8 × unit, which spans the range -0.3 to 0.5 checked above. Adding
    // a draw or changing the order would shift every later particle.
    GameRandom random(714035);
    EXPECT_DOUBLE_EQ(first[0].x, random.unit());
    EXPECT_DOUBLE_EQ(first[0].y, -0.3 + 0.8 * random.unit());
    // Opening again restarts the celebration from the seed. The comparison comes before any frame
    // has run, while the particles are still at their start.
    panel->open_for(finished_view(), true);
    EXPECT_EQ(panel->particles(), first);

    EXPECT_DOUBLE_EQ(IslandResultsPanel::swell(0.35), 1.025);
    EXPECT_NEAR(IslandResultsPanel::swell(0.7), 1.0, 1e-12);
    // 23 frames of 16 ms make 368 ms, close to the 0.35 where swell gives 1.025 and well before
    // 0.7, where it is back at 1, so the card must be enlarged here.
    frame(16);
    for (int i = 0; i < 22; ++i) frame(16);
    EXPECT_GT(panel->card()->scale(), 1.0);
    frame(50);
    shot("results_confetti");
    // 30 × 200 ms advances the clock by 6 s, past the 4.5 s of the celebration, after which the
    // particles are gone and the scale is exactly 1.
    for (int i = 0; i < 30; ++i) frame(200);
    EXPECT_TRUE(panel->particles().empty());
    EXPECT_DOUBLE_EQ(panel->card()->scale(), 1.0);
}

TEST_F(ResultsPanelTest, ReducedMotionKeepsTheWordsButNotTheMovement) {
    panel->open_for(finished_view(), true, true);
    EXPECT_EQ(panel->status_line()->text(), "恭喜海岛首富！一起分享这份好运。");
    EXPECT_TRUE(panel->particles().empty());
    // 300 ms falls inside the 0.7 s of the swell, so a scale of 1 shows that no swell is running
    // and not that it has ended.
    frame(300);
    EXPECT_DOUBLE_EQ(panel->card()->scale(), 1.0);
}

TEST_F(ResultsPanelTest, SavingTwiceQuicklyRendersAndSavesOnce) {
    panel->open_for(finished_view());
    // The second press arrives while the first export is still running and must not start another
    // render. Until it ends, the close button is disabled and Escape is ignored, so the panel
    // stays open to report the outcome.
    press(panel->button(0));
    press(panel->button(0));
    EXPECT_TRUE(panel->exporting());
    EXPECT_EQ(panel->status_line()->text(), "正在生成图片…");
    EXPECT_FALSE(panel->button(3)->isEnabled());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.get(), &escape);
    EXPECT_TRUE(panel->isVisible());
    ASSERT_TRUE(wait_export());
    EXPECT_EQ(panel->renders(), 1);
    EXPECT_EQ(saved(), QStringList({panel->file_name()}));
    EXPECT_TRUE(panel->button(3)->isEnabled());

    // Sharing the same result reuses the picture and its name; without a native bridge it is saved.
    press(panel->button(1));
    ASSERT_TRUE(wait_export());
    EXPECT_EQ(panel->renders(), 1);
    EXPECT_EQ(panel->status_line()->text(), "图片已保存，可从文件夹拖到微信等应用分享。");
    EXPECT_EQ(saved(), QStringList({panel->file_name()}));
    // Reading the file back from disk shows that the full 900 × 1260 portrait was written, not a
    // grab of the card at its size on screen.
    const QImage picture(QDir(QDir(DeviceContext::current().pictures_folder).filePath("JorviZet")).filePath(saved()[0]));
    EXPECT_EQ(picture.size(), QSize(900, 1260));
}

TEST_F(ResultsPanelTest, AFailedRenderSaysSoAndFreesTheButtons) {
    // This renderer answers inside the call, unlike the real one, so the panel must cope with a
    // result that arrives before the press has returned. That is why no wait_export is needed
    // here.
    panel->set_renderer([](const json&, QWidget*, std::function<void(QImage)> done) { done(QImage()); });
    panel->open_for(finished_view());
    press(panel->button(1));
    EXPECT_FALSE(panel->exporting());
    EXPECT_EQ(panel->status_line()->text(), "图片生成失败");
    EXPECT_TRUE(panel->button(0)->isEnabled());
    EXPECT_TRUE(saved().isEmpty());
}

TEST_F(ResultsPanelTest, AFreedPanelIgnoresItsRender) {
    panel->open_for(finished_view());
    press(panel->button(0));
    // The render is still pending when the panel goes. From here on just saved may be used, as it
    // reads the global context and not the panel; the fixture's own reset then finds an empty
    // pointer.
    panel.reset();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(saved().isEmpty());
}

// Button 2 emits its request and also closes the panel, so the ranking is not covered by it;
// button 3 closes it as well.
TEST_F(ResultsPanelTest, DetailsCloseAndAskForTheRanking) {
    QSignalSpy details(panel.get(), &IslandResultsPanel::details_requested);
    panel->open_for(finished_view());
    press(panel->button(2));
    EXPECT_EQ(details.count(), 1);
    EXPECT_TRUE(panel->isHidden());
    panel->open_for(finished_view());
    press(panel->button(3));
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(ResultsPanelTest, LandscapeRowOfFourPortraitTwoByTwo) {
    panel->open_for(finished_view());
    // The card is centred, (1280 - 1100) / 2 = 90, and ends at 12 + 596 = 608; a gap of 12 puts
    // the buttons at 620.
    EXPECT_EQ(panel->card()->geometry(), QRect(90, 12, 1100, 596));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->button(i)->geometry().top(), 620) << i;
    // QRect::right is left + width - 1, so a difference of 13 means a gap of 12 pixels.
    EXPECT_EQ(panel->button(1)->geometry().left() - panel->button(0)->geometry().right(), 13);
    EXPECT_EQ(panel->status_line()->geometry().top(), 688);
    shot("results");
    resize(panel.get(), {390, 844});
    EXPECT_EQ(panel->button(0)->geometry().top(), panel->button(1)->geometry().top());
    // Rows are 68 apart, so with two rows of buttons the status line sits at 2 × 68 = 136 below
    // the first; in landscape it was 688 - 620 = 68.
    EXPECT_EQ(panel->button(2)->geometry().top() - panel->button(0)->geometry().top(), 68);
    EXPECT_EQ(panel->status_line()->geometry().top() - panel->button(0)->geometry().top(), 136);
    EXPECT_EQ(panel->button(0)->geometry().top(), 12 + panel->card()->geometry().height() + 12);
    shot("results_portrait");
    resize(panel.get(), {844, 390});
    shot("results_phone");
}

TEST_F(ResultsPanelTest, LanguageChangeKeepsTheTimeAndDropsThePicture) {
    panel->open_for(finished_view());
    press(panel->button(0));
    ASSERT_TRUE(wait_export());
    ASSERT_TRUE(panel->has_cached_image());
    const json time = panel->summary()["time"];
    // The change takes effect within this call: no events are processed before the checks. The
    // time belongs to the result and stays, while the picture is dropped, so the next save has to
    // render again in the new language.
    I18n::set_locale("en");
    EXPECT_EQ(panel->summary()["time"], time);
    EXPECT_FALSE(panel->has_cached_image());
    EXPECT_EQ(panel->status_line()->text(), "Save your island glory and share this lucky moment.");
    EXPECT_EQ(text_of(panel->button(2)), "Full ranking");
    shot("results_en");
    resize(panel.get(), {844, 390});
    shot("results_phone_en");
}

}  // namespace
}  // namespace jz
