/*
 * Drives the scanner with a hand-set clock, pumped frames and fake cameras, and reads the outcome
 * from the recorded status and detection signals. Pumping does not move the scanner's time, so a
 * test sets the time first and then pumps, either until the effect shows or long enough to show
 * that none comes. Where the moment a decode ends matters, a gate takes the decoder's place. The
 * last two tests go without the fixture: one checks colour conversion, the other the scanner on
 * the real camera service.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "FrameClock.h"
#include "ManualClock.h"
#include "FakeCamera.h"
#include "QrCameraPreview.h"
#include "QrMultimediaCameras.h"
#include "QrScanner.h"
#include "QrCode.h"
#include "FramePump.h"

namespace jz {
namespace {

using qrtest::FakeCameras;
using qrtest::FakeFeed;
using Position = QrCameraFeed::Position;

const std::string JOIN_LINK = "jorvizet://join?room=K7QX&host=192.168.1.8:8787";

// A decode that holds each frame until the test opens it, and counts the frames it was given.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    // Open at first, so a test that only counts calls need not release anything.
    bool open = true;
    // Left empty, it stands for a frame without a code, which gives no detection.
    std::string answer;
    std::atomic<int> calls{0};
    std::atomic<int> returned{0};

    void close() {
        std::lock_guard lock(mutex);
        open = false;
    }
    void release() {
        {
            // The flag changes under the mutex, so a decode that has just found the gate closed
            // cannot miss the wake-up before it sleeps.
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
    static QrDecodeTask::Decode decode(const std::shared_ptr<Gate>& gate) {
        // The copied shared_ptr keeps the gate alive for a decode that outlasts the scanner.
        return [gate](const QrImage&) {
            // Raised before the wait, so calls == 1 with returned == 0 means that a decode has
            // begun and not yet finished.
            ++gate->calls;
            std::unique_lock lock(gate->mutex);
            gate->opened.wait(lock, [&] { return gate->open; });
            std::string text = gate->answer;
            ++gate->returned;
            return text;
        };
    }
};

QImage blank_frame(int w = 64, int h = 48) {
    QImage image(w, h, QImage::Format_RGBA8888);
    image.fill(Qt::white);
    return image;
}

// The join link's symbol, 5 pixels a module, on a light frame.
QImage join_link_frame() {
    const QrMatrix m = QrCode::encode(JOIN_LINK);
    // Four light modules on each side form the quiet zone: with 25 modules the frame would be (25
    // + 8) * 5 = 165 pixels wide, and the first module would start at pixel 20.
    QImage image((m.side() + 8) * 5, (m.side() + 8) * 5, QImage::Format_RGB32);
    image.fill(QColor(250, 248, 240));
    QPainter p(&image);
    for (int r = 0; r < m.side(); ++r)
        for (int c = 0; c < m.side(); ++c)
            if (m.at(r, c)) p.fillRect((c + 4) * 5, (r + 4) * 5, 5, 5, QColor(30, 30, 50));
    return image;
}

class Scanner : public ::testing::Test {
protected:
    // Without a decode the scanner reads frames by itself, which the tests that play the join
    // link's symbol rely on. The signals are connected before any start, so the first status is
    // recorded too. The preview test computes with the 300 x 400 size.
    void make(QrDecodeTask::Decode decode = {}) {
        scanner = std::make_unique<QrScanner>(frames, &cameras, std::move(decode));
        scanner->resize(300, 400);
        QObject::connect(scanner.get(), &QrScanner::status_changed, [this](const QString& s) { statuses << s; });
        QObject::connect(scanner.get(), &QrScanner::detected, [this](const QString& s) { detections << s; });
        scanner->show();
    }
    // The scanner goes first, while the gate may still hold a decode. A gate left closed would
    // hold it for ever, so it is opened before the wait for every counted call to return.
    void TearDown() override {
        scanner.reset();
        if (gate) {
            gate->release();
            pump.until([&] { return gate->returned == gate->calls; });
        }
    }
    bool wait_for(const std::function<bool()>& done) { return pump.until(done, 2000); }
    void run_for(int ms) { pump.for_ms(ms); }
    // Takes an absolute time: at 1200, set_time(3300) advances the clock by 2100.
    void set_time(int64_t ms) { clock.advance(ms - clock.now_ms()); }
    QString last_status() const { return statuses.isEmpty() ? QString() : statuses.last(); }
    static QString text(const char* source) { return QString::fromUtf8(source); }

    // The clock, frames and cameras are declared before the scanner that is built on them, so they
    // are destroyed after it.
    ManualClock clock{0};
    FrameClock frames{clock};
    test::FramePump pump{frames};
    FakeCameras cameras;
    std::unique_ptr<QrScanner> scanner;
    std::shared_ptr<Gate> gate;
    QStringList statuses;
    QStringList detections;
};

TEST_F(Scanner, PrefersTheBackCameraElseTheFirst) {
    // The front camera is added first, so opening the back one shows that position outranks list
    // order.
    FakeFeed* front = cameras.add(Position::Front);
    FakeFeed* back = cameras.add(Position::Back);
    front->play(blank_frame());
    back->play(blank_frame());
    make();
    scanner->start();
    EXPECT_TRUE(scanner->active());
    EXPECT_EQ(back->activations, 1);
    EXPECT_EQ(front->activations, 0);
    EXPECT_TRUE(cameras.monitoring);
    // The feed already has a picture, so start reaches scanning without a pumped frame and the
    // opening text never appears.
    EXPECT_EQ(statuses, QStringList{text(QrScanner::SCANNING_TEXT)});

    scanner->start();  // already scanning
    EXPECT_EQ(back->activations, 1);
    EXPECT_EQ(statuses.size(), 1);

    scanner->stop();
    EXPECT_FALSE(scanner->active());
    EXPECT_FALSE(back->active);
    cameras.list.removeAll(back);
    scanner->start();
    EXPECT_EQ(front->activations, 1);
    EXPECT_TRUE(front->active);
}

TEST_F(Scanner, ARefusedPermissionOpensNoCamera) {
    FakeFeed* feed = cameras.add(Position::Back);
    cameras.granted = QrCameraService::Permission::Undetermined;
    make();
    scanner->start();
    EXPECT_EQ(cameras.requests, 1);
    EXPECT_EQ(last_status(), text(QrScanner::ASK_PERMISSION_TEXT));
    // Leaves the permission Denied, so the second start below also shows that a denial does not
    // rule out a new request.
    cameras.answer(false);
    EXPECT_EQ(last_status(), text(QrScanner::NO_PERMISSION_TEXT));
    EXPECT_EQ(feed->activations, 0);
    EXPECT_FALSE(scanner->active());

    feed->play(blank_frame());
    scanner->start();  // asked again; this time granted
    EXPECT_EQ(cameras.requests, 2);
    cameras.answer(true);
    EXPECT_TRUE(scanner->active());
    EXPECT_EQ(last_status(), text(QrScanner::SCANNING_TEXT));
}

TEST_F(Scanner, StopWhileWaitingKeepsTheCameraOff) {
    cameras.granted = QrCameraService::Permission::Undetermined;
    make();
    scanner->start();
    scanner->stop();
    FakeFeed* feed = cameras.add(Position::Back);
    // A late grant must not revive the stopped start. It also leaves the permission Granted, so
    // the next start goes straight to waiting for a feed.
    cameras.answer(true);
    EXPECT_EQ(feed->activations, 0);

    cameras.list.clear();
    scanner->start();
    EXPECT_EQ(last_status(), text(QrScanner::OPENING_TEXT));
    scanner->stop();
    cameras.add(Position::Back)->play(blank_frame());
    run_for(60);
    EXPECT_EQ(static_cast<FakeFeed*>(cameras.list.first())->activations, 0);
    EXPECT_FALSE(scanner->active());
}

TEST_F(Scanner, NoFeedWithinTwoAndAHalfSecondsReportsNoCamera) {
    make();
    scanner->start();
    EXPECT_EQ(statuses, QStringList{text(QrScanner::OPENING_TEXT)});
    // One millisecond short of the limit, pumping must change nothing.
    set_time(2499);
    run_for(60);
    EXPECT_EQ(statuses.size(), 1);
    set_time(2500);
    ASSERT_TRUE(wait_for([&] { return statuses.size() == 2; }));
    EXPECT_EQ(last_status(), text(QrScanner::NO_FEED_TEXT));
    EXPECT_FALSE(scanner->active());
}

TEST_F(Scanner, AFeedThatAppearsWhileWaitingIsUsed) {
    make();
    scanner->start();
    set_time(1200);
    FakeFeed* feed = cameras.add(Position::Front);
    feed->type = QrCameraFeed::DataType::None;  // no picture yet
    ASSERT_TRUE(wait_for([&] { return feed->activations == 1; }));
    // Ten frames stay below PICTURE_WAIT_FRAMES, so it is play, and not the end of that wait, that
    // makes the scanner active.
    for (int i = 0; i < 10; ++i) pump.step();
    EXPECT_FALSE(scanner->active());
    feed->play(blank_frame());
    ASSERT_TRUE(wait_for([&] { return scanner->active(); }));
    EXPECT_EQ(last_status(), text(QrScanner::SCANNING_TEXT));
}

TEST_F(Scanner, AFeedWithoutAPictureIsGivenAtMost150Frames) {
    FakeFeed* feed = cameras.add(Position::Back);
    feed->type = QrCameraFeed::DataType::None;
    make();
    scanner->start();
    EXPECT_EQ(feed->activations, 1);
    // The clock stands still here, so this wait is counted in frames and not in time: after 149
    // the scanner still waits, and the 150th lets it go on without a picture.
    for (int i = 0; i < QrScanner::PICTURE_WAIT_FRAMES - 1; ++i) pump.step();
    EXPECT_FALSE(scanner->active());
    pump.step();
    EXPECT_TRUE(scanner->active());
    EXPECT_EQ(last_status(), text(QrScanner::SCANNING_TEXT));
    set_time(3300);  // and still nothing to show
    ASSERT_TRUE(wait_for([&] { return !scanner->active(); }));
    EXPECT_EQ(last_status(), text(QrScanner::NO_CAMERA_TEXT));
}

TEST_F(Scanner, ACameraThatCannotBeActivatedOrSendsNoFrameEndsTheStart) {
    FakeFeed* feed = cameras.add(Position::Back);
    feed->activates = false;
    make();
    scanner->start();
    EXPECT_EQ(last_status(), text(QrScanner::NO_CAMERA_TEXT));
    EXPECT_FALSE(scanner->active());

    feed->activates = true;
    feed->play(blank_frame(8, 8));  // too narrow to be a frame
    gate = std::make_shared<Gate>();
    // The decode is handed over at construction, so a new scanner is needed. The old one is freed
    // first; otherwise make would build the second while the first still used the same cameras.
    scanner.reset();
    make(Gate::decode(gate));
    scanner->start();
    EXPECT_TRUE(scanner->active());
    // Frames are looked at every 300 ms: the one at 3000 ms is not yet late, the next one is.
    set_time(3000);
    run_for(60);
    EXPECT_TRUE(scanner->active());
    set_time(3299);
    run_for(60);
    EXPECT_TRUE(scanner->active());
    set_time(3300);
    ASSERT_TRUE(wait_for([&] { return !scanner->active(); }));
    EXPECT_EQ(last_status(), text(QrScanner::NO_CAMERA_TEXT));
    EXPECT_FALSE(feed->active);
    // The 8 x 8 picture was enough to start scanning, but it never reached the decode.
    EXPECT_EQ(gate->calls, 0);
}

TEST_F(Scanner, TakesAFrameAtMostEvery300MsAndNeverWhileADecodeRuns) {
    FakeFeed* feed = cameras.add(Position::Back);
    feed->play(blank_frame());
    gate = std::make_shared<Gate>();
    gate->close();
    make(Gate::decode(gate));
    scanner->start();
    run_for(50);
    set_time(299);
    run_for(50);
    EXPECT_EQ(gate->calls, 0);
    set_time(300);
    ASSERT_TRUE(wait_for([&] { return gate->calls == 1; }));
    set_time(5000);  // long past the interval, but the first decode still runs
    run_for(100);
    EXPECT_EQ(gate->calls, 1);
    gate->release();
    // The time is still 5000: one overdue frame is taken once the first decode is done, the missed
    // ones are not made up, and the next is due at 5000 + 300.
    ASSERT_TRUE(wait_for([&] { return gate->calls == 2; }));
    run_for(60);
    EXPECT_EQ(gate->calls, 2);
    set_time(5299);
    run_for(60);
    EXPECT_EQ(gate->calls, 2);
    set_time(5300);
    ASSERT_TRUE(wait_for([&] { return gate->calls == 3; }));
    EXPECT_TRUE(detections.isEmpty());
}

TEST_F(Scanner, ReadsTheCodeOnceUntilResume) {
    FakeFeed* feed = cameras.add(Position::Back);
    feed->play(join_link_frame());
    make();
    scanner->start();
    set_time(300);
    ASSERT_TRUE(wait_for([&] { return detections.size() == 1; }));
    EXPECT_EQ(detections.first().toStdString(), JOIN_LINK);
    // At 600, 900, 1200 and 1500 a frame would be due, with the same code still in view.
    for (int i = 2; i < 6; ++i) {
        set_time(300 * i);
        run_for(30);
    }
    EXPECT_EQ(detections.size(), 1);
    // The same text is reported again afterwards, so a repeat is held back until resume and not
    // for being equal to the last one.
    scanner->resume();
    clock.advance(300);
    ASSERT_TRUE(wait_for([&] { return detections.size() == 2; }));
    EXPECT_EQ(detections.last().toStdString(), JOIN_LINK);
}

TEST_F(Scanner, AReceiverMayFreeTheScannerOnDetection) {
    FakeFeed* feed = cameras.add(Position::Back);
    feed->play(join_link_frame());
    make();
    // release() empties the unique_ptr before the delete, so TearDown does not free the scanner
    // twice. This slot runs after the recording one from make, since slots run in the order they
    // were connected, so the detection is already stored.
    QObject::connect(scanner.get(), &QrScanner::detected, [this] { delete scanner.release(); });
    scanner->start();
    set_time(300);
    ASSERT_TRUE(wait_for([&] { return detections.size() == 1; }));
    run_for(30);
    EXPECT_EQ(frames.node_count(), 0u);
    EXPECT_FALSE(feed->active);
}

TEST_F(Scanner, LuminanceFramesReadAndSwitchThePreviewToYCbCr) {
    FakeFeed* feed = cameras.add(Position::Back);
    const QImage luma = join_link_frame().convertToFormat(QImage::Format_Grayscale8);
    // Chroma has half the width and height, with two bytes a pixel; 0x8080 sets both to 128, so
    // their order does not matter.
    QImage cbcr(luma.width() / 2, luma.height() / 2, QImage::Format_Grayscale16);
    cbcr.fill(0x8080);
    feed->play(luma, QrCameraFeed::DataType::YCbCr, cbcr);
    make();
    scanner->start();
    // The preview has switched by the end of start, before the first frame is due at 300 ms.
    EXPECT_TRUE(scanner->preview()->ycbcr());
    set_time(300);
    ASSERT_TRUE(wait_for([&] { return detections.size() == 1; }));
    EXPECT_EQ(detections.first().toStdString(), JOIN_LINK);
    EXPECT_TRUE(scanner->preview()->isVisible());
    const QImage shown = scanner->preview()->grab().toImage();
    const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_NEAR(centre.red(), centre.green(), 2);  // neutral chroma gives grey
    EXPECT_NEAR(centre.blue(), centre.green(), 2);
}

TEST_F(Scanner, AResultAfterStopIsDropped) {
    FakeFeed* feed = cameras.add(Position::Back);
    feed->play(blank_frame());
    gate = std::make_shared<Gate>();
    gate->close();
    gate->answer = JOIN_LINK;
    make(Gate::decode(gate));
    scanner->start();
    set_time(300);
    ASSERT_TRUE(wait_for([&] { return gate->calls == 1; }));
    scanner->stop();
    // Being active again must not let the old text through: it belongs to the ended session. The
    // clock stays at 300 until that text is back, so no frame of the new session is due and a
    // detection could only come from the old one.
    scanner->start();  // scanning again before the old frame's text arrives
    gate->release();
    ASSERT_TRUE(wait_for([&] { return gate->returned == 1; }));
    run_for(60);
    EXPECT_TRUE(detections.isEmpty());
    set_time(600);
    ASSERT_TRUE(wait_for([&] { return detections.size() == 1; }));  // a frame of the new session
}

TEST_F(Scanner, DeletingTheScannerWhileADecodeRunsTouchesNothing) {
    FakeFeed* feed = cameras.add(Position::Back);
    feed->play(blank_frame(640, 480));
    gate = std::make_shared<Gate>();
    gate->close();
    gate->answer = JOIN_LINK;
    make(Gate::decode(gate));
    scanner->start();
    set_time(300);
    ASSERT_TRUE(wait_for([&] { return gate->calls == 1; }));
    // The gate is still closed, so a destructor that waited for the running decode would hang
    // here.
    scanner.reset();
    EXPECT_FALSE(feed->active);
    gate->release();
    ASSERT_TRUE(wait_for([&] { return gate->returned == 1; }));
    run_for(30);
    EXPECT_TRUE(detections.isEmpty());
}

TEST_F(Scanner, LeavingTheScreenStopsAndClosesTheCamera) {
    FakeFeed* feed = cameras.add(Position::Back);
    feed->play(blank_frame());
    make();
    scanner->start();
    ASSERT_TRUE(feed->active);
    // Hiding alone must do the work of stop, which is not called here.
    scanner->hide();
    EXPECT_FALSE(scanner->active());
    EXPECT_FALSE(feed->active);
    EXPECT_FALSE(scanner->preview()->isVisible());
}

TEST_F(Scanner, PreviewCoversTheAreaAndFollowsTheOrientation) {
    FakeFeed* feed = cameras.add(Position::Back);
    QImage frame = blank_frame(1280, 720);
    feed->play(frame);
    make();
    scanner->start();
    EXPECT_FALSE(scanner->preview()->isVisible());  // until the first frame
    set_time(300);
    ASSERT_TRUE(wait_for([&] { return scanner->preview()->isVisible(); }));
    // 300 x 400 covered by 16:9: scale 400 / 720.
    EXPECT_EQ(scanner->preview()->geometry(), QRect((300 - 711) / 2, 0, 711, 400));

    // The turned frame counts as 720 x 1280, so the width now sets the scale: 300 / 720 gives a
    // height of 533, and the top lies at (400 - 533) / 2 = -66. Waiting for width 300 tells this
    // layout from the earlier 711.
    feed->turn = QTransform().rotate(90);
    set_time(600);
    ASSERT_TRUE(wait_for([&] { return scanner->preview()->geometry().width() == 300; }));
    EXPECT_EQ(scanner->preview()->geometry(), QRect(0, (400 - 533) / 2, 300, 533));
    // A turn by 90 degrees has m12 = 1, so its inverse has -1.
    EXPECT_NEAR(scanner->preview()->inverse_orientation().m12(), -1, 1e-9);

    // An all-zero matrix has no inverse, so the preview must return to the upright 711 x 400
    // layout.
    feed->turn = QTransform(0, 0, 0, 0, 0, 0);  // degenerate: taken as upright
    set_time(900);
    ASSERT_TRUE(wait_for([&] { return scanner->preview()->geometry().height() == 400; }));
    EXPECT_TRUE(scanner->preview()->inverse_orientation().isIdentity());
}

TEST(QrCameraPreview, ConvertsLuminanceAndChromaWithFullRangeBt601) {
    QImage luma(2, 1, QImage::Format_Grayscale8);
    luma.scanLine(0)[0] = 128;
    luma.scanLine(0)[1] = 76;
    QImage chroma(2, 1, QImage::Format_Grayscale16);
    // Written byte by byte, Cb and then Cr for each pixel, so the layout does not depend on the
    // machine's byte order.
    uchar* c = chroma.scanLine(0);
    c[0] = 128, c[1] = 128;  // neutral but for 128 / 255 - 0.5
    c[2] = 85, c[3] = 255;   // towards red
    const QImage rgb = QrCameraPreview::from_ycbcr(luma, chroma);
    // 128 lies 0.5 above the middle of 0 to 255: red is 128 + 1.402 * 0.5 = 128.7, green 128 -
    // (0.344 + 0.714) * 0.5 = 127.5, just below the half, and blue 128 + 1.772 * 0.5 = 128.9.
    EXPECT_EQ(rgb.pixelColor(0, 0), QColor(129, 127, 129));
    // Cb is 42.5 below the middle and Cr 127.5 above it: red is 76 + 1.402 * 127.5 = 254.8, while
    // green and blue come out near 0.
    const QColor red = rgb.pixelColor(1, 0);
    EXPECT_EQ(red.red(), 255);
    EXPECT_LE(red.green(), 2);
    EXPECT_LE(red.blue(), 3);
}

TEST(QrMultimediaCameras, WithoutACameraTheScannerReportsNoFeed) {
    ManualClock clock(0);
    FrameClock frames(clock);
    test::FramePump pump(frames);
    QrMultimediaCameras cameras;
    QrScanner scanner(frames, &cameras);
    QStringList statuses;
    QObject::connect(&scanner, &QrScanner::status_changed, [&](const QString& s) { statuses << s; });
    scanner.show();
    scanner.start();
    // The outcome depends on the machine, so with a camera present the rest is skipped and not
    // failed.
    if (!cameras.feeds().isEmpty()) GTEST_SKIP() << "this machine has a camera";
    EXPECT_EQ(statuses, QStringList{QString::fromUtf8(QrScanner::OPENING_TEXT)});
    clock.advance(2500);
    ASSERT_TRUE(pump.until([&] { return statuses.size() == 2; }, 2000));
    EXPECT_EQ(statuses.last(), QString::fromUtf8(QrScanner::NO_FEED_TEXT));
}

}  // namespace
}  // namespace jz
