#pragma once
// A still picture of an item, building or prop: its scene is rendered once into an off-screen
// target and then shown, kept in its aspect ratio and centred, letting the pointer through.
// `pulse` bounces the model once, rendering every frame only while it runs. Where there is no
// OpenGL the scene is kept but nothing is drawn.
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "island/quick3d/OffscreenPicture.h"
#include "island/scene/IslandPreviewScene.h"

namespace jz {

class IslandPreviewPicture : public QWidget {
    Q_OBJECT
public:
    using Mode = OffscreenPicture::Mode;

    IslandPreviewPicture(IslandPreviewScene scene, QSize minimum, QWidget* parent = nullptr);
    ~IslandPreviewPicture() override;

    // An item's picture, at least 92 × 94.
    static std::unique_ptr<IslandPreviewPicture> item(const std::string& kind, QWidget* parent = nullptr);
    // A building's or prop's picture on its disc: at least 100 wide, `height` high, growing sideways.
    static std::unique_ptr<IslandPreviewPicture> model(const std::string& path, Rgba tint = Rgba::hex("#71c7bc"),
                                                       int height = 142, QWidget* parent = nullptr);

    // The model inside the picture's world and its scale at rest.
    SceneNode* preview_model() const { return _model; }
    const SceneNode& world() const;
    // The render target, or null without OpenGL.
    OffscreenPicture* preview_viewport() const { return _picture.get(); }
    const IslandPreviewScene& scene() const { return _scene; }
    // How the target renders now: Once until the first frame, Never when still, EveryFrame in a pulse.
    Mode render_mode() const;
    const QImage& image() const { return _image; }

    void pulse();
    // Moves a running pulse on by `seconds` (the pulse's timer calls it each frame).
    void advance(float seconds);
    bool pulsing() const { return _pulse_time >= 0; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void set_mode(Mode mode);

    IslandPreviewScene _scene;
    SceneNode* _model = nullptr;
    Vec3 _rest_scale;
    std::unique_ptr<OffscreenPicture> _picture;
    Mode _mode = Mode::Once;
    QImage _image;
    float _pulse_time = -1;
    QTimer _pulse_timer;
    QElapsedTimer _pulse_clock;
};

}  // namespace jz
