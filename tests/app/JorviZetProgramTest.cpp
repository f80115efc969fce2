// Runs the real program with demonstrations that save a screenshot and quit. Its
// per-user data goes into a fresh folder; the suite's loopback-only namespace keeps the room's
// sockets on this machine.
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the program with its per-user folders under `home`; it must quit cleanly within `wait_ms`.
void run_program(const QTemporaryDir& home, const QStringList& args, int wait_ms) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(JORVIZET_PROGRAM, args);
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForFinished(wait_ms)) << "the program did not quit after its screenshot";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST(JorviZetProgram, HostDemonstrationSavesAScreenshotAndQuits) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString shot = home.filePath("host.png");
    run_program(home, {"--page=host", "--shot=" + shot}, 30000);

    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << "no screenshot at " << shot.toStdString();
    EXPECT_GE(picture.width(), 100);
    EXPECT_GE(picture.height(), 100);
    // Not blank: more than a handful of colours.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4) colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 8);
}

// The developer argument opens the aeroplane practice screen at the window's first size.
TEST(JorviZetProgram, AeroplanePracticeArgumentShowsThePracticeScreen) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString shot = home.filePath("aero.png");
    run_program(home, {"--aero-test", "--shot=" + shot}, 30000);
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << "no screenshot at " << shot.toStdString();
    EXPECT_EQ(picture.size(), QSize(480, 800));
    // The sky's light blue fills the top left corner; the board's cream fills the middle.
    const QColor sky = picture.pixelColor(200, 120);
    EXPECT_GT(sky.blue(), sky.red());
    const QColor board = picture.pixelColor(240, 360);
    EXPECT_GT(board.red(), 200);
}

// The AI plays the local seat of a mahjong demonstration through a hand; the host then ends the
// match, and the window is back on the portrait lobby with the hand in the history.
TEST(JorviZetProgram, AutoplayedMahjongReturnsToTheLobbyAndKeepsTheHand) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString shot = home.filePath("lobby.png");
    run_program(home,
                {"--page=mahjong", "--fast", "--autoplay", "--return_after_over", "--shot=" + shot, "--quit_after=30"},
                60000);
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.height(), picture.width()) << "still on the landscape table";
    QFile file(home.filePath("data/JorviZet/mahjong_history.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no hand in the history";
    const QJsonArray sessions = QJsonDocument::fromJson(file.readAll()).array();
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_GE(sessions[0].toObject()["rounds"].toArray().size(), 1);
}

// A bad seat count stops the demo before anything is hosted.
TEST(JorviZetProgram, IslandDemoRefusesASeatCountOutsideTwoToSix) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(JORVIZET_PROGRAM, {"--island-demo", "--island-players=7"});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 1);
    // Qt may add its own warnings.
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError()).split('\n').contains("--island-players must be 2..6"));
    EXPECT_FALSE(QFile::exists(home.filePath("data/JorviZet/session.json")));
}

}  // namespace
