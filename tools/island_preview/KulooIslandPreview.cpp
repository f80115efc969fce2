/*
 * Shows the island map in a viewport that fills the window and lets the user orbit it. The
 * constructor lights the stage, loads the map and starts a timer; each tick places the camera and
 * renders. Input arrives through the viewport's signal and changes only the orbit state, which
 * place_camera() then carries to the stage's rig. In capture mode the ticks are also counted,
 * until one picture is written and the application exits with the result.
 */
#include "KulooIslandPreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdio>

#include "BoardViewport.h"
#include "IslandOptions.h"
#include "Language.h"
#include "IslandArtifacts.h"
#include "Stage3D.h"
#include "UiKit.h"

namespace jz {

KulooIslandPreview::KulooIslandPreview(bool capture, QWidget* parent)
    : QWidget(parent), _viewport(new BoardViewport(Rgba::hex(IslandMapScenery::SKY), 4, this)), _capture(capture) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_viewport);
    connect(_viewport, &BoardViewport::input, this, &KulooIslandPreview::input);
    // Without a stage, or when the map does not load, the window still opens and the timer still
    // runs.
    if (Stage3D* stage = _viewport->stage()) {
        IslandMapScenery::light(*stage);
        const std::string map_id(IslandOptions::DEFAULT_MAP);
        const json definition = _map.definition(map_id);
        if (auto model = _map.load(definition, json::object())) {
            // The tree takes ownership of the model here, so attach() works on the node that
            // add_child() returns.
            SceneNode* placed = stage->world().add_child(std::move(model));
            _map.attach(*placed, map_id);
        }
    }
    if (!_capture) {
        _hint = new QLabel(translated(QStringLiteral("酷噜海岛  ·  拖动旋转  /  滚轮缩放  /  R 复位")), this);
        QFont font = UiKit::font();
        font.setPixelSize(16);
        _hint->setFont(font);
        _hint->setStyleSheet("color: white; background: transparent;");
        auto* shadow = new QGraphicsDropShadowEffect(_hint);
        shadow->setColor(QColor("#145c7a"));
        shadow->setOffset(1, 2);
        shadow->setBlurRadius(0);
        _hint->setGraphicsEffect(shadow);
        // The label lies over the viewport, so without this a drag or wheel turn starting on the
        // text would not reach the map.
        _hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        _hint->move(20, 16);
        _hint->adjustSize();
    }
    connect(&_frames, &QTimer::timeout, this, &KulooIslandPreview::frame);
    _frames.start(16);
}

KulooIslandPreview::~KulooIslandPreview() = default;

QString KulooIslandPreview::artifacts_folder() {
    return QDir::cleanPath(QString::fromStdString(island_artifacts_folder().string()));
}

void KulooIslandPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place_camera();
}

// The order matters: the orbit reads the rig's viewport size for its aspect, and the captions are
// placed from the finished camera.
void KulooIslandPreview::place_camera() {
    Stage3D* stage = _viewport->stage();
    if (!stage) return;
    OrthoRig& rig = stage->rig();
    rig.set_viewport(float(_viewport->width()), float(_viewport->height()));
    _orbit.place(rig);
    _map.place_captions(rig, true);
}

void KulooIslandPreview::frame() {
    place_camera();
    _viewport->render_frame();
    // The count rises before the comparison, so with a limit of 12 the picture is taken on the
    // 13th frame.
    if (_capture && ++_drawn > CAPTURE_AFTER_FRAMES) capture();
}

void KulooIslandPreview::capture() {
    // exit() only asks the event loop to end, so the timer is stopped first to keep a further tick
    // from capturing again.
    _frames.stop();
    // Grabbing draws the frame as it stands now.
    const QImage picture = _viewport->grab_frame();
    const QString folder = artifacts_folder();
    // The checks short-circuit: an empty picture creates no folder, and a folder that can't be
    // made skips the save. Any of these failures gives exit code 1.
    const bool saved = !picture.isNull() && QDir().mkpath(folder) && picture.save(folder + "/" + CAPTURE_FILE, "PNG");
    std::printf("kuloo_island_preview capture: %s\n", saved ? "OK" : "FAILED");
    std::fflush(stdout);
    QCoreApplication::exit(saved ? 0 : 1);
}

// Cases that leave the switch with break go on to place the camera again; those that return leave
// it as it was.
void KulooIslandPreview::input(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) return;
            _dragging = event->type() == QEvent::MouseButtonPress;
            _last = e->position();
            _viewport->setFocus();
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!_dragging) return;
            const QPointF d = e->position() - _last;
            // Moving the reference point on each event makes every drag a small step rather than
            // the whole distance since the press.
            _last = e->position();
            _orbit.drag(float(d.x()), float(d.y()));
            break;
        }
        case QEvent::TouchBegin: case QEvent::TouchUpdate: {
            auto* e = static_cast<QTouchEvent*>(event);
            // Accepting the touch keeps its later updates coming to the viewport. Only the first
            // point turns the orbit, so further fingers add nothing.
            event->accept();
            if (e->points().isEmpty()) return;
            const QEventPoint& p = e->points().first();
            if (p.state() == QEventPoint::State::Updated) {
                const QPointF d = p.position() - p.lastPosition();
                _orbit.drag(float(d.x()), float(d.y()));
            }
            break;
        }
        case QEvent::Wheel: {
            const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (steps == 0) return;
            _orbit.wheel(steps > 0);
            break;
        }
        case QEvent::NativeGesture: {
            auto* e = static_cast<QNativeGestureEvent*>(event);
            if (e->gestureType() != Qt::ZoomNativeGesture) return;
            // Qt reports a pinch as a change around zero: 0.1 becomes a factor of 1.1, which
            // divides a zoom of 1 to about 0.91.
            _orbit.magnify(float(1 + e->value()));
            break;
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_R) return;
            _orbit.reset();
            break;
        default:
            return;
    }
    place_camera();
}

}  // namespace jz
