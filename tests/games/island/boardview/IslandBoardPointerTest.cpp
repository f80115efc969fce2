/*
 * Feeds mouse, touch, wheel and key input straight into an IslandBoardPointer and records which of
 * its four callbacks fire: orbit, zoom, pick or reset. A press starts the tracking, moves add up
 * travel, and the release decides between a click and a drag. The early_ calls return whether the
 * board takes the event, and touches are told apart by the id in their first argument.
 */
#include "IslandBoardPointer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace jz {
namespace {

// The callbacks capture this, so a Recorder must stay where it was built: those of a copy would
// still write into the first one's vectors.
struct Recorder {
    std::vector<float> zooms;
    std::vector<std::pair<float, float>> orbits, picks;
    int resets = 0;
    IslandBoardPointer pointer{{[this](float dx, float dy) { orbits.push_back({dx, dy}); },
                                [this](float f) { zooms.push_back(f); },
                                [this](float x, float y) { picks.push_back({x, y}); }, [this] { ++resets; }}};
};

TEST(IslandBoardPointer, MouseDragClicksOnlyBelowSixPixels) {
    // The limit is strict: 5.9 pixels of travel still pick, while exactly 6 make the gesture a
    // drag.
    for (auto [dx, picks] : {std::pair{5.9f, 1u}, std::pair{6.0f, 0u}}) {
        Recorder r;
        r.pointer.left_press();
        EXPECT_TRUE(r.pointer.early_mouse_move(dx, 0));
        EXPECT_TRUE(r.pointer.early_left_release(10, 20));
        EXPECT_EQ(r.picks.size(), picks) << dx;
        EXPECT_FALSE(r.pointer.dragging());
        EXPECT_FALSE(r.pointer.early_mouse_move(1, 1));  // no drag: not the board's
    }
}

TEST(IslandBoardPointer, OneFingerTapsBelowEightPixelsOfTravel) {
    for (auto [travel, picks] : {std::pair{7.9f, 1u}, std::pair{8.0f, 0u}}) {
        Recorder r;
        EXPECT_TRUE(r.pointer.touch_press(0, 100, 100, false));
        // Each move covers half the travel. With 8.0 the finger goes 4 px right and 4 px back, so
        // its net shift is zero while its path is 8 px long.
        r.pointer.early_touch_move(0, 100 + travel / 2, 100);
        r.pointer.early_touch_move(0, 100, 100);  // back where it began: travel still counts
        EXPECT_TRUE(r.pointer.early_touch_release(0, 100, 100, false));
        EXPECT_EQ(r.picks.size(), picks) << travel;
        EXPECT_EQ(r.orbits.size(), 2u);
    }
    Recorder cancelled;
    cancelled.pointer.touch_press(0, 1, 1, false);
    cancelled.pointer.early_touch_release(0, 1, 1, true);
    EXPECT_TRUE(cancelled.picks.empty());
}

TEST(IslandBoardPointer, PinchZoomsByTheGapRatioFromTheNextMoveAndNeverTaps) {
    Recorder r;
    r.pointer.touch_press(0, 100, 100, false);
    r.pointer.touch_press(1, 200, 100, false);
    EXPECT_TRUE(r.zooms.empty());
    EXPECT_TRUE(r.pointer.pinch_used());
    r.pointer.early_touch_move(1, 300, 100);
    ASSERT_EQ(r.zooms.size(), 1u);
    EXPECT_FLOAT_EQ(r.zooms[0], 2);
    EXPECT_TRUE(r.orbits.empty());
    r.pointer.early_touch_move(0, 295, 100);  // a gap of 5 px: too small to zoom by
    // The gap grows from 5 to 10 px here, a ratio of 2, and still no zoom is sent.
    r.pointer.early_touch_move(0, 290, 100);
    EXPECT_EQ(r.zooms.size(), 1u);
    r.pointer.early_touch_release(1, 300, 100, false);
    r.pointer.early_touch_release(0, 290, 100, false);
    EXPECT_TRUE(r.picks.empty());
    EXPECT_EQ(r.pointer.touch_count(), 0);
    EXPECT_FALSE(r.pointer.pinch_used());
    // Barely moving fingers still do not tap.
    r.pointer.touch_press(0, 100, 100, false);
    r.pointer.touch_press(1, 101, 100, false);
    r.pointer.early_touch_release(1, 101, 100, false);
    r.pointer.early_touch_release(0, 100, 100, false);
    EXPECT_TRUE(r.picks.empty());
}

TEST(IslandBoardPointer, TouchTrackingLimitsAndClearing) {
    Recorder r;
    // Ids 0 to 10 make eleven touches. Ten can be tracked at once, so id 10 is turned away.
    for (int i = 0; i < 11; ++i) r.pointer.touch_press(i, float(i * 10), 0, false);
    EXPECT_EQ(r.pointer.touch_count(), 10);
    EXPECT_FALSE(r.pointer.tracks(10));
    EXPECT_TRUE(r.pointer.touch_press(3, 5, 5, false));  // replaces, does not add
    EXPECT_EQ(r.pointer.touch_count(), 10);
    EXPECT_FALSE(r.pointer.touch_press(20, NAN, 0, false));
    EXPECT_FALSE(r.pointer.early_touch_move(42, 1, 1));
    r.pointer.magnify(2);
    EXPECT_TRUE(r.zooms.empty());  // not while touches are down
    r.pointer.left_press();
    r.pointer.clear();
    EXPECT_EQ(r.pointer.touch_count(), 0);
    EXPECT_FALSE(r.pointer.pinch_used());
    EXPECT_FALSE(r.pointer.dragging());
    r.pointer.magnify(2);
    EXPECT_EQ(r.zooms, std::vector<float>{2});
}

TEST(IslandBoardPointer, WheelZoomsByTheClampedScrollFactor) {
    Recorder r;
    // The scroll amount is clamped to between 0.1 and 4 and becomes the exponent of 1.12, so 0
    // gives 1.12^0.1 and 10 gives 1.12^4. The backward step divides by 1.12. NaN sends nothing, so
    // four calls leave three zooms.
    r.pointer.wheel(true, 0);
    r.pointer.wheel(true, 10);
    r.pointer.wheel(false, 1);
    r.pointer.wheel(true, NAN);
    ASSERT_EQ(r.zooms.size(), 3u);
    EXPECT_FLOAT_EQ(r.zooms[0], std::pow(1.12f, 0.1f));
    EXPECT_FLOAT_EQ(r.zooms[1], std::pow(1.12f, 4.0f));
    EXPECT_FLOAT_EQ(r.zooms[2], 1 / 1.12f);
    r.pointer.key_r();
    EXPECT_EQ(r.resets, 1);
}

}  // namespace
}  // namespace jz
