/*
 * Sends mouse, wheel, gesture, key and touch events to a real IslandBoard in a shown window and
 * checks what comes out: selected plots and facilities, or a moved camera. The board watches the
 * whole screen widget, so a drag that began on it can go on over other widgets. Points to click
 * are found by projecting world positions through the board's own camera. Events are delivered
 * synchronously, so results are checked right after each one.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "ManualClock.h"
#include "IslandBoard.h"
#include "BoardViewport.h"

namespace jz {
namespace {

// A screen with the board under a HUD button that covers its top left corner.
struct BoardScreen : ::testing::Test {
    ManualClock time;
    // Declared before the screen because members are destroyed in reverse order: the screen
    // deletes the board, its child, while the clock the board was given still exists.
    FrameClock clock{time};
    QWidget screen;
    IslandBoard* board = new IslandBoard(clock, nullptr, &screen);
    // Created after the board, so it is stacked above its sibling and covers that corner.
    QWidget* hud_button = new QWidget(&screen);
    std::vector<int> plots, facilities;
    void SetUp() override {
        screen.resize(1280, 720);
        board->setGeometry(0, 0, 1280, 720);
        hud_button->setGeometry(0, 0, 100, 100);
        board->watch_screen(&screen);
        screen.show();
        QObject::connect(board, &IslandBoard::plot_selected, [this](int i) { plots.push_back(i); });
        QObject::connect(board, &IslandBoard::facility_selected, [this](int i) { facilities.push_back(i); });
        // Runs one frame before a test projects points through the board's camera.
        clock.frame();
    }
    QWidget* view() { return board->viewport(); }
    // The point p is local to the receiving widget and is mapped to global from there, so the same
    // numbers mean different places on the view and on the HUD button.
    void mouse(QEvent::Type type, QWidget* to, QPointF p, Qt::MouseButtons buttons,
               Qt::MouseEventSource source = Qt::MouseEventNotSynthesized) {
        QMouseEvent e(type, p, p, to->mapToGlobal(p), Qt::LeftButton, buttons, {}, source);
        QApplication::sendEvent(to, &e);
    }
    QPointF screen_of(Vec3 p) {
        const auto s = board->camera().project(p);
        return {s[0], s[1]};
    }
};

// A click on a facility's model reports its route cell, ahead of the plots around it.
TEST_F(BoardScreen, AClickOnTheBankReportsItsCell) {
    SceneNode* hit = board->world().find("bank")->find("FacilityHitbox");
    ASSERT_NE(hit, nullptr);
    // The box is in the hitbox node's own space, so its centre goes to world space first and then
    // to pixels.
    const QPointF at = screen_of(hit->global_transform().map_point(hit->collision_box()->centre()));
    mouse(QEvent::MouseButtonPress, view(), at, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, view(), at, Qt::NoButton);
    EXPECT_EQ(facilities, std::vector<int>{12});
    EXPECT_TRUE(plots.empty());
}

TEST_F(BoardScreen, ClickOnAPlotSelectsItButADragOrbits) {
    const BoardPlotSpot& plot = board->layout()->plots()[3];
    const QPointF at = screen_of(plot.position);
    mouse(QEvent::MouseButtonPress, view(), at, Qt::LeftButton);
    // A move of 3 px is still small enough to count as a click. The signal carries the plot's
    // route index, not its place 3 in the list.
    mouse(QEvent::MouseMove, view(), at + QPointF(3, 0), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, view(), at + QPointF(3, 0), Qt::NoButton);
    EXPECT_EQ(plots, std::vector<int>{plot.route_index});

    mouse(QEvent::MouseButtonPress, view(), at, Qt::LeftButton);
    // The drag goes on over the HUD: the early stage still orbits and ends it there.
    mouse(QEvent::MouseMove, hud_button, QPointF(10, 10), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, hud_button, QPointF(10, 10), Qt::NoButton);
    // The one entry is from the click before; the drag that ended over the button added none.
    EXPECT_EQ(plots.size(), 1u);
    EXPECT_NE(board->orbit().yaw(), 0);
    EXPECT_FALSE(board->pointer().dragging());
    // Mouse events made from touches are left to the touch path.
    const float yaw = board->orbit().yaw();
    mouse(QEvent::MouseButtonPress, view(), at, Qt::LeftButton, Qt::MouseEventSynthesizedBySystem);
    mouse(QEvent::MouseMove, view(), at + QPointF(50, 0), Qt::LeftButton, Qt::MouseEventSynthesizedBySystem);
    EXPECT_EQ(board->orbit().yaw(), yaw);
}

TEST_F(BoardScreen, WheelGestureAndKeyRSteerTheCamera) {
    QWheelEvent up(QPointF(600, 300), view()->mapToGlobal(QPointF(600, 300)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view(), &up);
    // One wheel notch is an angle delta of 120 and divides the zoom by 1.12.
    EXPECT_NEAR(board->orbit().zoom(), 1 / 1.12f, 1e-5);
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(600, 300),
                              QPointF(600, 300), view()->mapToGlobal(QPointF(600, 300)), 0.5, QPointF(), 0);
    QApplication::sendEvent(view(), &pinch);
    // The gesture's 0.5 is a relative change, so it acts as a factor of 1 + 0.5 and divides the
    // zoom left by the wheel.
    EXPECT_NEAR(board->orbit().zoom(), 1 / 1.12f / 1.5f, 1e-5);
    QKeyEvent r(QEvent::KeyPress, Qt::Key_R, {});
    QApplication::sendEvent(view(), &r);
    EXPECT_EQ(board->orbit().zoom(), 1);
}

TEST_F(BoardScreen, TouchTapsAndPinchesAndFocusLossForgetsTouches) {
    // Static, so the touch device is registered once and reused if the test is repeated. Each
    // touchEvent() sequence below is sent when its temporary object dies at the end of the
    // statement.
    static QPointingDevice* touch = QTest::createTouchDevice();
    const BoardPlotSpot& plot = board->layout()->plots()[5];
    const QPoint at = screen_of(plot.position).toPoint();
    QTest::touchEvent(&screen, touch).press(0, at, &screen);
    QTest::touchEvent(&screen, touch).move(0, at + QPoint(3, 0), &screen);
    QTest::touchEvent(&screen, touch).release(0, at + QPoint(3, 0), &screen);
    EXPECT_EQ(plots, std::vector<int>{plot.route_index});

    QTest::touchEvent(&screen, touch).press(0, QPoint(500, 300), &screen);
    // A finger that does not move must still be listed as stationary, or the event would not carry
    // both touches. Putting the second one down leaves the zoom at 1, since it only sets the
    // starting distance.
    QTest::touchEvent(&screen, touch).stationary(0).press(1, QPoint(600, 300), &screen);
    EXPECT_EQ(board->pointer().touch_count(), 2);
    EXPECT_EQ(board->orbit().zoom(), 1);
    QTest::touchEvent(&screen, touch).move(0, QPoint(450, 300), &screen).stationary(1);
    // The fingers go from 100 to 150 px apart, a factor of 1.5, so the zoom falls to 100 / 150.
    EXPECT_NEAR(board->orbit().zoom(), 100.0f / 150.0f, 1e-4);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&screen, &deactivate);
    EXPECT_EQ(board->pointer().touch_count(), 0);
    // Still just the first tap: neither the pinch nor the lost focus selected a plot.
    EXPECT_EQ(plots.size(), 1u);
}

TEST_F(BoardScreen, FocusNeedsAPropertyCellOfTheView) {
    // Numbers that are no property cell here, a fraction and a string are refused alike. A
    // successful focus would have changed the zoom, so the 1 below shows that the camera was left
    // alone.
    for (const json& bad : {json(7), json(40), json(2.5), json("5")}) EXPECT_FALSE(board->focus_property(bad)) << bad;
    EXPECT_EQ(board->orbit().zoom(), 1);
}

}  // namespace
}  // namespace jz
