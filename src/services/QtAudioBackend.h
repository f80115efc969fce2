#pragma once
// Plays through Qt Multimedia: WAV effects with QSoundEffect, Ogg and MP3 streams with
// QMediaPlayer. Without an audio device the players stay silent (a stream finishes at once).
#include "AudioBackend.h"

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

namespace jz {

class QtAudioPlayer : public AudioPlayer {
    Q_OBJECT
public:
    explicit QtAudioPlayer(QObject* parent = nullptr);
    void play(const QString& path, bool loop) override;
    void stop() override;
    bool playing() const override;
    void set_gain(double gain) override;

private:
    void make_effect();
    void make_stream();

    QSoundEffect* _effect = nullptr;
    QMediaPlayer* _stream = nullptr;
    QAudioOutput* _output = nullptr;
    double _gain = 1.0;
    bool _active = false;  // started and neither stopped nor finished
};

class QtAudioBackend : public AudioBackend {
public:
    std::unique_ptr<AudioPlayer> make_player(const QString& name) override;
};

}  // namespace jz
