#pragma once
// A still picture of an item, building or prop: its scene is rendered once and then shown, kept
// in its aspect ratio and centred, letting the pointer through. `pulse` bounces the model once,
// rendering every frame only while it runs. Where there is no OpenGL the scene is kept but
// nothing is drawn.
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "IslandPreviewScene.h"

namespace jz {

class IslandPictureRenderer;

class IslandPreviewPicture : public QWidget {
    Q_OBJECT
public:
    // Once: a frame is due; EveryFrame: during a pulse; Never: still.
    enum class Mode { Once, EveryFrame, Never };

    IslandPreviewPicture(IslandPreviewScene scene, QSize minimum, QWidget* parent = nullptr);
    ~IslandPreviewPicture() override;

    // An item's picture, at least 92 × 94.
    static std::unique_ptr<IslandPreviewPicture> item(const std::string& kind, QWidget* parent = nullptr);
    // A building's or prop's picture on its disc: at least 100 wide, `height` high, growing sideways.
    static std::unique_ptr<IslandPreviewPicture> model(const std::string& path, Rgba tint = Rgba::hex("#71c7bc"),
                                                       int height = 142, QWidget* parent = nullptr);

    // The model inside the picture's world.
    SceneNode* preview_model() const { return _model; }
    const SceneNode& world() const { return *_world; }
    // What the picture is drawn with; null without OpenGL.
    IslandPictureRenderer* preview_viewport() const { return _renderer.get(); }
    const IslandPreviewScene& scene() const { return _scene; }
    Mode render_mode() const { return _mode; }
    const QImage& image() const { return _image; }
    // Draws a frame now, whatever the mode.
    QImage render();

    void pulse();
    // Moves a running pulse on by `seconds` (the pulse's timer calls it each frame).
    void advance(float seconds);
    bool pulsing() const { return _pulse_time >= 0; }

signals:
    void rendered(const QImage& image);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void set_mode(Mode mode);

    IslandPreviewScene _scene;      // the set-up; its world lives in `_world`
    std::unique_ptr<SceneNode> _world;
    SceneNode* _model = nullptr;
    Vec3 _rest_scale;
    std::shared_ptr<IslandPictureRenderer> _renderer;
    Mode _mode = Mode::Never;
    QImage _image;
    float _pulse_time = -1;
    QTimer _frame_timer;
    QElapsedTimer _pulse_clock;
};

}  // namespace jz
