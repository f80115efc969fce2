#pragma once
// A 3D picture drawn away from any window: a world of its own, a transparent background, and
// rendered once, every frame or not at all; each rendered frame becomes `image`.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QTimer>
#include <memory>

#include "island/quick3d/Stage3D.h"

class QQuickWidget;

namespace jz {

class OffscreenPicture : public QObject {
    Q_OBJECT
public:
    enum class Mode { Once, EveryFrame, Never };

    // `samples`: multisampling, 0 for none.
    explicit OffscreenPicture(QSize size, int samples = 0, QObject* parent = nullptr);
    ~OffscreenPicture() override;

    Stage3D& stage() { return *_stage; }
    SceneNode& world() { return _stage->world(); }
    OrthoRig& rig() { return _stage->rig(); }

    // Once renders at the next turn of the event loop and then stops; EveryFrame renders about
    // 60 times a second until told otherwise.
    void set_mode(Mode mode);
    Mode mode() const { return _mode; }
    // Renders a frame now, whatever the mode.
    QImage render();
    const QImage& image() const { return _image; }

signals:
    void rendered(const QImage& image);

private:
    std::unique_ptr<QQuickWidget> _host;
    std::unique_ptr<Stage3D> _stage;
    QTimer _timer;
    Mode _mode = Mode::Never;
    QImage _image;
};

}  // namespace jz
