/*
 * Hosts the board's 3D view and falls back to a flat fill when OpenGL cannot be used. The
 * constructor decides once: either it builds both `_quick` and `_stage`, or it leaves both null,
 * and the other methods pick their path by testing these pointers. Input takes the same route in
 * both cases, from `event` out through the `input` signal. Frames are requested with
 * `render_frame` and read back with `grab_frame`.
 */
#include "island/quick3d/BoardViewport.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QQuickWidget>
#include <QSurfaceFormat>
#include <QVBoxLayout>

#include "island/quick3d/Stage3D.h"

namespace jz {

// The result is worked out on the first call and kept for the run, so the QGuiApplication must
// exist by then. The two platform names are answered before a context is tried.
bool BoardViewport::gl_available() {
    static const bool available = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform == "offscreen" || platform == "minimal") return false;
        QOpenGLContext context;
        return context.create();
    }();
    return available;
}

BoardViewport::BoardViewport(Rgba background, int samples, QWidget* parent) : QWidget(parent), _background(background) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    if (!gl_available()) return;
    _quick = new QQuickWidget(this);
    QSurfaceFormat format = _quick->format();
    format.setSamples(samples);
    _quick->setFormat(format);
    // Input goes to this widget, not to the Quick scene (which has nothing to press).
    _quick->setAttribute(Qt::WA_TransparentForMouseEvents);
    _quick->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_quick);
    _stage = std::make_unique<Stage3D>(_quick);
    _stage->set_background(background);
    _stage->set_multisampling(samples);
}

// The stage works on `_quick`, which the QWidget base deletes as a child later, so the stage goes
// first. The header only forward-declares Stage3D, so this destructor has to be defined here,
// where the type is complete.
BoardViewport::~BoardViewport() { _stage.reset(); }

void BoardViewport::render_frame() {
    if (_stage) _stage->sync();
    else update();
}

QImage BoardViewport::grab_frame() {
    if (_quick) return _quick->grabFramebuffer();
    return grab().toImage();
}

bool BoardViewport::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: case QEvent::Wheel: case QEvent::TouchBegin: case QEvent::TouchUpdate:
        case QEvent::TouchEnd: case QEvent::TouchCancel: case QEvent::NativeGesture: case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Receivers get the bare pointer, which is valid only during this call, so they must
            // be connected directly and not queued. Returning true without calling QWidget::event
            // means handlers such as mousePressEvent do not run and Tab does not move the focus.
            emit input(e);
            return true;
        default:
            return QWidget::event(e);
    }
}

void BoardViewport::paintEvent(QPaintEvent*) {
    if (_quick) return;
    QPainter(this).fillRect(rect(), QColor::fromRgbF(_background.r, _background.g, _background.b));
}

}  // namespace jz
