// Runs the real program with a demonstration that hosts a room and saves a screenshot. Its
// per-user data goes into a fresh folder; the suite's loopback-only namespace keeps the room's
// sockets on this machine.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(JorviZetProgram, HostDemonstrationSavesAScreenshotAndQuits) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString shot = home.filePath("host.png");
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(JORVIZET_PROGRAM, {"--page=host", "--shot=" + shot});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not quit after its screenshot";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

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

}  // namespace
