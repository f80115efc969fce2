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

// Runs the island demo with `args` as the program's whole command line, its data root a link to the
// source tree inside `home` (so its pictures land in `home`); answers the exit code.
int run_island(const QTemporaryDir& home, const QStringList& args, QStringList* out, QStringList* err) {
    QFile::link(qEnvironmentVariable("JZ_SOURCE_DIR"), home.filePath("data"));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("xdg"));
    env.insert("JZ_DATA_DIR", home.filePath("data"));
    env.insert("TMPDIR", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(JORVIZET_PROGRAM, args);
    EXPECT_TRUE(program.waitForFinished(60000)) << "the program did not quit";
    // Qt may add its own warnings on either channel.
    *out = QString::fromUtf8(program.readAllStandardOutput()).split('\n');
    *err = QString::fromUtf8(program.readAllStandardError()).split('\n');
    return program.exitCode();
}

// A bad seat count stops the demo before anything is hosted.
TEST(JorviZetProgram, IslandDemoRefusesASeatCountOutsideTwoToSix) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QStringList out, err;
    EXPECT_EQ(run_island(home, {"--island-demo", "--island-players=7"}, &out, &err), 1);
    EXPECT_TRUE(err.contains("--island-players must be 2..6"));
    EXPECT_FALSE(QFile::exists(home.filePath("xdg/JorviZet/session.json")));
}

// The autoplayed demo is pictured after 18 s and again on the following camera, above the data root.
TEST(JorviZetProgram, IslandCaptureSavesTheRunningGameAndQuits) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QStringList out, err;
    EXPECT_EQ(run_island(home, {"--island-demo", "--island-players=4", "--autoplay", "--capture-island"}, &out, &err), 0);
    const QStringList game = out.filter("island_game capture: OK properties=");
    EXPECT_EQ(game.size(), 1) << out.join('\n').toStdString();
    EXPECT_TRUE(out.contains("island_follow capture: OK"));
    for (const char* file : {"gameplay_overview.png", "gameplay_follow.png"}) {
        const QImage picture(home.filePath(QString("artifacts/kuloo-island/") + file));
        EXPECT_EQ(picture.size(), QSize(1280, 800)) << file;
    }
}

}  // namespace
