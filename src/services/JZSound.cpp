/*
 * Plays effects, interface sounds, music, stingers and spoken lines through one instance, which
 * static calls such as play reach and without which they do nothing. Effects share a pool of
 * voices, music crossfades between two players, and stingers and spoken lines have one player
 * each. Delayed cues, interface sounds and fades wait for tick; other sounds start at once. A
 * stinger lowers the music bus and holds back music requests until it finishes. Room signals and
 * button clicks end in the same static calls.
 */
#include "JZSound.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>

#include "JsonRead.h"
#include "PackagedFiles.h"
#include "SecureRandom.h"
#include "AppEvents.h"
#include "DeviceContext.h"
#include "I18nService.h"
#include "QtAudioBackend.h"
#include "SoundCatalogue.h"

namespace jz {

namespace {

JZSound* the_instance = nullptr;
constexpr const char* BOUND_PROPERTY = "jz_press_sound_bound";
constexpr double MAX_DELAY_S = 3600.0;

}  // namespace

// A seed of 0 means a random one; a fixed seed makes the choice of variants repeatable. Platform
// kind and backend are filled in from the device when the setup leaves them out.
JZSound::JZSound(FrameClock& clock, Setup setup, QObject* parent)
    : QObject(parent), FrameNode(clock), _setup(std::move(setup)), _random(_setup.seed ? _setup.seed : secure_u64()) {
    setObjectName("Sound");
    if (!_setup.mobile) _setup.mobile = DeviceContext::current().platform.mobile;
    if (!_setup.backend) _setup.backend = std::make_shared<QtAudioBackend>();
    for (int i = 0; i < VOICES; ++i) {
        _voices[i].player = _setup.backend->make_player(QStringLiteral("voice%1").arg(i + 1));
        _mixer.attach(_voices[i].player.get(), SoundMixer::SFX, 0.0);
    }
    for (int i = 0; i < 2; ++i) {
        _music[i] = _setup.backend->make_player(QStringLiteral("music%1").arg(i + 1));
        // Music players start silent, since switch_music raises them by a fade.
        _mixer.attach(_music[i].get(), SoundMixer::MUSIC, SoundMixer::SILENT_DB);
    }
    _stinger = _setup.backend->make_player("stinger");
    _mixer.attach(_stinger.get(), SoundMixer::SFX, 0.0);
    connect(_stinger.get(), &AudioPlayer::finished, this, &JZSound::stinger_finished);
    _speaker = _setup.backend->make_player("speaker");
    _mixer.attach(_speaker.get(), SoundMixer::SFX, 0.0);
    _mixer.set_volume_db(SoundMixer::MUSIC, MUSIC_DB);

    // Must come before connect_app, whose apply_settings works through this pointer.
    the_instance = this;
    if (qApp) {
        qApp->installEventFilter(this);
        // Buttons that already exist may have been polished before the filter was installed, so
        // they are bound here; later ones are bound by eventFilter.
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) bind_button(button);
        }
    }
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, &JZSound::application_state_changed);
    }
    I18nService::connect_changed(this, &JZSound::locale_changed);
    connect_app();
}

JZSound::~JZSound() {
    if (the_instance == this) the_instance = nullptr;
}

JZSound* JZSound::instance() {
    return the_instance;
}

// Misses are cached too: a file not found the first time stays an empty path for the life of this
// object.
QString JZSound::find(const QString& relative) {
    auto cached = _files.find(relative);
    if (cached != _files.end()) return cached->second;
    QString path;
    if (_setup.find_file) {
        path = _setup.find_file(relative);
    } else {
        path = QString::fromStdString(packaged_path((SoundCatalogue::AUDIO_ROOT + relative).toStdString()));
    }
    _files[relative] = path;
    return path;
}

// Static operations.

void JZSound::play(const QString& id, double delay, double volume_db) {
    if (!the_instance || !SoundCatalogue::effect(id)) return;
    if (delay > 0.0) {
        the_instance->schedule(delay, false, id, volume_db);
    } else {
        the_instance->play_now(id, volume_db);
    }
}

// Only notes the sound; tick plays it, so several calls within one frame give one sound, normally
// that of the last call.
void JZSound::ui(const QString& id) {
    if (!the_instance) return;
    QString& pending = the_instance->_pending_ui;
    // A click never hides a more telling interface sound of the same frame.
    if (id == PRESS_SOUND && !pending.isEmpty() && pending != PRESS_SOUND) return;
    pending = id;
}

void JZSound::bgm(const QString& id) {
    if (the_instance) the_instance->request_bgm(id);
}

void JZSound::stinger(const QString& id) {
    if (the_instance && SoundCatalogue::is_stinger(id)) the_instance->start_stinger(id);
}

void JZSound::speak(const QString& id, double delay) {
    if (!the_instance || !SoundCatalogue::is_voice(id)) return;
    if (delay > 0.0) {
        the_instance->schedule(delay, true, id, 0.0);
    } else {
        the_instance->speak_now(id);
    }
}

// Mutes buses instead of stopping players, so music goes on silently and is heard again from where
// it has got to when the switch is turned back on.
void JZSound::apply_settings() {
    if (!the_instance || !the_instance->_setup.app) return;
    const AppEvents* app = the_instance->_setup.app;
    the_instance->_mixer.set_muted(SoundMixer::MUSIC, !app->music_on());
    the_instance->_mixer.set_muted(SoundMixer::SFX, !app->sound_on());
}

void JZSound::set_bus_muted(const QString& bus, bool muted) {
    if (the_instance) the_instance->_mixer.set_muted(bus, muted);
}

bool JZSound::bus_muted(const QString& bus) {
    return the_instance && the_instance->_mixer.muted(bus);
}

void JZSound::set_press_sound(QAbstractButton* button, const QString& id) {
    if (button) button->setProperty(TAG_PROPERTY, id);
}

// An untagged button gets the standard press sound. The button must not be null here, unlike in
// set_press_sound.
QString JZSound::press_sound(const QAbstractButton* button) {
    const QVariant tag = button->property(TAG_PROPERTY);
    return tag.isValid() ? tag.toString() : QString(PRESS_SOUND);
}

// Effects.

void JZSound::schedule(double delay_s, bool voice_line, const QString& id, double volume_db) {
    // Delays are capped at one hour, which also keeps an infinite delay within range for the
    // rounding. A delay of 0.25 s becomes 250 ms after now.
    const auto delay_ms = qint64(std::llround(std::min(delay_s, MAX_DELAY_S) * 1000.0));
    _delayed.push_back({now() + delay_ms, voice_line, id, volume_db});
}

void JZSound::play_now(const QString& id, double volume_db) {
    const SoundEffect* effect = SoundCatalogue::effect(id);
    if (!effect) return;
    const qint64 at = now();
    auto last = _last_start.find(id);
    // Starts of the same sound that follow too closely are dropped. With a gap of 80 ms and a
    // start at 1000, a call at 1079 is ignored and one at 1080 plays.
    if (last != _last_start.end() && at - last->second < SoundCatalogue::min_gap_ms(id)) return;
    const int variant = choose_variant(id, effect->variants);
    const QString path = find(SoundCatalogue::effect_path(*effect, variant));
    if (path.isEmpty()) return;
    _last_variant[id] = variant;
    _last_start[id] = at;
    // Null means that the pool is full and nothing in it may be cut off for this sound, which is
    // then dropped.
    Voice* voice = free_voice(id);
    if (!voice) return;
    voice->id = id;
    voice->started = at;
    // A voice is attached anew for each sound, because the previous one may have used another bus
    // or volume. A volume that is not finite counts as 0 dB.
    _mixer.attach(voice->player.get(), SoundCatalogue::is_interface(id) ? SoundMixer::UI : SoundMixer::SFX,
                  std::isfinite(volume_db) ? volume_db : 0.0);
    voice->player->play(path, false);
}

int JZSound::choose_variant(const QString& id, int variants) {
    if (variants <= 0) return 0;
    auto last = _last_variant.find(id);
    if (variants == 1 || last == _last_variant.end()) return int(_random.range(1, variants));
    // One of the others, uniformly: never the variant heard last.
    const int pick = int(_random.range(1, variants - 1));
    // Picks from the last variant upwards move up by one to skip it. With 3 variants and 2 heard
    // last, the draw is 1 or 2: 1 stays 1, and 2 becomes 3.
    return pick >= last->second ? pick + 1 : pick;
}

// An idle voice is taken first. When all are busy, the sound that started earliest is cut off, but
// never a notification; a new notification is refused if two or more are already playing.
JZSound::Voice* JZSound::free_voice(const QString& id) {
    for (Voice& voice : _voices) {
        if (!voice.player->playing()) return &voice;
    }
    // No voice is idle at this point, so the ids counted belong to sounds still being heard.
    const auto notifying = std::count_if(_voices.begin(), _voices.end(), [](const Voice& voice) {
        return SoundCatalogue::is_notification(voice.id);
    });
    if (SoundCatalogue::is_notification(id) && notifying >= 2) return nullptr;
    Voice* earliest = nullptr;
    for (Voice& voice : _voices) {
        if (SoundCatalogue::is_notification(voice.id)) continue;
        if (!earliest || voice.started < earliest->started) earliest = &voice;
    }
    return earliest;
}

// Music and stingers.

void JZSound::request_bgm(const QString& id) {
    if (_stinger_playing) {
        if (id != _music_id || _waiting_music) _waiting_music = id;
        return;
    }
    switch_music(id);
}

// An empty id, or one without a file, fades the music out and starts nothing. The id is remembered
// in either case, so repeating the request has no effect.
void JZSound::switch_music(const QString& id) {
    if (id == _music_id) return;
    _music_id = id;
    const QString relative = SoundCatalogue::bgm_path(id);
    const QString path = relative.isEmpty() ? QString() : find(relative);
    AudioPlayer* incoming = nullptr;
    if (!path.isEmpty()) {
        // The other player takes the new piece, even if it is still fading out from an earlier
        // switch. Its new fade replaces the old entry, and with it the order to stop at the end.
        _front = 1 - _front;
        incoming = _music[_front].get();
        _mixer.set_player_db(incoming, FADE_IN_FROM_DB);
        incoming->play(path, true);
        fade_player(incoming, 0.0, BGM_FADE_MS, false);
    }
    for (auto& music : _music) {
        if (music.get() != incoming && music->playing()) fade_player(music.get(), SoundMixer::SILENT_DB, BGM_FADE_MS, true);
    }
}

void JZSound::start_stinger(const QString& id) {
    const QString path = find(SoundCatalogue::stinger_path(id));
    if (path.isEmpty()) return;
    // Set before play, because stinger_finished ignores a finish that arrives while this is false.
    _stinger_playing = true;
    // Ducked first: a file that fails at once finishes inside `play` and lifts the duck again.
    fade_music_bus(MUSIC_DB + DUCK_DB, DUCK_MS);
    _stinger->play(path, false);
}

void JZSound::stinger_finished() {
    if (!_stinger_playing) return;
    _stinger_playing = false;
    if (_waiting_music) {
        // Copied out before the reset, which destroys the stored id. The new piece starts while
        // the bus is still ducked and rises with it.
        const QString waiting = *_waiting_music;
        _waiting_music.reset();
        switch_music(waiting);
    }
    fade_music_bus(MUSIC_DB, UNDUCK_MS);
}

// Voice lines.

void JZSound::speak_now(const QString& id) {
    const bool chinese = _setup.chinese ? _setup.chinese() : I18n::locale() == "zh_CN";
    const QString path = find(SoundCatalogue::voice_path(id, chinese));
    if (!path.isEmpty()) _speaker->play(path, false);
}

// A line begun in the former language is cut off; the next one takes its file by the new locale.
void JZSound::locale_changed() {
    _speaker->stop();
}

// Fades.

void JZSound::fade_player(AudioPlayer* player, double to, qint64 duration, bool stop_at_end) {
    // Starts from the player's present level and overwrites a running fade, so a reversed fade has
    // no jump in volume.
    _player_fades[player] = {_mixer.player_db(player), to, now(), duration, stop_at_end};
}

void JZSound::fade_music_bus(double to, qint64 duration) {
    _bus_fade = Fade{_mixer.volume_db(SoundMixer::MUSIC), to, now(), duration, false};
}

// Linear in decibels. From -40 to 0 over 800 ms, 200 ms after the start gives t = 0.25 and -30 dB.
// A start later than now counts as t = 0, and from the end onwards the exact target is returned.
double JZSound::faded(const Fade& fade, qint64 now) {
    if (fade.duration <= 0 || now - fade.start >= fade.duration) return fade.to;
    const double t = std::max<double>(0.0, double(now - fade.start) / double(fade.duration));
    return fade.from + (fade.to - fade.from) * t;
}

// The frame.

void JZSound::tick(int64_t now_ms) {
    const qint64 at = now_ms;
    std::vector<Delayed> due;
    for (auto it = _delayed.begin(); it != _delayed.end();) {
        if (it->due <= at) {
            due.push_back(std::move(*it));
            it = _delayed.erase(it);
        } else {
            ++it;
        }
    }
    // After a long frame several cues may be due together; they play by due time, and those with
    // equal times in the order they were scheduled.
    std::stable_sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) { return a.due < b.due; });
    for (const Delayed& cue : due) {
        if (cue.voice_line) {
            speak_now(cue.id);
        } else {
            play_now(cue.id, cue.volume_db);
        }
    }
    if (!_pending_ui.isEmpty()) {
        const QString id = _pending_ui;
        _pending_ui.clear();
        play_now(id, 0.0);
    }
    for (auto it = _player_fades.begin(); it != _player_fades.end();) {
        _mixer.set_player_db(it->first, faded(it->second, at));
        if (at - it->second.start >= it->second.duration) {
            // The level has just been set to its target, so a music player is already silent when
            // it stops.
            if (it->second.stop_at_end) it->first->stop();
            it = _player_fades.erase(it);
        } else {
            ++it;
        }
    }
    if (_bus_fade) {
        _mixer.set_volume_db(SoundMixer::MUSIC, faded(*_bus_fade, at));
        if (at - _bus_fade->start >= _bus_fade->duration) _bus_fade.reset();
    }
}

// Pausing.

void JZSound::application_state_changed(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) {
        _mixer.set_muted(SoundMixer::MASTER, false);
    } else if (_setup.mobile.value_or(false)) {
        _mixer.set_muted(SoundMixer::MASTER, true);
    }
}

// Buttons.

bool JZSound::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends Polish to a widget before it is first shown, which catches buttons wherever they
    // are created. The event itself is passed on.
    if (event->type() == QEvent::Polish) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) bind_button(button);
    }
    return QObject::eventFilter(watched, event);
}

void JZSound::bind_button(QAbstractButton* button) {
    // The mark on the button prevents a second connection, and so a doubled sound request, when
    // both the constructor and a later Polish event meet it.
    if (button->property(BOUND_PROPERTY).toBool()) return;
    button->setProperty(BOUND_PROPERTY, true);
    connect(button, &QAbstractButton::clicked, this, [button]() {
        // Read at the click, so a tag set or changed after binding still counts.
        const QString id = press_sound(button);
        if (id != SILENT) ui(id);
    });
}

// Room reactions.

void JZSound::connect_app() {
    AppEvents* app = _setup.app;
    if (!app) return;
    apply_settings();
    connect(app, &AppEvents::room_entered, this, [] { play("sfx_room_join"); });
    connect(app, &AppEvents::join_failed, this, [] { ui("sfx_ui_error"); });
    connect(app, &AppEvents::room_left, this, [this] { _room.forget(); });
    connect(app, &AppEvents::chat_added, this, [app](const nlohmann::json& message) {
        const QString sender = QString::fromStdString(read_string(message, "sender"));
        // One's own messages stay silent, as do others' while the chat panel is open.
        if (sender != app->local_id() && !app->chat_open()) play("sfx_chat_incoming");
    });
    connect(app, &AppEvents::connection_changed, this, [this, app](const QString& state) {
        if (state == "reconnecting") {
            play("sfx_connection_lost");
        } else if (state == "online" && app->in_room()) {
            play("sfx_connection_restored");
            // Follows a return to online inside a room; coming online without a room makes no
            // sound and leaves the room state alone.
            _room.rebase();
        }
    });
    connect(app, &AppEvents::room_updated, this, [this, app](const nlohmann::json& snapshot) {
        // The room tracker compares snapshots and names the cues to play; it is also told whether
        // the connection is online at that moment.
        const QStringList cues = _room.update(snapshot, app->local_id(), app->connection_state() == "online");
        for (const QString& cue : cues) play(cue);
    });
}

}  // namespace jz
