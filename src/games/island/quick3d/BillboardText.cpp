/*
 * Draws a caption into an image, puts that image as a texture on an unshaded quad, and hands out
 * scene nodes that share the quad. A request first looks through a short list keyed by text and
 * style; a miss draws the picture and builds the mesh. Turning toward the camera is a separate
 * step that only writes the node's rotation, so it has to be repeated when the camera or a parent
 * turns. The list is shared by all callers and has no lock, so calls must not overlap between
 * threads.
 */
#include "BillboardText.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "UiKit.h"

namespace jz {
namespace {

QColor qcolor(Rgba c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a); }

// The drawn text: fill over a stroke twice the outline wide, with room for the stroke.
QImage picture(const QString& text, const BillboardStyle& style) {
    QFont font = UiKit::font(style.bold);
    font.setPixelSize(style.pixel_size);
    QPainterPath path;
    const QFontMetricsF metrics(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        path.addText(-metrics.horizontalAdvance(lines[i]) / 2, i * metrics.lineSpacing(), font, lines[i]);
    // The pen reaches outline_px past the glyph edge and the extra pixel takes the soft edge: an
    // outline of 6 grows the box by 7 on each side.
    const QRectF box = path.boundingRect().adjusted(-style.outline_px - 1, -style.outline_px - 1,
                                                    style.outline_px + 1, style.outline_px + 1);
    // At least 1 by 1, since quad_of() divides by the height.
    QImage image(std::max(1, int(std::ceil(box.width()))), std::max(1, int(std::ceil(box.height()))),
                 QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-box.topLeft());
    // The pen is centred on the glyph edge, so its inner half lies over the letters; the fill has
    // to come second to cover it.
    p.strokePath(path, QPen(qcolor(style.outline), style.outline_px * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, qcolor(style.fill));
    return image;
}

// Drawing an outlined text is slow and the same captions come back (every map load, every
// language switch back), so the last quads made are kept, shared by every node showing them.
struct Made {
    QString key;
    MeshRef mesh;
};
constexpr std::size_t kKept = 64;

QString key_of(const QString& text, const BillboardStyle& s) {
    // The text is put in last: with chained arg() calls, a "%5" inside a caption would otherwise
    // be taken for the place of a later value.
    return QStringLiteral("%1|%2|%3|%4,%5,%6,%7|%8,%9,%10,%11|%12|%13|%14")
        .arg(s.pixel_size).arg(s.bold).arg(s.outline_px)
        .arg(s.fill.r).arg(s.fill.g).arg(s.fill.b).arg(s.fill.a)
        .arg(s.outline.r).arg(s.outline.g).arg(s.outline.b).arg(s.outline.a)
        .arg(s.world_height).arg(s.pixel_world).arg(text);
}

MeshRef quad_of(const QString& text, const BillboardStyle& style);

}  // namespace

std::unique_ptr<SceneNode> BillboardText::make(const QString& text, const BillboardStyle& style) {
    static std::vector<Made> kept;
    const QString key = key_of(text, style);
    auto found = std::find_if(kept.begin(), kept.end(), [&](const Made& m) { return m.key == key; });
    if (found == kept.end()) {
        // The quad made longest ago goes, however recently it was used. Nodes still showing it
        // hold their own reference.
        if (kept.size() >= kKept) kept.erase(kept.begin());
        kept.push_back({key, quad_of(text, style)});
        found = kept.end() - 1;
    }
    auto node = std::make_unique<SceneNode>("Billboard");
    node->set_mesh(found->mesh);
    return node;
}

namespace {

MeshRef quad_of(const QString& text, const BillboardStyle& style) {
    const QImage image = picture(text, style);
    auto texture = std::make_shared<SceneTexture>();
    texture->name = "billboard text";
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 100);   // stored, not squeezed: made at run time, decoded at once
    texture->bytes.assign(png.begin(), png.end());
    auto material = std::make_shared<SceneMaterial>();
    material->name = "billboard text";
    material->unshaded = true;
    material->alpha_blend = true;
    material->texture = texture;

    // With pixel_world 0.01 a picture 200 by 80 pixels gives a quad 2 by 0.8 units. Otherwise
    // world_height spans the picture with its margins and all its lines.
    const float h = style.pixel_world > 0 ? style.pixel_world * float(image.height()) : style.world_height;
    const float w = h * float(image.width()) / float(image.height());
    SceneSurface quad;
    quad.positions = {{-w / 2, 0, 0}, {w / 2, 0, 0}, {w / 2, h, 0}, {-w / 2, h, 0}};
    quad.normals.assign(4, {0, 0, 1});
    quad.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // v runs down the picture
    quad.indices = {0, 1, 2, 0, 2, 3};
    quad.material = material;
    auto mesh = std::make_shared<SceneMesh>();
    mesh->name = "billboard";
    mesh->surfaces.push_back(std::move(quad));
    return mesh;
}

}  // namespace

void BillboardText::face(SceneNode& node, const OrthoRig& rig) {
    Quat parents;
    // Walking upward, each parent's turn is multiplied on the left, so the topmost one ends up
    // outermost.
    for (const SceneNode* p = node.parent(); p; p = p->parent()) parents = p->rotation() * parents;
    // For unit quaternions the conjugate is the inverse. It cancels the parents' turns, leaving
    // the rig's rotation as the node's turn in the scene.
    const Quat inverse{-parents.x, -parents.y, -parents.z, parents.w};
    node.set_rotation((inverse * rig.rotation()).normalized());
}

}  // namespace jz
