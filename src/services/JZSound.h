#pragma once
// The sound service "Sound": effects on a pool of voices, music with crossfades, stingers that
// duck the music, voice lines in the interface language, button press sounds, and the room's
// sounds. The static operations do nothing while no service exists.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "FrameNode.h"
#include "GameRandom.h"
#include "AudioBackend.h"
#include "RoomSoundCues.h"
#include "SoundMixer.h"

class QAbstractButton;

namespace jz {

class AppEvents;

// What the sound service plays through and listens to.
struct SoundSetup {
    std::shared_ptr<AudioBackend> backend;             // null: Qt Multimedia
    AppEvents* app = nullptr;                          // null: no room reactions
    std::function<QString(const QString&)> find_file;  // below "assets/audio/"; null: packaged files
    std::function<bool()> chinese;                     // null: the interface locale
    std::optional<bool> mobile;                        // pausing mutes everything; null: the device's kind
    uint64_t seed = 0;                                 // variant choice; 0: unpredictable
};

class JZSound : public QObject, public FrameNode {
    Q_OBJECT
public:
    static constexpr int VOICES = 8;
    static constexpr double MUSIC_DB = -8.0;
    static constexpr double DUCK_DB = -6.0;
    static constexpr double FADE_IN_FROM_DB = -30.0;
    static constexpr qint64 BGM_FADE_MS = 1000;
    static constexpr qint64 DUCK_MS = 250;
    static constexpr qint64 UNDUCK_MS = 400;
    static constexpr const char* PRESS_SOUND = "sfx_ui_click";
    static constexpr const char* SILENT = "none";
    static constexpr const char* TAG_PROPERTY = "jz_press_sound";

    using Setup = SoundSetup;

    // Ticks with `clock`'s frames.
    explicit JZSound(FrameClock& clock, Setup setup = {}, QObject* parent = nullptr);
    ~JZSound() override;
    static JZSound* instance();

    static void play(const QString& id, double delay = 0.0, double volume_db = 0.0);
    static void ui(const QString& id);
    static void bgm(const QString& id);
    static void stinger(const QString& id);
    static void speak(const QString& id, double delay = 0.0);
    static void apply_settings();
    static void set_bus_muted(const QString& bus, bool muted);
    static bool bus_muted(const QString& bus);
    // Gives the button its press sound (a catalogue id, or "none") and returns it.
    template <typename Button>
    static Button* tag(Button* button, const QString& id) {
        set_press_sound(button, id);
        return button;
    }
    static void set_press_sound(QAbstractButton* button, const QString& id);
    // The button's press sound: its tag, else PRESS_SOUND.
    static QString press_sound(const QAbstractButton* button);

    // Once a frame: delayed cues, the pending interface sound, fades.
    void tick(int64_t now_ms) override;
    void application_state_changed(Qt::ApplicationState state);
    void locale_changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Voice {
        std::unique_ptr<AudioPlayer> player;
        QString id;
        qint64 started = 0;
    };
    struct Fade {
        double from = 0.0, to = 0.0;
        qint64 start = 0, duration = 0;
        bool stop_at_end = false;
    };
    struct Delayed {
        qint64 due = 0;
        bool voice_line = false;
        QString id;
        double volume_db = 0.0;
    };

    qint64 now() const { return now_ms(); }
    QString find(const QString& relative);
    void schedule(double delay_s, bool voice_line, const QString& id, double volume_db);
    void play_now(const QString& id, double volume_db);
    int choose_variant(const QString& id, int variants);
    Voice* free_voice(const QString& id);
    void request_bgm(const QString& id);
    void switch_music(const QString& id);
    void start_stinger(const QString& id);
    void stinger_finished();
    void speak_now(const QString& id);
    void fade_player(AudioPlayer* player, double to, qint64 duration, bool stop_at_end);
    void fade_music_bus(double to, qint64 duration);
    static double faded(const Fade& fade, qint64 now);
    void bind_button(QAbstractButton* button);
    void connect_app();

    Setup _setup;
    GameRandom _random;
    SoundMixer _mixer;
    std::array<Voice, VOICES> _voices;
    std::array<std::unique_ptr<AudioPlayer>, 2> _music;
    std::unique_ptr<AudioPlayer> _stinger;
    std::unique_ptr<AudioPlayer> _speaker;
    int _front = 0;
    QString _music_id;
    bool _stinger_playing = false;
    std::optional<QString> _waiting_music;
    std::map<AudioPlayer*, Fade> _player_fades;
    std::optional<Fade> _bus_fade;
    std::map<QString, qint64> _last_start;
    std::map<QString, int> _last_variant;
    std::map<QString, QString> _files;
    std::vector<Delayed> _delayed;
    QString _pending_ui;
    RoomSoundCues _room;
};

}  // namespace jz
