// Runs the map preview as a developer starts it, with "--capture-map", on packaged data reached
// through a link inside a temporary folder, so the picture lands in that folder's artifacts.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(IslandPreviewProgram, CaptureSavesTheStartViewBesideTheDataRoot) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == "offscreen") GTEST_SKIP() << "needs OpenGL: run with the gl label under Xvfb";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString data = home.filePath("jorvizet");
    ASSERT_TRUE(QFile::link(qEnvironmentVariable("JZ_SOURCE_DIR"), data));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("JZ_DATA_DIR", data);
    env.insert("HOME", home.path());
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(PREVIEW_PROGRAM, {"--capture-map"});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForFinished(60000)) << "the preview did not quit after its capture";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput().trimmed(), "kuloo_island_preview capture: OK");
    const QString shot = home.filePath("artifacts/kuloo-island/kuloo_island_preview.png");
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << "no picture at " << shot.toStdString();
    EXPECT_EQ(picture.size(), QSize(1280, 720));
    // The island in the middle of its sea: the corners show water, the middle land.
    EXPECT_NE(QColor(picture.pixel(640, 400)), QColor(picture.pixel(4, 4)));
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 8)
        for (int x = 0; x < picture.width(); x += 8) colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 50);
    picture.save("kuloo_island_preview.png");
}

}  // namespace
