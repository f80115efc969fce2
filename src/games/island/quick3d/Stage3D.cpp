/*
 * Builds a View3D inside a QQuickWidget and fills it with a camera, lights and the mirrored scene.
 * Background and sampling calls write straight to the view's environment, while the ambient and
 * sun calls share one light that carries the ambient colour. The world and the rig are plain data:
 * their changes reach Quick 3D at the next sync, which mirrors the tree, copies the camera and
 * asks for a repaint.
 */
#include "Stage3D.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuaternion>
#include <QQuick3DObject>
#include <QQuickWidget>
#include <QVector3D>

#include "Quick3DFactory.h"
#include "SceneMirror.h"
#include <algorithm>

namespace jz {
namespace {

// `k` scales the colour and leaves alpha alone.
QColor color(Rgba c, float k = 1) { return QColor::fromRgbF(c.r * k, c.g * k, c.b * k, c.a); }


}  // namespace

Stage3D::Stage3D(QQuickWidget* host) : _host(host), _factory(std::make_unique<Quick3DFactory>(host->engine())) {
    QQmlComponent component(host->engine());
    component.setData("import QtQuick\nimport QtQuick3D\nView3D { environment: SceneEnvironment {} }\n", QUrl());
    _view = component.create();
    // qFatal ends the program, so the code after it can use _view without a test.
    if (!_view) qFatal("View3D: %s", qPrintable(component.errorString()));
    _host->setResizeMode(QQuickWidget::SizeRootObjectToView);
    _host->setContent(QUrl(), &component, _view);
    QObject* env = qvariant_cast<QObject*>(_view->property("environment"));
    Quick3DFactory::set_enum(env, "tonemapMode", "TonemapModeLinear");
    _scene = qvariant_cast<QQuick3DObject*>(_view->property("scene"));
    _camera = _factory->make("OrthographicCamera", _scene);
    _made.push_back(_camera);
    _view->setProperty("camera", QVariant::fromValue(_camera));
    _mirror = std::make_unique<SceneMirror>(*_factory, _scene);
    set_background(Rgba::hex("#000000"));
}

Stage3D::~Stage3D() {
    // The mirror's objects hang under _scene and were made through _factory, so they go while both
    // exist; lights and camera follow, newest first.
    _mirror.reset();
    for (auto it = _made.rbegin(); it != _made.rend(); ++it) delete *it;
}

void Stage3D::set_background(Rgba c) {
    QObject* env = qvariant_cast<QObject*>(_view->property("environment"));
    Quick3DFactory::set_enum(env, "backgroundMode", "Color");
    env->setProperty("clearColor", color(c));
}

void Stage3D::set_transparent() {
    QObject* env = qvariant_cast<QObject*>(_view->property("environment"));
    Quick3DFactory::set_enum(env, "backgroundMode", "Transparent");
    // The widget has a clear colour of its own, which would otherwise show behind the transparent
    // view.
    _host->setClearColor(Qt::transparent);
}

void Stage3D::set_multisampling(int samples) {
    QObject* env = qvariant_cast<QObject*>(_view->property("environment"));
    // 0 gives no antialiasing, 2 gives MSAA at medium quality and 4 at high; the quality is
    // written in each case.
    Quick3DFactory::set_enum(env, "antialiasingMode", samples > 1 ? "MSAA" : "NoAA");
    Quick3DFactory::set_enum(env, "antialiasingQuality", samples > 2 ? "High" : "Medium");
}

void Stage3D::set_ambient(Rgba c, float energy) {
    // Quick 3D keeps ambient light on a light, unscaled by its brightness: on the first sun, or
    // until one comes on a black light of its own (each light costs every shaded pixel).
    if (!_ambient) {
        _ambient = _factory->make("DirectionalLight", _scene);
        _made.push_back(_ambient);
        _ambient->setProperty("color", QColor(Qt::black));
    }
    // The energy is multiplied into the colour: white at 0.4 is stored as a 0.4 grey. This works
    // the same whether _ambient is its own light or the first sun.
    _ambient->setProperty("ambientColor", color(c, energy));
}

void Stage3D::add_sun(Quat r, Rgba c, float energy, float shadow_distance) {
    QQuick3DObject* sun = _factory->make("DirectionalLight", _scene);
    _made.push_back(sun);
    sun->setProperty("rotation", QQuaternion(r.w, r.x, r.y, r.z));
    sun->setProperty("color", color(c));
    sun->setProperty("brightness", energy);
    // Only the first sun takes over the ambient colour; later ones leave _ambient as it is.
    if (!_ambient_on_sun) {
        if (_ambient) {
            sun->setProperty("ambientColor", _ambient->property("ambientColor"));
            // Taken off the list before it is deleted, or the destructor would delete it again.
            _made.erase(std::find(_made.begin(), _made.end(), _ambient));
            delete _ambient;
        }
        _ambient = sun;
        _ambient_on_sun = true;
    }
    if (shadow_distance > 0) {
        sun->setProperty("castsShadow", true);
        sun->setProperty("shadowMapFar", shadow_distance);
        sun->setProperty("shadowFactor", 75.0);
        // 512 texels: pieces and buildings still cast clear shadows, and the map's render and blur
        // cost a quarter of the 1024-texel map on a software renderer.
        Quick3DFactory::set_enum(sun, "shadowMapQuality", "ShadowMapQualityMedium");
    }
}

void Stage3D::sync() {
    // Set before the rig is read below, so a resized host gets a fitting camera in the same frame.
    _rig.set_viewport(_host->width(), _host->height());
    _mirror->sync(_world);
    const Vec3 p = _rig.position();
    const Quat r = _rig.rotation();
    _camera->setProperty("position", QVector3D(p.x, p.y, p.z));
    _camera->setProperty("rotation", QQuaternion(r.w, r.x, r.y, r.z));
    // The camera's default near plane (10) would clip a close camera.
    _camera->setProperty("clipNear", _rig.near_plane());
    _camera->setProperty("clipFar", _rig.far_plane());
    // The same factor on both axes, so shapes are not stretched.
    _camera->setProperty("horizontalMagnification", _rig.magnification());
    _camera->setProperty("verticalMagnification", _rig.magnification());
    _host->update();
}

}  // namespace jz
