/*
 * Renders a stage through a QQuickWidget that never reaches a screen and keeps each frame as an
 * image. The timer drives `render` according to the mode, and direct calls to `render` work beside
 * it.
 */
#include "island/quick3d/OffscreenPicture.h"

#include <QQuickWidget>
#include <QSurfaceFormat>

namespace jz {

OffscreenPicture::OffscreenPicture(QSize size, int samples, QObject* parent)
    : QObject(parent), _host(std::make_unique<QQuickWidget>()) {
    QSurfaceFormat format = _host->format();
    // Without an alpha channel in the framebuffer the transparent background would be lost in the
    // grabbed image.
    format.setAlphaBufferSize(8);
    _host->setFormat(format);
    _host->setAttribute(Qt::WA_DontShowOnScreen);
    _host->resize(size);
    // Shown, but never on a screen: the widget only sets up its rendering once shown.
    _host->show();
    _stage = std::make_unique<Stage3D>(_host.get());
    _stage->set_transparent();
    _stage->set_multisampling(samples);
    _timer.setInterval(16);
    connect(&_timer, &QTimer::timeout, this, [this] {
        if (_mode == Mode::Once) {
            // The mode changes before the frame is drawn, so a receiver of `rendered` may ask for
            // another Once and that request is kept.
            _mode = Mode::Never;
            _timer.stop();
        }
        render();
    });
}

OffscreenPicture::~OffscreenPicture() {
    // The stage was built on the host widget, so it is destroyed while the host still exists.
    _stage.reset();
}

void OffscreenPicture::set_mode(Mode mode) {
    _mode = mode;
    if (mode == Mode::Never) {
        _timer.stop();
        return;
    }
    _timer.setInterval(mode == Mode::Once ? 0 : 16);
    _timer.start();
}

QImage OffscreenPicture::render() {
    _stage->sync();
    _image = _host->grabFramebuffer().convertToFormat(QImage::Format_ARGB32);
    emit rendered(_image);
    return _image;
}

}  // namespace jz
