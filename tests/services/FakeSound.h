/*
 * Lets tests drive the sound service without audio hardware or real time. The service asks the
 * back-end for named players, which record what they are told to play, and tests read those
 * records through the fixture. frame() moves the manual clock and runs one frame, so fades and
 * delays advance only on request. start() builds a new service and can be called again after
 * settings have changed.
 */
#pragma once
// A sound service on a recording back-end, a manual clock and a fake app controller.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "FrameClock.h"
#include "MonotonicClock.h"
#include "AppEvents.h"
#include "JZSound.h"

namespace jz::test {

struct RecordingPlayer : AudioPlayer {
    struct Play {
        QString path;
        bool loop;
    };
    std::vector<Play> plays;
    bool is_playing = false;
    double gain = 1.0;
    int stops = 0;
    void play(const QString& path, bool loop) override {
        plays.push_back({path, loop});
        is_playing = true;
    }
    void stop() override {
        ++stops;
        is_playing = false;
    }
    bool playing() const override { return is_playing; }
    void set_gain(double value) override { gain = value; }
    // The file ends by itself.
    void finish() {
        // Cleared before the signal: a slot that starts the next file sets it to true again, and
        // clearing it afterwards would wipe that out.
        is_playing = false;
        emit finished();
    }
};

struct RecordingBackend : AudioBackend {
    std::map<QString, RecordingPlayer*> players;
    std::unique_ptr<AudioPlayer> make_player(const QString& name) override {
        auto player = std::make_unique<RecordingPlayer>();
        // The caller owns the player and the map only points to it, so entries dangle once the
        // service is gone.
        players[name] = player.get();
        return player;
    }
};

struct FakeApp : AppEvents {
    QString local = "m-local";
    QString state = "online";
    bool room = true;
    bool chat = false;
    bool sound = true;
    bool music = true;
    QString local_id() const override { return local; }
    QString connection_state() const override { return state; }
    bool in_room() const override { return room; }
    bool chat_open() const override { return chat; }
    bool sound_on() const override { return sound; }
    bool music_on() const override { return music; }
};

struct TestClock : MonotonicClock {
    int64_t now = 100000;
    int64_t now_ms() const override { return now; }
};

class FakeSound : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // The service gets a plain pointer to the app, so a test's FakeApp has to outlive it.
    void start(AppEvents* with_app = nullptr) {
        // The old service goes first, while the back-end that made its players still exists.
        sound.reset();
        backend = std::make_shared<RecordingBackend>();
        SoundSetup setup;
        setup.backend = backend;
        setup.app = with_app;
        // Files listed in `missing` resolve to an empty path. The set is read at each lookup, so a
        // test can change it without a restart.
        setup.find_file = [this](const QString& relative) {
            return missing.count(relative) ? QString() : "/audio/" + relative;
        };
        // `chinese` is read live, but follow_locale and mobile are taken here and need another
        // start() to take effect.
        if (!follow_locale) setup.chinese = [this] { return chinese; };
        setup.mobile = mobile;
        setup.seed = 7;
        sound = std::make_unique<JZSound>(frames, setup);
    }
    // Moves the clock on and runs one frame.
    void frame(qint64 ms = 16) {
        // The clock moves first so that the frame already sees the new time.
        time.now += ms;
        frames.frame();
    }
    // at() throws for a name the service never asked for, instead of adding a null player.
    RecordingPlayer& player(const QString& name) { return *backend->players.at(name); }
    // Indexes count from 0, names from 1: voice(0) is "voice1".
    RecordingPlayer& voice(int index) { return player(QStringLiteral("voice%1").arg(index + 1)); }
    // Every effect started, over all voices, in no particular order.
    QStringList effects() {
        QStringList paths;
        for (int i = 0; i < JZSound::VOICES; ++i) {
            for (const auto& play : voice(i).plays) paths << play.path;
        }
        return paths;
    }
    int effect_count() { return int(effects().size()); }

    // The order matters: frames refers to time and the service to frames, and members are
    // destroyed in reverse.
    TestClock time;
    FrameClock frames{time};
    std::shared_ptr<RecordingBackend> backend;
    std::unique_ptr<JZSound> sound;
    std::set<QString> missing;

    bool chinese = false;
    bool follow_locale = false;  // the interface locale chooses the voice files
    bool mobile = false;
};

}  // namespace jz::test
