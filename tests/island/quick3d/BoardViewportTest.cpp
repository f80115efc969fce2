/*
 * Checks what can be tested without drawing in OpenGL: the viewport's fallback as a plain coloured
 * widget, and the geometry of billboard text, read from its mesh and transforms.
 */
#include "island/quick3d/BoardViewport.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "island/quick3d/BillboardText.h"

namespace jz {
namespace {

TEST(BoardViewport, WithoutOpenGLIsAPlainWidgetThatTakesInput) {
    if (BoardViewport::gl_available()) GTEST_SKIP() << "covered by the render tests";
    BoardViewport view(Rgba::hex("#129dd2"));
    view.resize(320, 180);
    EXPECT_EQ(view.stage(), nullptr);
    view.render_frame();
    EXPECT_EQ(QColor(view.grab_frame().pixel(2, 2)), QColor("#129dd2"));
    int seen = 0;
    // Adds 1 for a button press and 0 for other events, so the final count also shows that the
    // press is delivered exactly once.
    QObject::connect(&view, &BoardViewport::input, [&](QEvent* e) { seen += e->type() == QEvent::MouseButtonPress; });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&view, &press);
    EXPECT_EQ(seen, 1);
}

TEST(BillboardText, QuadKeepsThePicturesAspectAndFacesTheCamera) {
    auto node = BillboardText::make("Hello", {.world_height = 2});
    const Box3 box = node->mesh()->bounds();
    EXPECT_NEAR(box.size().y, 2, 1e-5);
    EXPECT_GT(box.size().x, 4);  // five letters are wider than tall
    EXPECT_NEAR(box.min.y, 0, 1e-6);
    const auto& material = *node->mesh()->surfaces[0].material;
    EXPECT_TRUE(material.unshaded && material.alpha_blend && material.texture);

    SceneNode parent;
    // The turned parent makes face() account for inherited rotation: if it set the local rotation
    // as though the parent were straight, the normal would end up pointing away from the camera's
    // line of view.
    parent.set_rotation(Quat::from_euler_degrees(0, 70, 0));
    SceneNode* text = parent.add_child(std::move(node));
    OrthoRig rig;
    rig.look_at({10, 20, 30}, {0, 0, 0});
    BillboardText::face(*text, rig);
    // In the world the quad's normal points back along the camera's view.
    const Vec3 normal = text->global_transform().map_vector({0, 0, 1}).normalized();
    EXPECT_NEAR(normal.dot(-rig.forward()), 1, 1e-5);
}

}  // namespace
}  // namespace jz
