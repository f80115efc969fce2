/*
 * Makes text into a flat scene node that can be turned towards the camera. The text is painted
 * into an image, stored as PNG bytes in a texture and laid on an unlit, blended rectangle. Turning
 * is a separate step that sets the rotation once, so it has to be repeated whenever the camera or
 * a parent node turns.
 */
#include "island/quick3d/BillboardText.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/UiKit.h"

namespace jz {
namespace {

QColor qcolor(Rgba c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a); }

// The drawn text: fill over a stroke twice the outline wide, with room for the stroke.
QImage picture(const QString& text, const BillboardStyle& style) {
    QFont font = UiKit::font(style.bold);
    font.setPixelSize(style.pixel_size);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect().adjusted(-style.outline_px - 1, -style.outline_px - 1,
                                                    style.outline_px + 1, style.outline_px + 1);
    // Rounding up keeps the edge from being cut, and the minimum of 1 keeps the later division by
    // the image height valid.
    QImage image(std::max(1, int(std::ceil(box.width()))), std::max(1, int(std::ceil(box.height()))),
                 QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-box.topLeft());
    // The stroke is centred on the glyph edge and the fill then covers its inner half: an outline
    // of 3 uses a pen of 6 and leaves 3 visible.
    p.strokePath(path, QPen(qcolor(style.outline), style.outline_px * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, qcolor(style.fill));
    return image;
}

}  // namespace

std::unique_ptr<SceneNode> BillboardText::make(const QString& text, const BillboardStyle& style) {
    const QImage image = picture(text, style);
    auto texture = std::make_shared<SceneTexture>();
    texture->name = "billboard text";
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    texture->bytes.assign(png.begin(), png.end());
    auto material = std::make_shared<SceneMaterial>();
    material->name = "billboard text";
    material->unshaded = true;
    material->alpha_blend = true;
    material->texture = texture;

    // The width follows the image's proportions: 200 × 50 pixels at a world height of 0.5 gives a
    // width of 2.
    const float h = style.world_height, w = h * float(image.width()) / float(image.height());
    SceneSurface quad;
    // The lower edge lies at height 0, so the text stands on the node's origin and is centred
    // sideways.
    quad.positions = {{-w / 2, 0, 0}, {w / 2, 0, 0}, {w / 2, h, 0}, {-w / 2, h, 0}};
    quad.normals.assign(4, {0, 0, 1});
    quad.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // v runs down the picture
    quad.indices = {0, 1, 2, 0, 2, 3};
    quad.material = material;
    auto mesh = std::make_shared<SceneMesh>();
    mesh->name = "billboard";
    mesh->surfaces.push_back(std::move(quad));
    auto node = std::make_unique<SceneNode>("Billboard");
    node->set_mesh(mesh);
    return node;
}

void BillboardText::face(SceneNode& node, const OrthoRig& rig) {
    Quat parents;
    // Each ancestor is multiplied on the left, giving the combined rotation from the root down to
    // the direct parent.
    for (const SceneNode* p = node.parent(); p; p = p->parent()) parents = p->rotation() * parents;
    // Negating the vector part inverts a rotation only for a unit quaternion. Applied before the
    // camera's rotation it cancels the parents: under a parent turned 90° about the same axis as a
    // camera at 30°, the node gets -60°.
    const Quat inverse{-parents.x, -parents.y, -parents.z, parents.w};
    node.set_rotation((inverse * rig.rotation()).normalized());
}

}  // namespace jz
