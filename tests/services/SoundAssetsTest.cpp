/*
 * Checks the sound catalogue against the packaged files, then drives the Qt player through a short
 * run. The first test turns catalogue ids into paths and fails on an empty one; effects and
 * English voice lines are also opened and their WAV headers read. The second keeps a player alive
 * for some real time and expects its global instance to be gone afterwards.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "PackagedFiles.h"
#include "JZSound.h"
#include "SoundCatalogue.h"

namespace jz {
namespace {

QString packaged(const QString& relative) {
    return QString::fromStdString(packaged_path((SoundCatalogue::AUDIO_ROOT + relative).toStdString()));
}

QStringList voice_lines() {
    // Gives 39 ids: 5 calls, 27 suited tiles such as vo_tile_5p, and 7 honours.
    QStringList ids = {"vo_mj_chi", "vo_mj_peng", "vo_mj_kong", "vo_mj_hu", "vo_mj_zimo"};
    for (const char* suit : {"m", "p", "s"}) {
        for (int value = 1; value <= 9; ++value) ids << QStringLiteral("vo_tile_%1%2").arg(value).arg(suit);
    }
    for (const char* word : {"east", "south", "west", "north", "red", "green", "white"}) ids << QString("vo_tile_") + word;
    return ids;
}

// A short mono PCM WAV, which QSoundEffect can play.
void expect_short_pcm_wav(const QString& path, double max_seconds) {
    QFile file(path);
    // A failed ASSERT leaves only this helper, so the calling test goes on to its next file.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray head = file.read(44);
    ASSERT_EQ(head.size(), 44);
    EXPECT_EQ(head.mid(0, 4), "RIFF");
    EXPECT_EQ(head.mid(8, 8), "WAVEfmt ");
    // WAV numbers are little-endian. The uchar cast stops bytes from 0x80 up turning negative:
    // 0x44 0xAC reads as 44100.
    auto u16 = [&](int at) { return int(uchar(head[at])) | int(uchar(head[at + 1])) << 8; };
    auto u32 = [&](int at) { return qint64(u16(at)) | qint64(u16(at + 2)) << 16; };
    EXPECT_EQ(u16(20), 1) << "PCM " << path.toStdString();
    EXPECT_EQ(u16(22), 1) << "mono " << path.toStdString();
    // Bytes 28 to 31 hold the bytes per second, and everything after the 44-byte header counts as
    // sound: 22094 bytes at 44100 per second last 0.5 s.
    const double seconds = double(file.size() - 44) / double(u32(28));
    EXPECT_GT(seconds, 0.01) << path.toStdString();
    EXPECT_LT(seconds, max_seconds) << path.toStdString();
}

TEST(SoundAssets, EveryIdHasItsFiles) {
    int effects = 0;
    for (const SoundEffect& effect : SoundCatalogue::effects()) {
        // An effect without variants is checked once as variant 0; one with three is checked as 1,
        // 2 and 3, never 0.
        for (int variant = effect.variants ? 1 : 0; variant <= effect.variants; ++variant) {
            const QString path = packaged(SoundCatalogue::effect_path(effect, variant));
            ASSERT_FALSE(path.isEmpty()) << SoundCatalogue::effect_path(effect, variant).toStdString();
            expect_short_pcm_wav(path, 2.0);
            ++effects;
        }
    }
    EXPECT_EQ(SoundCatalogue::effects().size(), 57u);
    // An effect with n variants adds n - 1 files beyond the 57 ids, which makes 72 in all.
    EXPECT_EQ(effects, 57 + 2 + 2 + 3 + 1 + 2 + 3 + 2);
    for (const QString& id : SoundCatalogue::bgm_ids()) EXPECT_FALSE(packaged(SoundCatalogue::bgm_path(id)).isEmpty()) << id.toStdString();
    for (const QString& id : SoundCatalogue::stinger_ids()) {
        EXPECT_FALSE(packaged(SoundCatalogue::stinger_path(id)).isEmpty()) << id.toStdString();
    }
    for (const QString& id : voice_lines()) {
        const QString english = packaged(SoundCatalogue::voice_path(id, false));
        ASSERT_FALSE(english.isEmpty()) << id.toStdString();
        expect_short_pcm_wav(english, 2.0);
        EXPECT_FALSE(packaged(SoundCatalogue::voice_path(id, true)).isEmpty()) << id.toStdString();
    }
}

// No audio device here: the Qt players must stay quiet, never crash.
TEST(SoundAssets, QtBackendWithoutAudioDevice) {
    SoundSetup setup;
    setup.chinese = [] { return true; };
    {
        // Declared before the player so that it is destroyed after it.
        FrameClock frames;
        JZSound sound(frames, setup);
        JZSound::play("sfx_mj_discard");
        JZSound::play("sfx_ui_click");
        JZSound::bgm("lobby");
        JZSound::stinger("mus_game_start");
        JZSound::speak("vo_mj_hu");
        QElapsedTimer waited;
        waited.start();
        // Both Qt events and frames must run here, since either may carry the player's delayed
        // work.
        while (waited.elapsed() < 300) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            frames.frame();
        }
        JZSound::bgm("room");
        sound.locale_changed();
        frames.frame();
    }
    EXPECT_EQ(JZSound::instance(), nullptr);
}

}  // namespace
}  // namespace jz
