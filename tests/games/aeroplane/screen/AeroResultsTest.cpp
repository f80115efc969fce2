// The results overlay: presentations with and without the ceremony, who may press what, exports
// through the share service (with staged failures), the ceremony's line and the two layouts.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "AeroResults.h"
#include "AeroSamples.h"
#include "AeroTeams.h"
#include "FakeDevice.h"
#include "FakeSound.h"
#include "I18nService.h"
#include "Caption.h"
#include "Pressable.h"

namespace jz {
namespace {

using test::finished_view;
using test::four_seats;

// Shows results overlays as children of one window, with two kinds of time. The ceremony follows
// the hand-stepped frame clock, through frame() and run_to(); an export needs Qt's real event
// loop, which spin_until() turns. A test makes an overlay, presents it with or without the
// ceremony, and then presses its buttons or reads its state, geometry and pixels.
class AeroResultsTest : public test::FakeDevice {
protected:
    void SetUp() override {
        test::FakeDevice::SetUp();
        // The expected texts are Chinese, and the locale is process-wide, so it can't be left to
        // what ran before.
        I18n::set_locale("zh_CN");
        screen.resize(1280, 720);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }

    // The overlay belongs to the window, so a test may leave it undeleted, and several can exist
    // at once. Seat 0 is the winner, and the 7 comes back at the end of the picture's file name.
    // It is made online because a host's restart button depends on that.
    AeroResults* make(bool host = true, QSize size = {1280, 720},
                      const std::vector<test::AeroSeat>& seats = four_seats()) {
        screen.resize(size);
        auto* overlay = new AeroResults(frames, AeroVictoryCard::summarize(finished_view(seats, 0, 7)), &screen);
        overlay->setGeometry(0, 0, size.width(), size.height());
        overlay->set_host(host);
        overlay->set_online(true);
        return overlay;
    }
    // Frames of 10 ms until `seconds` have passed since the presentation.
    void run_to(AeroResults* overlay, double seconds) {
        while (overlay->elapsed() + 1e-9 < seconds) frame(10);
    }
    // The overlay's own drawing (veil, confetti, ceremony) without the card and controls over it.
    static QImage backdrop(AeroResults* overlay) {
        // Direct children are enough, since hiding a widget hides what is inside it. They are all
        // shown again afterwards, whatever their state was before.
        const QList<QWidget*> children = overlay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) child->hide();
        const QImage shot = overlay->grab().toImage();
        for (QWidget* child : children) child->show();
        return shot;
    }
    void frame(int ms) {
        time.now += ms;
        frames.frame();
    }
    // The order matters: it is also the order in which Tab walks the buttons.
    std::vector<Pressable*> buttons(AeroResults* o) {
        return {o->save_button(), o->share_button(), o->restart_button(), o->return_button(), o->close_button()};
    }
    // Turns the event loop in real time until the condition holds or the limit passes, and returns
    // whether it holds at the end. A condition that is never true makes it a plain wait.
    template <typename F>
    static bool spin_until(F done, int limit_ms = 3000) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < limit_ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // processEvents() leaves deleteLater() requests waiting when no event loop is running,
            // so they are delivered here by hand.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return done();
    }
    static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
    // Lists the PNG files really written in the fake device's pictures folder. It is empty if the
    // folder was never made.
    QStringList saved() {
        return QDir(QDir(device().pictures_folder).filePath("JorviZet")).entryList({"*.png"}, QDir::Files);
    }
    void save_on_request(AeroResults* overlay, const QString& name) {
        if (qEnvironmentVariableIsSet("JZ_SHOTS")) screen.grab().toImage().save(name);
        (void)overlay;
    }

    I18nService i18n;
    test::TestClock time;
    FrameClock frames{time};
    // Declared last so that it is destroyed first, taking its overlays with it while the frame
    // clock they were built on still exists.
    QWidget screen;
};

TEST_F(AeroResultsTest, PlainPresentationShowsEverythingAtOnce) {
    for (bool host : {true, false}) {
        AeroResults* overlay = make(host);
        overlay->present(false);
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_FALSE(overlay->ceremony());
        EXPECT_TRUE(overlay->confetti().empty());
        EXPECT_DOUBLE_EQ(overlay->reveal(), 1.0);
        for (Pressable* b : buttons(overlay)) {
            EXPECT_DOUBLE_EQ(b->opacity(), 1.0);
            // A guest has the restart button switched off; the other four work for host and guest
            // alike.
            EXPECT_EQ(b->isEnabled(), b != overlay->restart_button() || host) << b->objectName().toStdString();
        }
        EXPECT_EQ(overlay->title()->text(), "冠军抵达，旅途圆满！");
        EXPECT_EQ(overlay->message()->text(), "保存这份胜利，下一局继续好运。");
        EXPECT_EQ(overlay->save_button()->objectName(), "SaveFlightCard");
        EXPECT_EQ(overlay->close_button()->findChild<Caption*>()->text(), "查看棋盘");
        delete overlay;
    }
}

TEST_F(AeroResultsTest, CeremonyHoldsTheControlsThenRevealsThem) {
    AeroResults* overlay = make();
    overlay->present(true);
    ASSERT_EQ(overlay->confetti().size(), 100u);
    for (size_t i = 0; i < 100; ++i) {
        const AeroResults::Confetti& piece = overlay->confetti()[i];
        // The four team colours take turns, so piece 5 has colour 1. The pieces start spread over
        // one screen height above the top edge, which is why y runs from -720 to 0.
        EXPECT_EQ(piece.color, AeroTeams::COLORS[i % 4]);
        EXPECT_GE(piece.speed, 70);
        EXPECT_LE(piece.speed, 190);
        EXPECT_LE(piece.pos.y(), 0);
        EXPECT_GE(piece.pos.y(), -720);
    }
    run_to(overlay, 1.0);
    EXPECT_DOUBLE_EQ(overlay->save_button()->opacity(), 0.0);
    EXPECT_DOUBLE_EQ(overlay->card()->opacity(), 0.0);
    for (Pressable* b : buttons(overlay)) EXPECT_FALSE(b->isEnabled());
    // The card and buttons are about half shown here, yet presses stay refused until 1.5 s, when
    // they are fully shown.
    run_to(overlay, 1.31);
    EXPECT_NEAR(overlay->reveal(), 0.5, 0.04);
    // One 10 ms frame before the limit and then the limit itself, to pin the moment at which the
    // buttons wake.
    run_to(overlay, 1.49);
    EXPECT_TRUE(overlay->blocked());
    EXPECT_FALSE(overlay->save_button()->isEnabled());
    run_to(overlay, 1.5);
    EXPECT_FALSE(overlay->blocked());
    for (Pressable* b : buttons(overlay)) EXPECT_TRUE(b->isEnabled());
    EXPECT_DOUBLE_EQ(overlay->save_button()->opacity(), 1.0);

    // The trophy stands in the centre until 1.65 s, then only the veil and confetti remain there.
    run_to(overlay, 1.6);
    // The trophy's middle stands 25 pixels above the window's, at y 335. The pixel is read at 1.6
    // s and 1.7 s, either side of the trophy's end.
    const QPoint centre(640, 360 - 25);
    const QColor during = backdrop(overlay).pixelColor(centre);
    run_to(overlay, 1.7);
    const QColor after = backdrop(overlay).pixelColor(centre);
    EXPECT_GT(during.red(), after.red() + 40);

    // The confetti falls; after 6 s it is gone and the updates stop, the overlay staying.
    const QPointF before = overlay->confetti()[0].pos;
    frame(100);
    EXPECT_GT(overlay->confetti()[0].pos.y(), before.y());
    run_to(overlay, 6.01);
    EXPECT_TRUE(overlay->confetti().empty());
    EXPECT_FALSE(overlay->running());
    const double stopped = overlay->elapsed();
    // Half a second more must leave the elapsed time as it was, which shows that the overlay no
    // longer takes frames.
    frame(500);
    EXPECT_DOUBLE_EQ(overlay->elapsed(), stopped);
    EXPECT_TRUE(overlay->isVisible());
}

TEST_F(AeroResultsTest, ConfettiFadesBetween45And55Seconds) {
    AeroResults* overlay = make();
    overlay->present(true);
    // Confetti pieces are drawn over the veil: count pixels far from the veil's colour.
    auto coloured = [&] {
        const QImage shot = backdrop(overlay);
        int n = 0;
        // Reads every third pixel of every third row, a ninth of the picture, to keep the count
        // quick. The veil is dark, so a red above 120 can only be confetti.
        for (int y = 0; y < shot.height(); y += 3)
            for (int x = 0; x < shot.width(); x += 3)
                if (QColor(shot.pixel(x, y)).red() > 120) ++n;
        return n;
    };
    // Just before the fade begins at 4.5 s; the second count comes just after it ends at 5.5 s.
    run_to(overlay, 4.4);
    // Pieces that fall more than 20 px below the bottom begin again above the top, so some are near it.
    EXPECT_GT(coloured(), 0);
    run_to(overlay, 5.51);
    EXPECT_EQ(coloured(), 0);
}

// Tab walks the five buttons in their order; the focused one wears a 2-pixel gold border, and
// Space or Enter presses it.
TEST_F(AeroResultsTest, KeyboardFocusWalksTheButtonsWithAGoldBorder) {
    AeroResults* overlay = make();
    overlay->present(false);
    screen.activateWindow();
    // Keyboard focus needs an active window; without it the hasFocus() checks below would fail for
    // a reason that has nothing to do with the overlay.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    const std::vector<Pressable*> order = buttons(overlay);
    // A copy, not a pointer, because the button's current face changes once it takes the focus.
    const BoxStyle normal = *order[0]->current_face();
    order[0]->setFocus(Qt::TabFocusReason);
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(order[i]->hasFocus()) << i;
        const BoxStyle focused = *order[i]->current_face();
        EXPECT_EQ(focused.border, QMarginsF(2, 2, 2, 2));
        EXPECT_EQ(focused.radius, 13);
        if (i + 1 < order.size()) QTest::keyClick(order[i], Qt::Key_Tab);
    }
    // The focus has moved on to the close button, so the first button must have its usual face
    // again.
    EXPECT_EQ(*order[0]->current_face(), normal);

    // The border is drawn: the middle of the save button's left edge is gold, though the face
    // without focus was drawn (and kept as a picture) first.
    const QColor plain = order[0]->grab().toImage().pixelColor(1, order[0]->height() / 2);
    EXPECT_GT(plain.blue(), 90);
    order[0]->setFocus(Qt::TabFocusReason);
    const QColor edge = order[0]->grab().toImage().pixelColor(1, order[0]->height() / 2);
    EXPECT_GT(edge.red(), 180);
    EXPECT_LT(edge.blue(), 90);

    QSignalSpy restart(overlay, &AeroResults::restart_requested);
    QSignalSpy back(overlay, &AeroResults::return_requested);
    // The key goes straight to the named button, so the focus stays on the save button, as the
    // last line of the test needs.
    QTest::keyClick(overlay->restart_button(), Qt::Key_Space);
    QTest::keyClick(overlay->return_button(), Qt::Key_Return);
    EXPECT_EQ(restart.count(), 1);
    EXPECT_EQ(back.count(), 1);
    // A click leaves the keyboard focus where it was.
    tap(overlay->restart_button());
    EXPECT_EQ(restart.count(), 2);
    EXPECT_TRUE(order[0]->hasFocus());
}

TEST_F(AeroResultsTest, RestartOnlyForAnOnlineHostWithNothingPending) {
    // Being online isn't enough for a guest. The host's overlay below then loses its restart
    // button for each of the other two reasons in turn, offline and awaiting the host.
    AeroResults* guest = make(false);
    guest->present(false);
    guest->set_online(true);
    frame(16);
    EXPECT_FALSE(guest->restart_button()->isEnabled());

    AeroResults* overlay = make(true);
    overlay->present(false);
    EXPECT_TRUE(overlay->restart_button()->isEnabled());
    overlay->set_online(false);
    frame(16);
    EXPECT_FALSE(overlay->restart_button()->isEnabled());
    overlay->set_online(true);
    frame(16);
    EXPECT_TRUE(overlay->restart_button()->isEnabled());
    overlay->set_awaiting_host(true);
    frame(16);
    EXPECT_FALSE(overlay->restart_button()->isEnabled());
    overlay->set_awaiting_host(false);
    // Read without a frame in between, so the button has to come back at once when the wait is
    // over.
    EXPECT_TRUE(overlay->restart_button()->isEnabled());

    QSignalSpy restart(overlay, &AeroResults::restart_requested);
    QSignalSpy back(overlay, &AeroResults::return_requested);
    QSignalSpy closed(overlay, &AeroResults::closed);
    tap(overlay->restart_button());
    tap(overlay->return_button());
    tap(overlay->return_button());
    EXPECT_EQ(restart.count(), 1);
    // Return isn't used up by the first press: two taps ask twice.
    EXPECT_EQ(back.count(), 2);
    bool hidden_first = false;
    // The slot runs inside the signal, so it sees whether the overlay is already hidden when it
    // reports being closed.
    QObject::connect(overlay, &AeroResults::closed, [&] { hidden_first = !overlay->isVisible(); });
    tap(overlay->close_button());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(hidden_first);
    // Closing only hides the overlay; the same one can be presented again.
    overlay->present(false);
    EXPECT_TRUE(overlay->isVisible());
}

TEST_F(AeroResultsTest, SaveRendersOnceAndWritesTheSameFile) {
    AeroResults* overlay = make();
    int renders = 0;
    // Counts the calls and passes them on to the real renderer, so the picture and the file are
    // real ones.
    overlay->set_render([&](const AeroVictorySummary& s, QWidget* host, AeroVictoryCard::Done done) {
        ++renders;
        AeroVictoryCard::render(s, host, std::move(done));
    });
    overlay->present(false);
    tap(overlay->save_button());
    // The export has begun when the tap returns but can't finish until the event loop turns, so
    // the state in between can be checked without a race.
    EXPECT_TRUE(overlay->exporting());
    EXPECT_EQ(overlay->message()->text(), "正在生成战绩卡…");
    for (Pressable* b : buttons(overlay)) EXPECT_FALSE(b->isEnabled());
    overlay->save_button()->click();  // ignored while running (the button is off anyway)
    ASSERT_TRUE(spin_until([&] { return !overlay->exporting(); }));
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(overlay->message()->text(), "已保存到 图片/JorviZet");
    for (Pressable* b : buttons(overlay)) EXPECT_TRUE(b->isEnabled());
    const QString name = overlay->file_name();
    EXPECT_TRUE(QRegularExpression("^jorvizet_flight_\\d+_7\\.png$").match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(saved(), QStringList{name});
    EXPECT_EQ(overlay->cached_image().size(), QSize(900, 1260));

    // The second save uses the kept picture: the render count stays at 1. The file name is the
    // same too, so the folder still holds one file, though the file is shown to the user again.
    tap(overlay->save_button());
    ASSERT_TRUE(spin_until([&] { return !overlay->exporting(); }));
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(saved(), QStringList{name});
    EXPECT_EQ(opener->shown.size(), 2);
}

TEST_F(AeroResultsTest, ShareOnADesktopSavesAndSaysSo) {
    AeroResults* overlay = make(false);
    overlay->present(false);
    tap(overlay->share_button());
    ASSERT_TRUE(spin_until([&] { return !overlay->exporting(); }));
    EXPECT_EQ(overlay->message()->text(), "图片已保存，可从文件夹拖到微信等应用分享。");

    // A service that cannot write anywhere reports its own failure.
    device().pictures_folder.clear();
    // With no pictures folder and a data folder under /proc, where no folder can be created, the
    // service has nowhere to write. Its message is shorter than the one for a failed render, which
    // asks the player to try again.
    device().data_folder = "/proc/no-such-folder";
    tap(overlay->share_button());
    ASSERT_TRUE(spin_until([&] { return !overlay->exporting(); }));
    EXPECT_EQ(overlay->message()->text(), "图片生成失败");
    EXPECT_TRUE(overlay->save_button()->isEnabled());
    EXPECT_FALSE(overlay->restart_button()->isEnabled());
}

TEST_F(AeroResultsTest, RenderFailureAndAnOverlayGoneDuringTheExport) {
    AeroResults* overlay = make();
    int renders = 0;
    overlay->set_render([&](const AeroVictorySummary&, QWidget*, AeroVictoryCard::Done done) {
        ++renders;
        // An empty image means that the render failed. It is reported before the tap returns, so
        // the checks below need no spin_until().
        done(QImage());
    });
    overlay->present(false);
    tap(overlay->save_button());
    EXPECT_FALSE(overlay->exporting());
    EXPECT_EQ(overlay->message()->text(), "图片生成失败，请重试");
    EXPECT_TRUE(overlay->share_button()->isEnabled());
    // A failed render isn't kept, so the next export renders again and the count becomes 2.
    tap(overlay->share_button());
    EXPECT_EQ(renders, 2);
    EXPECT_TRUE(saved().isEmpty());

    AeroResults* doomed = make();
    doomed->present(false);
    tap(doomed->save_button());
    ASSERT_TRUE(doomed->exporting());
    // The render is still under way. The 150 ms after this give a late result the chance to
    // arrive, and it must neither reach the deleted overlay nor write a file.
    delete doomed;
    spin_until([] { return false; }, 150);
    EXPECT_TRUE(saved().isEmpty());
}

TEST_F(AeroResultsTest, CeremonyLineIsCutAndFitted) {
    std::vector<test::AeroSeat> seats = four_seats();
    // Twenty letters are cut to sixteen, A to P, before the words for the win are added. At this
    // width the line fits at its full 42 pixels.
    seats[0].name = "ABCDEFGHIJKLMNOPQRST";
    AeroResults* overlay = make(true, {1280, 720}, seats);
    EXPECT_EQ(overlay->ceremony_line().text, "ABCDEFGHIJKLMNOP 获胜！");
    EXPECT_EQ(overlay->ceremony_line().font.pixelSize(), 42);

    seats[0].name = "云云云云云云云云云云云云云云云云云云云云";
    AeroResults* narrow = make(true, {320, 640}, seats);
    // Sixteen wide characters don't fit 320 pixels at the usual size, so the font shrinks, though
    // not below 14, until the line leaves 24 pixels free.
    const AeroTextFit line = narrow->ceremony_line();
    EXPECT_TRUE(line.text.startsWith(QString(15, QChar(u'云'))));
    EXPECT_LT(line.font.pixelSize(), 24);
    EXPECT_GE(line.font.pixelSize(), 14);
    EXPECT_LE(line.width(), 320 - 24);
}

TEST_F(AeroResultsTest, LandscapeAndPortraitLayouts) {
    AeroResults* wide = make(true, {1280, 720});
    wide->present(false);
    EXPECT_TRUE(wide->is_landscape());
    const QRectF card = wide->card_rect();
    // The card takes the height less 14 above and below, 720 - 28 = 692, and keeps the saved
    // picture's proportion of 900 to 1260, so its width is 692 * 900 / 1260 = 494.3.
    EXPECT_DOUBLE_EQ(card.height(), 692);
    EXPECT_NEAR(card.width(), 494.3, 0.1);
    EXPECT_NEAR(card.top(), 14, 0.01);
    const QRect save = wide->save_button()->geometry();
    EXPECT_EQ(save.width(), 310);
    EXPECT_NEAR(save.left() - card.right(), 36, 1);
    // Card, gap and buttons are centred as one block: 494.3 + 36 + 310 = 840.3, which leaves about
    // 220 on either side. QRect::right() is the last column inside, so 1 is added.
    EXPECT_NEAR(card.left() - 0, 1280 - (save.right() + 1), 1.5);  // centred together
    EXPECT_EQ(wide->title()->geometry().top(), (720 - 282) / 2);
    EXPECT_EQ(wide->close_button()->geometry().height(), 36);
    save_on_request(wide, "aero_results_landscape.png");
    delete wide;

    AeroResults* tall = make(true, {720, 1280});
    tall->present(true);
    EXPECT_FALSE(tall->is_landscape());
    const QRectF c = tall->card_rect();
    // Here the width decides: 720 - 28 = 692, and 692 * 1260 / 900 = 968.8. The controls hang from
    // the card's rounded lower edge, at 1044, so save begins at 1058 and the message at 1196.
    EXPECT_NEAR(c.height(), 968.8, 0.1);
    EXPECT_NEAR(c.top(), 75.6, 0.1);
    EXPECT_NEAR(c.center().x(), 360, 0.01);
    EXPECT_NEAR(tall->title()->geometry().top(), c.top() - 44, 1);
    const int bottom = int(std::lround(c.bottom()));
    EXPECT_EQ(tall->save_button()->geometry().top(), bottom + 14);
    EXPECT_EQ(tall->restart_button()->geometry().top(), bottom + 66);
    EXPECT_EQ(tall->close_button()->geometry().top(), bottom + 114);
    EXPECT_EQ(tall->message()->geometry().top(), bottom + 152);
    // Two columns share the width: 14 + 342 + 8 + 342 + 14 = 720, so the right one begins at 364.
    EXPECT_EQ(tall->share_button()->geometry().left(), 14 + (720 - 36) / 2 + 8);
    run_to(tall, 0.6);
    save_on_request(tall, "aero_results_portrait_ceremony.png");
    run_to(tall, 2.0);
    save_on_request(tall, "aero_results_portrait.png");
    tall->resize(1280, 720);
    screen.resize(1280, 720);
    // The second presentation gives run_to() a new start. With 2.0 s already elapsed it would
    // return without stepping a frame.
    tall->present(true);
    run_to(tall, 0.6);
    save_on_request(tall, "aero_results_landscape_ceremony.png");
}

TEST_F(AeroResultsTest, LabelsFollowTheLanguageWhileStatusTextsStayAsWritten) {
    AeroResults* overlay = make(true, {1280, 720});
    overlay->present(false);
    // Changed while the overlay is open, so its labels have to be translated again in place.
    I18n::set_locale("en");
    EXPECT_EQ(overlay->title()->text(), "The champion has landed. What a flight!");
    EXPECT_EQ(overlay->save_button()->findChild<Caption*>()->text(), "Save Picture");
    save_on_request(overlay, "aero_results_landscape_en.png");
    overlay->resize(720, 1280);
    screen.resize(720, 1280);
    save_on_request(overlay, "aero_results_portrait_en.png");
    tap(overlay->share_button());
    ASSERT_TRUE(spin_until([&] { return !overlay->exporting(); }));
    // The status text is Chinese even with English labels, as it isn't translated.
    EXPECT_EQ(overlay->message()->text(), "图片已保存，可从文件夹拖到微信等应用分享。");
    I18n::set_locale("zh_CN");
}

}  // namespace
}  // namespace jz
