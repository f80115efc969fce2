#pragma once
// The widget the island board draws in: a QQuickWidget with a 3D stage where OpenGL exists,
// else a plain widget in the background colour, so screens and their tests run without GL.
// Either way this widget takes the pointer, wheel, touch, gesture and key input and hands each
// event on through `input`.
#include <QImage>
#include <QWidget>
#include <memory>

#include "island/scene/SceneMath.h"

class QQuickWidget;

namespace jz {

class Stage3D;

class BoardViewport : public QWidget {
    Q_OBJECT
public:
    // `samples`: multisampling of the 3D view.
    explicit BoardViewport(Rgba background, int samples = 4, QWidget* parent = nullptr);
    ~BoardViewport() override;

    // Whether this platform can draw the 3D view (not under the offscreen platform).
    static bool gl_available();
    // The 3D stage, or null on the plain fallback.
    Stage3D* stage() { return _stage.get(); }
    // Mirrors the stage's world and schedules a frame.
    void render_frame();
    // The last drawn frame (the 3D view's, or the plain widget's).
    QImage grab_frame();

signals:
    void input(QEvent* event);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    Rgba _background;
    QQuickWidget* _quick = nullptr;
    std::unique_ptr<Stage3D> _stage;
};

}  // namespace jz
