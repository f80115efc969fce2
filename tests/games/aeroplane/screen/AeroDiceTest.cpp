// The die: faces and pips, the tumble while rolling, its size in a box and presses.
#include <QSignalSpy>
#include <QTest>
#include <QTransform>
#include <gtest/gtest.h>
#include <cmath>

#include "AeroDice.h"
#include "FakeSound.h"
#include "PictureChecks.h"

namespace jz {
namespace {

// Steps a 200 by 200 die by hand and checks both its numbers and its drawn pixels. pip_at()
// repeats the die's placement from its present tilt, lift and side, so a pixel check must use the
// same value, size and clock as the picture it reads. The members are built in order, the frame
// clock on the time and the die on the frame clock.
class AeroDiceTest : public ::testing::Test {
protected:
    AeroDiceTest() : dice(frames) { dice.resize(200, 200); }
    void frame(int ms = 16) {
        time.now += ms;
        frames.frame();
    }
    // Where a pip's centre lands in the widget, by the die's tilt and lift now.
    QPoint pip_at(QPointF pip) const {
        // The last call applies first: the pip turns about the die's centre, then moves to the
        // widget's middle, raised by the lift. On a side of 72, a pip at x 1 lies 0.24 * 72 =
        // 17.28 pixels out.
        QTransform t;
        t.translate(dice.width() / 2.0, dice.height() / 2.0 - dice.lift());
        t.rotateRadians(dice.tilt());
        return t.map(pip * 0.24 * dice.side()).toPoint();
    }
    test::TestClock time;
    FrameClock frames{time};
    AeroDice dice;
};

TEST_F(AeroDiceTest, FacesShowTheirPips) {
    EXPECT_EQ(AeroDice::pips(1), (std::vector<QPointF>{{0, 0}}));
    EXPECT_EQ(AeroDice::pips(4).size(), 4u);
    EXPECT_EQ(AeroDice::pips(5).size(), 5u);
    dice.value = 6;
    const QImage six = dice.grab().toImage();
    for (int x : {-1, 1})
        for (int y : {-1, 0, 1})
            EXPECT_LT(test::colour_distance(six.pixelColor(pip_at(QPointF(x, y))), AeroDice::PIP), 40) << x << y;
    EXPECT_GT(six.pixelColor(pip_at({0, 0})).lightness(), 230);  // no centre pip on a six
    if (qEnvironmentVariableIsSet("JZ_SHOTS")) six.save("aero_dice_6.png");

    dice.value = 1;
    const QImage one = dice.grab().toImage();
    EXPECT_LT(test::colour_distance(one.pixelColor(pip_at({0, 0})), AeroDice::ONE_PIP), 40);
    EXPECT_GT(one.pixelColor(pip_at({1, 1})).lightness(), 230);
    dice.value = 3;
    EXPECT_LT(test::colour_distance(dice.grab().toImage().pixelColor(pip_at({0, 0})), AeroDice::PIP), 40);
}

TEST_F(AeroDiceTest, RollingCyclesTheFacesAndTumbles) {
    dice.rolling = true;
    dice.value = 4;
    std::vector<int> faces;
    for (int i = 0; i < 12; ++i) {
        // The added 0.01 keeps 18 * clock clear of a whole number, where rounding could give the
        // face before: i = 7 gives floor(7.18) % 6 + 1 = 2.
        dice.clock = i / 18.0 + 0.01;
        faces.push_back(dice.face());
        EXPECT_EQ(dice.face(), int(std::floor(18 * dice.clock)) % 6 + 1);
    }
    EXPECT_EQ(faces, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}));
    dice.clock = 0.1;
    EXPECT_NEAR(dice.tilt(), 0.23 * std::sin(2.3), 1e-12);
    EXPECT_NEAR(dice.lift(), 12 * std::abs(std::sin(1.9)), 1e-12);
    dice.rolling = false;
    EXPECT_EQ(dice.face(), 4);
    EXPECT_DOUBLE_EQ(dice.tilt(), -0.07);
    EXPECT_NEAR(dice.lift(), 2 * std::sin(0.2), 1e-12);
}

TEST_F(AeroDiceTest, WideBoxKeepsItSquareAndCentred) {
    dice.resize(500, 100);
    EXPECT_DOUBLE_EQ(dice.side(), 72);
    dice.value = 1;
    const QImage image = dice.grab().toImage();
    EXPECT_LT(test::colour_distance(image.pixelColor(pip_at({0, 0})), AeroDice::ONE_PIP), 40);
    // The die spans about 36 pixels either side of x 250, so x 200 lies outside it, while x 275 is
    // on its face and clear of the centre pip.
    EXPECT_EQ(image.pixelColor(200, 50), image.pixelColor(5, 5));  // nothing beside the die
    EXPECT_GT(image.pixelColor(250 + 25, 50).lightness(), 230);
}

TEST_F(AeroDiceTest, PressesOnlyWhileActiveAndTimeRunsEitherWay) {
    dice.show();
    QSignalSpy pressed(&dice, &AeroDice::pressed);
    dice.active = false;
    dice.rolling = true;
    QTest::mouseClick(&dice, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 0);
    frame();
    frame(100);
    // The first frame adds nothing, so the clock reads 0.1 and not 0.116. That is face floor(1.8)
    // + 1 = 2, and 60 ms later floor(2.88) + 1 = 3.
    EXPECT_NEAR(dice.clock, 0.1, 1e-9);
    const int face = dice.face();
    frame(60);
    EXPECT_NE(dice.face(), face);  // still tumbling
    dice.active = true;
    QTest::mouseClick(&dice, Qt::LeftButton);
    QTest::mouseClick(&dice, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 2);
    QTest::mouseClick(&dice, Qt::RightButton);
    EXPECT_EQ(pressed.count(), 2);
    EXPECT_EQ(dice.cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace jz
