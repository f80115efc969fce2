#pragma once
// The sound service plays through this, so that tests can record what would be heard.
#include <memory>

#include <QObject>
#include <QString>

namespace jz {

class AudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts the file from its beginning, replacing whatever was playing.
    virtual void play(const QString& path, bool loop) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    // Linear amplitude: 0 silent, 1 as recorded.
    virtual void set_gain(double gain) = 0;
signals:
    // The file played to its end, or could not be played; never after `stop`.
    void finished();
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::unique_ptr<AudioPlayer> make_player(const QString& name) = 0;
};

}  // namespace jz
