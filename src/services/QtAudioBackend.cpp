/*
 * Each player creates its Qt objects on first use and keeps them as children: a sound effect for
 * paths ending in ".wav", a media player with its output for the rest. The _active flag ties the
 * two together: play sets it, stop clears it, and the Qt callbacks report an end only while it is
 * set, clearing it before they emit.
 */
#include "QtAudioBackend.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

namespace jz {

QtAudioPlayer::QtAudioPlayer(QObject* parent) : AudioPlayer(parent) {}

void QtAudioPlayer::make_effect() {
    if (_effect) return;
    _effect = new QSoundEffect(this);
    _effect->setVolume(float(_gain));
    connect(_effect, &QSoundEffect::playingChanged, this, [this]() {
        // A source that is still loading is not playing either, so that state must not count as
        // the end.
        if (!_effect->isPlaying() && _active && _effect->status() != QSoundEffect::Loading) {
            _active = false;
            emit finished();
        }
    });
    connect(_effect, &QSoundEffect::statusChanged, this, [this]() {
        if (_effect->status() == QSoundEffect::Error && _active) {
            _active = false;
            emit finished();
        }
    });
}

void QtAudioPlayer::make_stream() {
    if (_stream) return;
    _stream = new QMediaPlayer(this);
    _output = new QAudioOutput(this);
    _output->setVolume(float(_gain));
    _stream->setAudioOutput(_output);
    connect(_stream, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if ((status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) && _active) {
            _active = false;
            emit finished();
        }
    });
    connect(_stream, &QMediaPlayer::errorOccurred, this, [this]() {
        if (_active) {
            _active = false;
            emit finished();
        }
    });
}

void QtAudioPlayer::play(const QString& path, bool loop) {
    // Silences whichever of the two objects was in use, as the new path may need the other one.
    stop();
    const QUrl url = QUrl::fromLocalFile(path);
    _active = true;
    if (path.endsWith(".wav", Qt::CaseInsensitive)) {
        make_effect();
        _effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
        if (_effect->source() != url) _effect->setSource(url);
        _effect->play();
    } else if (QMediaDevices::audioOutputs().isEmpty()) {
        // No device to play to: finish as a file that cannot play. Some media back-ends crash
        // on their render thread when a stream starts without one.
        _active = false;
        // Emitted before play returns, so a listener must be connected and ready by then.
        emit finished();
    } else {
        make_stream();
        _stream->setLoops(loop ? QMediaPlayer::Infinite : 1);
        if (_stream->source() != url) _stream->setSource(url);
        _stream->setPosition(0);
        _stream->play();
    }
}

void QtAudioPlayer::stop() {
    // Cleared before the Qt objects stop, because their change signals can arrive inside these
    // calls and would otherwise be reported as a finish.
    _active = false;
    if (_effect) _effect->stop();
    if (_stream) _stream->stop();
}

bool QtAudioPlayer::playing() const {
    return _active;
}

void QtAudioPlayer::set_gain(double gain) {
    // Kept so that an object made later starts at this gain.
    _gain = gain;
    if (_effect) _effect->setVolume(float(gain));
    if (_output) _output->setVolume(float(gain));
}

std::unique_ptr<AudioPlayer> QtAudioBackend::make_player(const QString& name) {
    auto player = std::make_unique<QtAudioPlayer>();
    player->setObjectName(name);
    return player;
}

}  // namespace jz
