// The developer captures on a manual frame step with a scripted dice throw: when each picture is
// taken, the printed lines, missed samples under quick pacing, failed saves and the exit status.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

#include "FrameClock.h"
#include "IslandCaptures.h"
#include "IslandDevSwitches.h"
#include "JsonRead.h"
#include "ManualClock.h"
#include "PackagedFiles.h"
#include "FileIO.h"
#include <QDir>

namespace jz {
namespace {

namespace fs = std::filesystem;

// Wires the captures to plain fields: the callbacks read dice, follows and lines through this, so
// a change a test makes after start is seen on the next frame.
class IslandCapturesTest : public ::testing::Test {
protected:
    IslandCapturesTest() {
        window.resize(64, 40);
        target.window = [this] { return &window; };
        target.properties = [] { return 28; };
        target.follow = [this] { ++follows; };
        target.dice = [this] { return dice; };
        // Neither folder exists yet, so a picture found in one also shows that the folder was made
        // for it.
        output.artifacts = fs::path(dir.path().toStdString()) / "artifacts" / "kuloo-island";
        output.motion = fs::path(dir.path().toStdString()) / "motion";
        output.print = [this](const std::string& line) { lines.push_back(line); };
        output.quit = [this](int code) { exit_code = code; };
    }
    // Comes before run_for, since frames that pass earlier reach no capture. A throw may begin
    // before or after it.
    void start(std::vector<std::string> args) {
        captures = std::make_unique<IslandCaptures>(frames, IslandDevSwitches(args), target, output);
    }
    // Frames of `step_ms` until `ms` have passed; a shown throw's clock runs along.
    void run_for(int64_t ms, int64_t step_ms = 16) {
        // Rounds up to whole steps: 17900 ms at 16 ms is 1119 frames, or 17904 ms.
        for (int64_t t = 0; t < ms; t += step_ms) {
            clock.advance(step_ms);
            if (dice.shown) {
                // Steps are milliseconds but the throw counts seconds. Time and visibility change
                // before the frame runs, so that frame already sees a finished throw as hidden.
                dice.elapsed += step_ms / 1000.0f;
                dice.shown = dice.elapsed < dice.end_at;
            }
            frames.frame();
        }
    }
    void throw_dice(float end_at) { dice = {true, 0, end_at, {3, 4}}; }
    // Loads the picture instead of testing for the file, so an empty or damaged one counts as not
    // saved.
    bool saved(const fs::path& file) const { return !QImage(QString::fromStdString(file.string())).isNull(); }

    QTemporaryDir dir;
    ManualClock clock;
    FrameClock frames{clock};
    QWidget window;
    IslandCaptures::Target target;
    IslandCaptures::Output output;
    IslandCaptures::Dice dice;
    int follows = 0;
    std::vector<std::string> lines;
    // Empty until quit is called, which keeps "still running" apart from exit status 0.
    std::optional<int> exit_code;
    // Declared last, so it is destroyed first, while the frame clock, window and callbacks' fields
    // still exist.
    std::unique_ptr<IslandCaptures> captures;
};

TEST_F(IslandCapturesTest, TheGameIsCapturedAfterEighteenSecondsThenFollowedForOneAndAHalf) {
    start({"--capture-island"});
    run_for(17900);
    EXPECT_TRUE(lines.empty());
    run_for(200);
    ASSERT_EQ(lines, (std::vector<std::string>{"island_game capture: OK properties=28"}));
    EXPECT_TRUE(saved(output.artifacts / "gameplay_overview.png"));
    EXPECT_EQ(follows, 1);
    // Stops short of the second and a half after the first picture; the next 200 ms carry the run
    // past it.
    run_for(1400);
    EXPECT_FALSE(exit_code);
    run_for(200);
    EXPECT_EQ(lines.back(), "island_follow capture: OK");
    EXPECT_TRUE(saved(output.artifacts / "gameplay_follow.png"));
    EXPECT_EQ(exit_code, 0);
}

TEST_F(IslandCapturesTest, FourMomentsOfAFullThrowAreSaved) {
    start({"--capture-dice", "--capture-dice-motion"});  // only the four samples
    // Half a second with no throw in sight: the capture waits for one and does not report its
    // samples as missed.
    run_for(500);
    EXPECT_TRUE(lines.empty());
    throw_dice(3.15f);
    // The throw is now 0.8 s in, between its first and second pictures.
    run_for(800);
    EXPECT_TRUE(saved(output.artifacts / "dice_throw.png"));
    EXPECT_FALSE(saved(output.artifacts / "dice_rolling.png"));
    // Takes the throw to about 3.8 s, past its end at 3.15 s, so the return picture can be taken
    // too.
    run_for(3000);
    for (const char* file : {"dice_throw.png", "dice_rolling.png", "dice_reveal.png", "dice_return.png"})
        EXPECT_TRUE(saved(output.artifacts / file)) << file;
    EXPECT_EQ(lines, (std::vector<std::string>{"island_dice capture: OK result=[3, 4]"}));
    EXPECT_EQ(exit_code, 0);
    EXPECT_FALSE(fs::exists(output.motion));
}

TEST_F(IslandCapturesTest, AQuickThrowMissesItsLastTwoSamplesInsteadOfWaitingForThem) {
    start({"--capture-dice"});
    // The throw is over at 1.75 s, before its later pictures are due. The two earlier ones are
    // kept, yet the result is MISSED and the exit status 1.
    throw_dice(1.75f);
    run_for(3000);
    EXPECT_TRUE(saved(output.artifacts / "dice_throw.png"));
    EXPECT_TRUE(saved(output.artifacts / "dice_rolling.png"));
    EXPECT_FALSE(saved(output.artifacts / "dice_reveal.png"));
    EXPECT_EQ(lines, (std::vector<std::string>{"island_dice capture: MISSED result=[3, 4]"}));
    EXPECT_EQ(exit_code, 1);
}

TEST_F(IslandCapturesTest, ASaveThatFailsIsNamedAndQuitsWithOne) {
    // A file where the pictures' folder should be.
    fs::create_directories(output.artifacts.parent_path());
    // A folder cannot be made where a regular file has its path, so saves below it fail even for a
    // user whom folder permissions would not stop.
    QFile blocker(QString::fromStdString(output.artifacts.string()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    start({"--capture-island"});
    // 400 frames of 50 ms, past both pictures. The first failure does not end the run: the follow
    // picture is still tried, and the exit status comes after it.
    run_for(20000, 50);
    EXPECT_EQ(lines, (std::vector<std::string>{"island_game capture: FAILED properties=28",
                                               "island_follow capture: FAILED"}));
    EXPECT_EQ(exit_code, 1);
}

TEST_F(IslandCapturesTest, TheMotionCaptureSavesEveryFrameOfTheThrowAndItsTimes) {
    start({"--capture-dice-motion"});
    throw_dice(0.3f);
    // Steps of 10 ms are finer than the spacing of the pictures, so that spacing comes from the
    // capture and not from the frame rate. The 600 ms leave time for the return after the 300 ms
    // throw.
    run_for(600, 10);
    ASSERT_EQ(exit_code, 0);
    const std::optional<json> frames_list = parse_json(read_file(output.motion / "frames.json").value_or(""));
    ASSERT_TRUE(frames_list && frames_list->is_array());
    const json& records = *frames_list;
    // Fatal on failure, because records[0] and back() below need a filled list.
    ASSERT_GE(records.size(), 8u);  // about one picture every 30 ms of a 300 ms throw, and the return
    EXPECT_LE(records.size(), 12u);
    EXPECT_EQ(records[0]["file"], "frame_000.png");
    EXPECT_EQ(records.back()["file"], "return.png");
    // Ends one short of the last record, which is the return picture checked below, while i + 1
    // still compares its time with the frame before.
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        EXPECT_TRUE(saved(output.motion / records[i]["file"].get<std::string>()));
        EXPECT_GE(records[i + 1]["ms"].get<int64_t>() - records[i]["ms"].get<int64_t>(), 10);
    }
    EXPECT_TRUE(saved(output.motion / "return.png"));
    // The printed count includes the return picture, as it has a record of its own.
    EXPECT_EQ(lines, (std::vector<std::string>{"island_dice motion capture: OK frames=" +
                                               std::to_string(records.size())}));
}

// Asks for the default folders, which the fixture above replaces with temporary ones; nothing is
// written here.
TEST(IslandCaptureFolders, PicturesGoAboveTheDataRootAndTheMotionIntoTheTemporaryFolder) {
    EXPECT_EQ(IslandCaptures::artifacts_folder(),
              fs::path(packaged_root()).parent_path() / "artifacts" / "kuloo-island");
    EXPECT_EQ(IslandCaptures::motion_folder().filename(), "jorvizet-dice-motion");
    EXPECT_EQ(IslandCaptures::motion_folder().parent_path(), fs::path(QDir::tempPath().toStdString()));
}

}  // namespace
}  // namespace jz
