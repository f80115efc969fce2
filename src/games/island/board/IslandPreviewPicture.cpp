/*
 * Shows a rendered image of a small scene and redraws it only when a frame is due. One timer
 * drives it through the mode: `Once` draws a single frame and falls to `Never`, while `pulse`
 * selects `EveryFrame` until `advance` finishes the bounce. `render` lends the world to a renderer
 * that may be shared with other pictures, and painting only scales the stored image.
 */
#include "IslandPreviewPicture.h"

#include <QPainter>

#include "IslandPictureRenderer.h"
#include "IslandItemVisual.h"
#include "IslandModelPreview.h"

namespace jz {

IslandPreviewPicture::IslandPreviewPicture(IslandPreviewScene scene, QSize minimum, QWidget* parent)
    : QWidget(parent), _scene(std::move(scene)) {
    setMinimumSize(minimum);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The world moves out of `_scene`, leaving only the set-up there; `_model` still points into
    // the moved tree.
    _world = std::move(_scene.root);
    _model = _scene.model;
    if (_model) _rest_scale = _model->scale();
    _renderer = IslandPictureRenderer::for_scene(_scene);
    connect(&_frame_timer, &QTimer::timeout, this, [this] {
        // `restart` returns the milliseconds since the last frame, so a late timer moves the pulse
        // further instead of slowing it.
        if (_mode == Mode::EveryFrame) advance(float(_pulse_clock.restart()) / 1000.0f);
        render();
    });
    set_mode(Mode::Once);
}

IslandPreviewPicture::~IslandPreviewPicture() = default;

std::unique_ptr<IslandPreviewPicture> IslandPreviewPicture::item(const std::string& kind, QWidget* parent) {
    return std::make_unique<IslandPreviewPicture>(IslandItemVisual::preview_scene(kind), QSize(92, 94), parent);
}

std::unique_ptr<IslandPreviewPicture> IslandPreviewPicture::model(const std::string& path, Rgba tint, int height,
                                                                  QWidget* parent) {
    auto picture =
        std::make_unique<IslandPreviewPicture>(IslandModelPreview::preview_scene(path, tint), QSize(100, height), parent);
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    picture->setFixedHeight(height);
    return picture;
}

void IslandPreviewPicture::set_mode(Mode mode) {
    _mode = mode;
    if (mode == Mode::Never || !_renderer) {
        _frame_timer.stop();
        return;
    }
    // An interval of 0 fires as soon as the event loop is free, so the first frame comes after
    // construction; 16 ms is about 60 frames a second.
    _frame_timer.setInterval(mode == Mode::Once ? 0 : 16);
    _frame_timer.start();
}

QImage IslandPreviewPicture::render() {
    // Leaving `Once` stops the timer, otherwise its interval of 0 would draw without pause.
    if (_mode == Mode::Once) set_mode(Mode::Never);
    if (!_renderer) return {};
    _image = _renderer->render(_world);
    update();
    emit rendered(_image);
    return _image;
}

void IslandPreviewPicture::pulse() {
    if (!_model) return;
    // During a running pulse the current scale is already stretched; taking it as the resting
    // scale would leave the model at the wrong size.
    if (!pulsing()) _rest_scale = _model->scale();
    _pulse_time = 0;
    _pulse_clock.start();
    set_mode(Mode::EveryFrame);
}

void IslandPreviewPicture::advance(float seconds) {
    if (!pulsing()) return;
    _pulse_time += seconds;
    if (_pulse_time >= IslandModelPreview::PULSE_SECONDS) {
        _model->set_scale(_rest_scale);
        _pulse_time = -1;
        set_mode(Mode::Once);   // the resting frame, then still again
        return;
    }
    // Scales from the resting size, not the current one, so the factors don't multiply up from
    // frame to frame.
    _model->set_scale(_rest_scale * IslandModelPreview::pulse_factor(_pulse_time));
}

void IslandPreviewPicture::paintEvent(QPaintEvent*) {
    if (_image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 200 by 100 image in a 100 by 142 widget becomes 100 by 50 and starts at y = (142 - 50) / 2
    // = 46.
    const QSize fitted = _image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, _image);
}

}  // namespace jz
