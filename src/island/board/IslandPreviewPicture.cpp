/*
 * Shows a small 3D scene as a widget by rendering it off-screen and painting the last image
 * received. The constructor hands the scene to the render target and asks for one frame; each
 * finished frame replaces the stored image and schedules a repaint. A pulse switches to continuous
 * rendering while a timer scales the model, then restores the resting scale and asks for one last
 * frame.
 */
#include "island/board/IslandPreviewPicture.h"

#include <QPainter>

#include "island/quick3d/BoardViewport.h"
#include "island/scene/IslandItemVisual.h"
#include "island/scene/IslandModelPreview.h"

namespace jz {

IslandPreviewPicture::IslandPreviewPicture(IslandPreviewScene scene, QSize minimum, QWidget* parent)
    : QWidget(parent), _scene(std::move(scene)) {
    setMinimumSize(minimum);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The pointer is taken before the scene's root moves into the stage. Only ownership of the
    // tree changes hands there, so the node keeps its address.
    _model = _scene.model;
    if (_model) _rest_scale = _model->scale();
    if (BoardViewport::gl_available()) {
        _picture = std::make_unique<OffscreenPicture>(QSize(_scene.width, _scene.height), _scene.samples);
        Stage3D& stage = _picture->stage();
        stage.set_ambient(_scene.ambient, _scene.ambient_energy);
        stage.add_sun(_scene.sun, Rgba::hex("#ffffff"), _scene.sun_energy);
        _picture->rig().set_view_height(_scene.view_height);
        _picture->rig().look_at(_scene.eye, _scene.target);
        stage.world().add_child(std::move(_scene.root));
        connect(_picture.get(), &OffscreenPicture::rendered, this, [this](const QImage& image) {
            _image = image;
            // A single request is now fulfilled. During a pulse the mode is left alone so that
            // frames keep coming.
            if (_mode == Mode::Once) _mode = Mode::Never;
            update();
        });
    }
    set_mode(Mode::Once);
    _pulse_timer.setInterval(16);
    connect(&_pulse_timer, &QTimer::timeout, this, [this] {
        // The step is the time really elapsed, not the nominal 16 ms, so a late tick of 40 ms
        // advances the bounce by 0.04 s and its length stays the same.
        const float dt = float(_pulse_clock.restart()) / 1000.0f;
        advance(dt);
    });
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

const SceneNode& IslandPreviewPicture::world() const {
    // Once the stage has taken the root, the scene's own pointer is empty, so it may be followed
    // only when there is no render target.
    return _picture ? _picture->stage().world() : *_scene.root;
}

IslandPreviewPicture::Mode IslandPreviewPicture::render_mode() const { return _picture ? _picture->mode() : _mode; }

void IslandPreviewPicture::set_mode(Mode mode) {
    _mode = mode;
    if (_picture) _picture->set_mode(mode);
}

void IslandPreviewPicture::pulse() {
    if (!_model) return;
    // A pulse restarted in mid-bounce keeps the earlier resting scale; reading the model now would
    // make its momentary size permanent.
    if (!pulsing()) _rest_scale = _model->scale();
    _pulse_time = 0;
    set_mode(Mode::EveryFrame);
    _pulse_clock.start();
    _pulse_timer.start();
}

void IslandPreviewPicture::advance(float seconds) {
    if (!pulsing()) return;
    _pulse_time += seconds;
    if (_pulse_time >= IslandModelPreview::PULSE_SECONDS) {
        // The exact resting scale is set before the last frame is requested, so that the still
        // picture shows no remnant of the bounce.
        _model->set_scale(_rest_scale);
        _pulse_time = -1;
        _pulse_timer.stop();
        set_mode(Mode::Once);   // the resting frame, then still again
        return;
    }
    _model->set_scale(_rest_scale * IslandModelPreview::pulse_factor(_pulse_time));
}

void IslandPreviewPicture::paintEvent(QPaintEvent*) {
    if (_image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = _image.size().scaled(size(), Qt::KeepAspectRatio);
    // The spare space is split evenly: a 200 × 100 image in a 100 × 100 widget becomes 100 × 50
    // and starts 25 pixels down.
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, _image);
}

}  // namespace jz
