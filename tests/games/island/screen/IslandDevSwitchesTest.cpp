// The island developer switches as read from an argument list.
#include <gtest/gtest.h>

#include "IslandDevSwitches.h"

namespace jz {
namespace {

TEST(IslandDevSwitches, ReadsTheSeatCountStrictlyAndTheLastOneCounts) {
    struct Case {
        std::vector<std::string> args;
        int players;
        bool error;
    };
    // A refused value leaves players at 0 and sets the error. "44" is refused though its first
    // digit is in range, so the whole value is read. In the last row 9 sets the error and 4 still
    // sets players, so players alone does not tell whether the list was valid.
    const Case cases[] = {
        {{"--island-demo"}, 0, false},
        {{"--island-players=2"}, 2, false},
        {{"--island-players=6"}, 6, false},
        {{"--island-players=7"}, 0, true},
        {{"--island-players=1"}, 0, true},
        {{"--island-players=44"}, 0, true},
        {{"--island-players= 4"}, 0, true},
        {{"--island-players="}, 0, true},
        {{"--island-players=3", "--island-players=5"}, 5, false},
        {{"--island-players=9", "--island-players=4"}, 4, true},  // every one must be valid
    };
    for (const Case& c : cases) {
        const IslandDevSwitches switches(c.args);
        EXPECT_EQ(switches.players, c.players) << c.args.back();
        EXPECT_EQ(switches.error.empty(), !c.error) << c.args.back();
    }
    // Zero is also the value of players when the switch is absent, so the error is what tells the
    // two apart.
    EXPECT_EQ(IslandDevSwitches({"--island-players=0"}).error, "--island-players must be 2..6");
}

TEST(IslandDevSwitches, TheFourSampleDiceCaptureWinsOverTheMotionCapture) {
    const IslandDevSwitches motion({"--capture-dice-motion", "--autoplay"});
    EXPECT_TRUE(motion.capture_dice_motion);
    EXPECT_TRUE(motion.autoplay);
    EXPECT_FALSE(motion.demo);
    const IslandDevSwitches both({"--capture-dice-motion", "--capture-dice"});
    EXPECT_TRUE(both.capture_dice);
    EXPECT_FALSE(both.capture_dice_motion);
    // Switches must match exactly: neither an added value nor missing dashes turn the capture on.
    EXPECT_FALSE(IslandDevSwitches({"--capture-island=1", "capture-island"}).capture_island);
}

}  // namespace
}  // namespace jz
