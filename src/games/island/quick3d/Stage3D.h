#pragma once
// One 3D view in a QQuickWidget: the View3D with its environment, an orthographic camera driven
// by an OrthoRig, lights, and the mirror of a scene tree of its own (`world`). `sync` brings the
// Quick 3D side up to date and is called once a frame by the owner.
#include <QObject>
#include <memory>
#include <vector>

#include "OrthoRig.h"
#include "SceneNode.h"

class QQuick3DObject;
class QQuickWidget;

namespace jz {

class Quick3DFactory;
class SceneMirror;

class Stage3D {
public:
    explicit Stage3D(QQuickWidget* host);
    ~Stage3D();
    Stage3D(const Stage3D&) = delete;
    Stage3D& operator=(const Stage3D&) = delete;

    SceneNode& world() { return _world; }
    OrthoRig& rig() { return _rig; }
    SceneMirror& mirror() { return *_mirror; }

    void set_background(Rgba color);
    void set_transparent();
    // 0, 2 or 4 samples.
    void set_multisampling(int samples);
    void set_ambient(Rgba color, float energy);
    // A directional light turned by `rotation`; shadows up to `shadow_distance` (0: none).
    void add_sun(Quat rotation, Rgba color, float energy, float shadow_distance = 0);

    // Mirrors the world and places the camera for the host's current size.
    void sync();

private:
    QQuickWidget* _host;
    std::unique_ptr<Quick3DFactory> _factory;
    QObject* _view = nullptr;
    QQuick3DObject* _scene = nullptr;
    QQuick3DObject* _camera = nullptr;
    QQuick3DObject* _ambient = nullptr;  // the light that carries the ambient colour
    bool _ambient_on_sun = false;
    std::vector<QQuick3DObject*> _made;   // camera and lights, deleted before the view
    std::unique_ptr<SceneMirror> _mirror;
    SceneNode _world;
    OrthoRig _rig;
};

}  // namespace jz
