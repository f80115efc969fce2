// The Qt player on a machine without an audio device, through the media back-end that crashed on
// its render thread when a stream started without one. Its own binary: the back-end is chosen by
// the first player made in the process.
#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <gtest/gtest.h>

#include "PackagedFiles.h"
#include "QtAudioBackend.h"
#include "SoundCatalogue.h"

namespace jz::test {
namespace {

TEST(QtAudioPlayer, AStreamWithoutADeviceFinishesAtOnceAndStaysSilent) {
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this machine has an audio device";
    const std::string music = packaged_path(std::string(SoundCatalogue::AUDIO_ROOT) + "bgm/bgm_lobby_main.ogg");
    ASSERT_FALSE(music.empty());

    QtAudioPlayer player;
    int finished = 0;
    QObject::connect(&player, &AudioPlayer::finished, [&finished] { ++finished; });
    player.play(QString::fromStdString(music), true);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player.playing());
    // Long enough for a started stream to reach its render thread.
    QEventLoop loop;
    QTimer::singleShot(800, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(player.playing());
}

}  // namespace
}  // namespace jz::test
