/*
 * Paints the children of one scene layer as flat 2D shapes at their projected places. A visible
 * child without instances is drawn as a ring from its mesh bounds, and one with instances as a
 * disc for each. Nodes and camera are read afresh on each paint, so a change to them shows only
 * once the widget repaints.
 */
#include "LinkOverlay.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace jz {
namespace {

QColor colour_of(const SceneNode& node) {
    // A node without a material takes the default Rgba.
    const MaterialRef m = node.surface_material(0);
    const Rgba c = m ? m->color : Rgba{};
    return QColor::fromRgbF(c.r, c.g, c.b, c.a);
}

QPointF on_screen(const OrthoRig& rig, Vec3 p) {
    const auto s = rig.project(p);
    return {s[0], s[1]};
}

// The torus of a ring node: outer radius r and inner 0.86 r, from its mesh's bounds.
void paint_ring(QPainter& painter, const OrthoRig& rig, const SceneNode& ring) {
    // The bounds give the radius, so a node without a mesh draws nothing.
    if (!ring.mesh()) return;
    const Mat4 t = ring.global_transform();
    const float r = ring.mesh()->bounds().size().x / 2;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    // Two outlines of 32 points each, for example at radius 0.5 and 0.43. The odd-even rule leaves
    // the inner one open, and mapping every point through the node's transform turns the circles
    // into the ellipses the camera sees.
    for (float radius : {r, 0.86f * r}) {
        QPolygonF outline;
        for (int k = 0; k < 32; ++k) {
            const float a = 2 * std::numbers::pi_v<float> * float(k) / 32;
            outline << on_screen(rig, t.map_point({radius * std::cos(a), 0, radius * std::sin(a)}));
        }
        path.addPolygon(outline);
        path.closeSubpath();
    }
    painter.fillPath(path, colour_of(ring));
}

}  // namespace

LinkOverlay::LinkOverlay(const SceneNode& layer, const OrthoRig& rig, QWidget* parent)
    : QWidget(parent), _layer(layer), _rig(rig) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LinkOverlay::paintEvent(QPaintEvent*) {
    if (!_layer.visible()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const float k = _rig.magnification();
    for (const auto& child : _layer.children()) {
        if (!child->visible()) continue;
        if (child->instances().empty()) {
            paint_ring(painter, _rig, *child);
            continue;
        }
        const float radius = child->mesh() ? child->mesh()->bounds().size().x / 2 : 0;
        const Mat4 t = child->global_transform();
        painter.setBrush(colour_of(*child));
        for (const SceneInstance& dot : child->instances()) {
            // The mesh radius times the dot's own scale is a scene length, and the magnification
            // turns it into a screen length. Only scale.x counts, as a disc has one radius.
            const float r = radius * dot.scale.x * k;
            painter.drawEllipse(on_screen(_rig, t.map_point(dot.position)), r, r);
        }
    }
}

}  // namespace jz
