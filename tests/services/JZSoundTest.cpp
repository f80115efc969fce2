/*
 * Drives the static calls of JZSound against a faked clock and recording players, and checks which
 * file starts on which player, when and at what gain. A test asks for a sound, moves time on
 * through time.now or frame, then reads the plays, stops and gain of the players. Effects share a
 * pool of numbered voices, music alternates between two players, and stingers and spoken lines
 * have one player each. start() begins again with empty records, so settings that matter from the
 * outset are made before it.
 */
#include <QPushButton>

#include "FakeSound.h"
#include "I18nService.h"
#include "SoundCatalogue.h"
#include "SoundMixer.h"

namespace jz::test {
namespace {

// As an amplitude factor this is 10 to the power of -8 / 20.
constexpr double MUSIC_GAIN = 0.3981071705534972;  // -8 dB

double db_gain(double db) {
    return SoundMixer::linear(db);
}

TEST_F(FakeSound, MinimumGapsPerId) {
    // The two rows for an id lie on either side of its minimum gap: a chat cue is dropped 1000 ms
    // after the last one and plays again after 2100 ms. start() in the loop keeps one row's plays
    // from counting in the next.
    struct Case {
        QString id;
        qint64 apart_ms;
        int plays;
    } cases[] = {{"sfx_chat_incoming", 1000, 1}, {"sfx_chat_incoming", 2100, 2}, {"sfx_island_step", 100, 1},
                 {"sfx_island_step", 160, 2},    {"sfx_mj_draw", 30, 1},         {"sfx_mj_draw", 40, 2}};
    for (const Case& c : cases) {
        start();
        JZSound::play(c.id);
        time.now += c.apart_ms;
        JZSound::play(c.id);
        EXPECT_EQ(effect_count(), c.plays) << c.id.toStdString() << " " << c.apart_ms;
    }
}

TEST_F(FakeSound, EffectFilesAndVariantsNeverRepeatAtOnce) {
    JZSound::play("sfx_mj_draw");
    EXPECT_EQ(effects(), QStringList{"/audio/sfx/mahjong/sfx_mj_draw.wav"});
    for (int i = 0; i < 40; ++i) {
        voice(0).is_playing = false;  // so that every cue lands on the first voice, in order
        time.now += 100;
        JZSound::play("sfx_mj_discard");
    }
    const auto& plays = voice(0).plays;
    // One draw and 40 discards. Index 0 is the draw, so the loop starts at 1, and the first
    // discard has no earlier discard to differ from.
    ASSERT_EQ(plays.size(), 41u);
    QSet<QString> heard;
    for (size_t i = 1; i < plays.size(); ++i) {
        EXPECT_TRUE(plays[i].path.startsWith("/audio/sfx/mahjong/sfx_mj_discard_0")) << plays[i].path.toStdString();
        if (i > 1) EXPECT_NE(plays[i].path, plays[i - 1].path);
        heard.insert(plays[i].path);
    }
    // The set drops repeats, so 4 means that four different files were heard in the 40 plays.
    EXPECT_EQ(heard.size(), 4);
}

TEST_F(FakeSound, UnknownMissingAndAbsentAreSilent) {
    // Entries are relative to the /audio/ folder. This id is played under its proper name
    // elsewhere, so here its silence comes from the missing file alone.
    missing.insert("sfx/ui/sfx_ui_back.wav");
    start();
    JZSound::play("sfx_nothing");
    JZSound::play("sfx_ui_back");
    JZSound::ui("sfx_unknown");
    JZSound::stinger("mus_unknown");
    JZSound::speak("vo_../../etc");
    // Interface sounds wait for the next frame, so silence proves something only after one has
    // passed.
    frame();
    EXPECT_EQ(effect_count(), 0);
    EXPECT_TRUE(player("stinger").plays.empty());
    EXPECT_TRUE(player("speaker").plays.empty());

    // With the sound object gone, the static calls must still return without effect. The mute is
    // not remembered either, so bus_muted answers false.
    sound.reset();
    JZSound::play("sfx_mj_draw");
    JZSound::ui("sfx_ui_click");
    JZSound::bgm("lobby");
    JZSound::stinger("mus_game_start");
    JZSound::speak("vo_mj_hu");
    JZSound::apply_settings();
    JZSound::set_bus_muted("SFX", true);
    EXPECT_FALSE(JZSound::bus_muted("SFX"));
}

TEST_F(FakeSound, DelayedCuesWaitForTheirTime) {
    JZSound::play("sfx_mj_meld_place", 0.14);
    JZSound::speak("vo_mj_peng", 0.3);
    // The delays are in seconds: at 100 ms neither is due, at 150 ms the 0.14 s cue is, and at 350
    // ms the 0.3 s line as well.
    frame(100);
    EXPECT_EQ(effect_count(), 0);
    frame(50);
    EXPECT_EQ(effect_count(), 1);
    EXPECT_TRUE(player("speaker").plays.empty());
    frame(200);
    EXPECT_EQ(player("speaker").plays.size(), 1u);
}

TEST_F(FakeSound, FullPoolDropsOrTakesOver) {
    // Two notification cues and six ordinary ones, all still playing.
    JZSound::play("sfx_turn_local");
    time.now += 10;
    JZSound::play("sfx_timer_tick");
    const QStringList ordinary = {"sfx_mj_draw", "sfx_mj_chi", "sfx_mj_peng", "sfx_mj_kong", "sfx_mj_reveal", "sfx_island_buy"};
    for (const QString& id : ordinary) {
        time.now += 10;
        JZSound::play(id);
    }
    ASSERT_EQ(effect_count(), 8);

    time.now += 10;
    // Two notification cues are already sounding, so a third is dropped, although ordinary voices
    // could have given way.
    JZSound::play("sfx_chat_incoming");
    EXPECT_EQ(effect_count(), 8);

    // Voices 0 and 1 hold the notification cues, so the oldest ordinary sound is sfx_mj_draw on
    // voice 2, and that one is replaced.
    JZSound::play("sfx_island_pay");
    EXPECT_EQ(effect_count(), 9);
    EXPECT_EQ(voice(2).plays.back().path, "/audio/sfx/island/sfx_island_pay.wav");  // the oldest ordinary voice

    // With only one notification cue playing, a notification cue takes over an ordinary voice.
    voice(0).is_playing = false;
    JZSound::play("sfx_mj_round_clear");
    EXPECT_EQ(voice(0).plays.back().path, "/audio/sfx/mahjong/sfx_mj_round_clear.wav");
    // Voice 0 is busy again and voice 2 was restarted by sfx_island_pay, which leaves sfx_mj_chi
    // on voice 3 as the oldest ordinary sound.
    JZSound::play("sfx_connection_lost");
    EXPECT_EQ(voice(3).plays.back().path, "/audio/sfx/room/sfx_connection_lost.wav");
}

TEST_F(FakeSound, OneInterfaceSoundPerFrame) {
    JZSound::ui("sfx_ui_error");
    // Rank decides within a frame, not the order of the calls: the error wins although asked for
    // first, and further down sfx_ui_back wins although asked for last.
    JZSound::ui("sfx_ui_click");
    EXPECT_EQ(effect_count(), 0);
    frame();
    EXPECT_EQ(effects(), QStringList{"/audio/sfx/ui/sfx_ui_error.wav"});
    frame();
    // The click that lost is forgotten and does not play a frame later.
    EXPECT_EQ(effect_count(), 1);
    JZSound::ui("sfx_ui_click");
    JZSound::ui("sfx_ui_back");
    frame();
    EXPECT_EQ(effects().last(), "/audio/sfx/ui/sfx_ui_back.wav");
}

TEST_F(FakeSound, ButtonsClickByTag) {
    QPushButton plain("plain"), quiet("quiet"), back("back");
    JZSound::tag(&quiet, "none");
    // tag returns the button it was given, so it can wrap the expression that makes one.
    EXPECT_EQ(JZSound::tag(&back, "sfx_ui_back"), &back);
    plain.show();
    quiet.show();
    back.show();

    quiet.click();
    frame();
    EXPECT_EQ(effect_count(), 0);
    back.click();
    frame();
    EXPECT_EQ(effects(), QStringList{"/audio/sfx/ui/sfx_ui_back.wav"});

    QString previous;
    for (int i = 0; i < 20; ++i) {
        voice(0).is_playing = false;
        plain.click();
        frame(60);
        const QString path = voice(0).plays.back().path;
        EXPECT_TRUE(path.startsWith("/audio/sfx/ui/sfx_ui_click_0")) << path.toStdString();
        EXPECT_NE(path, previous);
        previous = path;
    }
    // Bound once: a second show adds no second press sound.
    plain.hide();
    plain.show();
    voice(0).is_playing = false;
    plain.click();
    frame(60);
    // One back sound, 20 clicks in the loop and one click after the second show make 22; a double
    // binding would add to that.
    EXPECT_EQ(voice(0).plays.size(), 22u);
}

TEST_F(FakeSound, BusesAndSettings) {
    FakeApp app;
    app.music = false;
    start(&app);
    EXPECT_TRUE(JZSound::bus_muted("Music"));
    EXPECT_FALSE(JZSound::bus_muted("SFX"));

    // The second argument is the delay and the third the gain in dB; -6 dB is a factor of about
    // 0.5.
    JZSound::play("sfx_ui_select", 0.0, -6.0);
    JZSound::play("sfx_mj_draw");
    EXPECT_DOUBLE_EQ(voice(0).gain, db_gain(-6.0));
    EXPECT_DOUBLE_EQ(voice(1).gain, 1.0);
    // A mute reaches sounds that are already playing. Only the "UI" sound on voice 0 falls silent,
    // and voice 1 keeps its gain.
    JZSound::set_bus_muted("UI", true);
    EXPECT_EQ(voice(0).gain, 0.0);
    EXPECT_DOUBLE_EQ(voice(1).gain, 1.0);
    // "UI" is opened again so that the silence of voice 0 further down can come only from "SFX".
    JZSound::set_bus_muted("UI", false);

    app.music = true;
    app.sound = false;
    // The changed app flags are taken over by this call, for sounds in progress too.
    JZSound::apply_settings();
    EXPECT_FALSE(JZSound::bus_muted("Music"));
    EXPECT_TRUE(JZSound::bus_muted("SFX"));
    EXPECT_EQ(voice(0).gain, 0.0);  // "UI" sends into "SFX"
    EXPECT_EQ(voice(1).gain, 0.0);
}

TEST_F(FakeSound, PauseMutesOnMobileOnly) {
    JZSound::play("sfx_mj_draw");
    sound->application_state_changed(Qt::ApplicationInactive);
    EXPECT_DOUBLE_EQ(voice(0).gain, 1.0);

    mobile = true;
    start();
    JZSound::play("sfx_mj_draw");
    sound->application_state_changed(Qt::ApplicationSuspended);
    EXPECT_EQ(voice(0).gain, 0.0);
    sound->application_state_changed(Qt::ApplicationActive);
    EXPECT_DOUBLE_EQ(voice(0).gain, 1.0);
}

TEST_F(FakeSound, MusicCrossfades) {
    // The first track goes to music2 and the next to music1, so the names here follow the order of
    // use, not the numbers.
    RecordingPlayer& first = player("music2");
    RecordingPlayer& second = player("music1");
    JZSound::bgm("lobby");
    ASSERT_EQ(first.plays.size(), 1u);
    EXPECT_EQ(first.plays[0].path, "/audio/bgm/bgm_lobby_main.ogg");
    EXPECT_TRUE(first.plays[0].loop);
    // The fade-in climbs from -30 dB to 0 dB in 1000 ms, on top of the fixed -8 dB. Halfway it
    // stands at -15 - 8 = -23 dB.
    EXPECT_NEAR(first.gain, db_gain(-30.0 - 8.0), 1e-9);
    frame(500);
    EXPECT_NEAR(first.gain, db_gain(-15.0 - 8.0), 1e-9);
    frame(500);
    EXPECT_NEAR(first.gain, MUSIC_GAIN, 1e-9);

    // Asking for the track that is already playing must neither restart it nor start a fade.
    JZSound::bgm("lobby");
    EXPECT_EQ(first.plays.size(), 1u);
    EXPECT_TRUE(second.plays.empty());

    JZSound::bgm("room");
    ASSERT_EQ(second.plays.size(), 1u);
    EXPECT_EQ(second.plays[0].path, "/audio/bgm/bgm_room_wait.ogg");
    frame(500);
    // The old track falls by 40 dB while the new one climbs by 15 dB, so both are heard halfway.
    // The old player is stopped only when the fade is over.
    EXPECT_NEAR(first.gain, db_gain(-40.0 - 8.0), 1e-9);
    EXPECT_NEAR(second.gain, db_gain(-15.0 - 8.0), 1e-9);
    EXPECT_EQ(first.stops, 0);
    frame(500);
    EXPECT_EQ(first.stops, 1);
    EXPECT_FALSE(first.is_playing);
    EXPECT_NEAR(second.gain, MUSIC_GAIN, 1e-9);

    // Unknown music fades out and starts nothing.
    JZSound::bgm("disco");
    frame(1000);
    EXPECT_EQ(second.stops, 1);
    EXPECT_EQ(first.plays.size(), 1u);
}

TEST_F(FakeSound, StingerDucksAndHoldsBackMusic) {
    RecordingPlayer& music = player("music2");
    RecordingPlayer& stinger = player("stinger");
    missing.insert("stingers/mus_island_win.ogg");
    JZSound::stinger("mus_island_win");  // no file: no stinger, no duck, nothing held back
    EXPECT_TRUE(stinger.plays.empty());
    JZSound::bgm("mahjong");
    frame(1000);
    EXPECT_NEAR(music.gain, MUSIC_GAIN, 1e-9);
    JZSound::stinger("mus_mahjong_win");
    ASSERT_EQ(stinger.plays.size(), 1u);
    EXPECT_EQ(stinger.plays[0].path, "/audio/stingers/mus_mahjong_win.ogg");
    EXPECT_FALSE(stinger.plays[0].loop);
    // The duck takes 6 dB off in 250 ms: -8 dB becomes -11 dB halfway and -14 dB at the end.
    frame(125);
    EXPECT_NEAR(music.gain, db_gain(-11.0), 1e-9);
    frame(125);
    EXPECT_NEAR(music.gain, db_gain(-14.0), 1e-9);

    JZSound::bgm("mahjong");  // the current music, nothing waiting: ignored
    JZSound::bgm("results");
    JZSound::bgm("room");  // the last request wins
    frame();
    EXPECT_EQ(player("music1").plays.size(), 0u);

    // The end of the stinger does two things at once: it starts the music that was held back and
    // begins to lift the duck.
    stinger.finish();
    ASSERT_EQ(player("music1").plays.size(), 1u);
    EXPECT_EQ(player("music1").plays[0].path, "/audio/bgm/bgm_room_wait.ogg");
    frame(200);
    // After 200 ms the fade-in has gained 6 of its 30 dB and the duck has given back 3 of its 6
    // dB, so the gain is -30 + 6 - 11 = -35 dB. At 400 ms the duck is gone but the fade-in still
    // runs.
    EXPECT_NEAR(player("music1").gain, db_gain(-30.0 + 6.0 - 11.0), 1e-9);
    frame(200);
    EXPECT_NEAR(player("music1").gain, db_gain(-30.0 + 12.0 - 8.0), 1e-9);

    // A stinger replaced before its end keeps the music ducked until the new one ends.
    JZSound::stinger("mus_game_start");
    JZSound::stinger("mus_session_end");
    // A second is enough for the fade-in to finish, so only the duck is left: -8 - 6 = -14 dB.
    frame(1000);
    EXPECT_NEAR(player("music1").gain, db_gain(-14.0), 1e-9);
    stinger.finish();
    frame(400);
    EXPECT_NEAR(player("music1").gain, MUSIC_GAIN, 1e-9);
}

TEST_F(FakeSound, VoiceLinesByLocale) {
    RecordingPlayer& speaker = player("speaker");
    // An id must begin with "vo_" and may not hold a slash, since it becomes part of a file path.
    JZSound::speak("mj_peng");
    JZSound::speak("vo_a/b");
    EXPECT_TRUE(speaker.plays.empty());
    JZSound::speak("vo_mj_peng");
    ASSERT_EQ(speaker.plays.size(), 1u);
    EXPECT_EQ(speaker.plays.back().path, "/audio/voice/mahjong/en/vo_mj_peng.wav");
    // The language changes both folder and format: English lines are .wav files under en, Chinese
    // ones .mp3 files one level up.
    chinese = true;
    JZSound::speak("vo_mj_peng");
    EXPECT_EQ(speaker.plays.back().path, "/audio/voice/mahjong/vo_mj_peng.mp3");
    sound->locale_changed();
    EXPECT_EQ(speaker.stops, 1);
    EXPECT_FALSE(speaker.is_playing);
}

TEST_F(FakeSound, VoiceLinesFollowTheInterfaceLocale) {
    I18nService i18n;
    ASSERT_TRUE(I18n::set_locale("zh_CN"));
    follow_locale = true;
    start();
    RecordingPlayer& speaker = player("speaker");
    JZSound::speak("vo_tile_5p");
    EXPECT_EQ(speaker.plays.back().path, "/audio/voice/mahjong/vo_tile_5p.mp3");
    // The test does not call locale_changed here, so the stop shows that the sound object follows
    // I18n by itself.
    ASSERT_TRUE(I18n::set_locale("en"));
    EXPECT_EQ(speaker.stops, 1);
    JZSound::speak("vo_tile_5p");
    EXPECT_EQ(speaker.plays.back().path, "/audio/voice/mahjong/en/vo_tile_5p.wav");
    // i18n is a local and dies at the end of this body, while the fixture's sound object would
    // live on. It is released first so that it does not outlast the service it follows.
    sound.reset();
}

}  // namespace
}  // namespace jz::test
