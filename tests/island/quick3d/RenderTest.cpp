/*
 * Draws scenes with OpenGL, on screen through BoardViewport and to images through
 * OffscreenPicture, and judges the result by its pixels. Several checks turn a world position into
 * a pixel with the rig's project, so they hold only while the camera stays as it was when the
 * image was drawn. Rendering follows either from a direct call that returns the image, or from a
 * mode that delivers images by signal while the event loop runs. Several tests also save images to
 * the working directory for viewing, but those files are not compared with anything.
 */
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "ShowcaseScene.h"
#include "island/quick3d/BoardViewport.h"
#include "island/quick3d/OffscreenPicture.h"
#include "common/FileIO.h"
#include "common/PackagedFiles.h"
#include "island/scene/GltfReader.h"
#include "island/scene/IslandCharacter.h"
#include "island/scene/SceneBounds.h"

namespace jz {
namespace {

// Waits for the stage to have drawn a few frames.
void settle(BoardViewport& view) {
    for (int i = 0; i < 5; ++i) {
        view.render_frame();
        QApplication::processEvents();
    }
}

// The weights add up to 100, so the result runs from 0 to 25500, and the margin of 1500 used below
// equals 15 grey levels out of 255.
int luminance(QRgb c) { return qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11; }

QRgb at(const QImage& image, const std::array<float, 2>& p) { return image.pixel(int(p[0]), int(p[1])); }

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BoardViewport::gl_available()) GTEST_SKIP() << "needs OpenGL: run with the gl label under Xvfb";
    }
};

TEST_F(RenderTest, BoardViewShowsTheSkyColourAndDarkerShadows) {
    BoardViewport view(Rgba::hex("#129dd2"), 4);
    view.resize(1280, 720);
    showcase::build(*view.stage());
    view.show();
    settle(view);
    const QImage frame = view.grab_frame();
    frame.save("island_board_view.png");
    ASSERT_EQ(frame.size(), QSize(1280, 720));
    EXPECT_EQ(QColor(frame.pixel(3, 3)).name(), "#129dd2");
    EXPECT_EQ(QColor(frame.pixel(1276, 716)).name(), "#129dd2");

    // Where the tower's top casts its shadow on the ground, against open ground beside it.
    const OrthoRig& rig = view.stage()->rig();
    const Vec3 light = showcase::sun_rotation().rotate({0, 0, -1});
    const Vec3 top{0, 10, 0};
    // Follows the light from the tower's axis until y is 0; the factor -10 / light.y is positive
    // because the light points down. The start at 10 lies below the roof at 12, so the landing
    // point is within the shadow and not on its edge.
    const Vec3 shadow = top + light * (-top.y / light.y);
    // Mirroring x gives a spot at the same depth on the other side of the tower, away from the
    // shadow.
    const Vec3 open{-shadow.x, 0, shadow.z};
    EXPECT_LT(luminance(at(frame, rig.project(shadow))) + 1500, luminance(at(frame, rig.project(open))));

    // Each instanced sphere is drawn in its instance colour (a blue-dominant pixel at its centre).
    for (int i = 0; i < 12; ++i) {
        // Centres run from x = -33 to 33 in steps of 6, as in the scene. The shared sphere
        // material is white, so the strong blue has to come from the instance colour.
        const QRgb c = at(frame, rig.project({-33.0f + i * 6, 1.2f, 18}));
        EXPECT_GT(qBlue(c), qRed(c) + 40) << "sphere " << i;
    }
    // The skinned strip bends with its upper bone: its tip lies to the right of the bend, not above.
    const QRgb bent = at(frame, rig.project({25 + 3.5f, 5, 0}));
    const QRgb above = at(frame, rig.project({25, 9, 0}));
    EXPECT_GT(qRed(bent), qGreen(bent) + 30) << "purple strip at the bent tip";
    EXPECT_FALSE(qRed(above) > qGreen(above) + 30) << "nothing where an unbent strip would be";
}

TEST_F(RenderTest, OffscreenRedCubeOnATransparentBackground) {
    OffscreenPicture picture(QSize(200, 200));
    auto red = std::make_shared<SceneMaterial>();
    red->color = Rgba::hex("#ff0000");
    // Unshaded, so the colour does not depend on lights; the test adds none, and the centre can
    // still be checked for nearly pure red.
    red->unshaded = true;
    picture.world().add_child("cube")->set_mesh(ProceduralMesh::box({1, 1, 1}, red));
    picture.rig().set_view_height(1.9f);
    picture.rig().look_at({1.8f, 1.5f, 4}, {0, 0, 0});
    QImage got;
    QObject::connect(&picture, &OffscreenPicture::rendered, [&](const QImage& image) { got = image; });
    picture.set_mode(OffscreenPicture::Mode::Once);
    // The image comes by signal, which may need the event loop to run. The limit of 20 passes
    // keeps a missing frame from hanging the test.
    for (int i = 0; i < 20 && got.isNull(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(got.isNull());
    EXPECT_EQ(picture.mode(), OffscreenPicture::Mode::Never);
    got.save("island_offscreen_cube.png");
    ASSERT_EQ(got.size(), QSize(200, 200));
    EXPECT_EQ(qAlpha(got.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(got.pixel(198, 198)), 0);
    const QRgb centre = got.pixel(100, 100);
    EXPECT_NEAR(qRed(centre), 255, 2);
    EXPECT_NEAR(qGreen(centre), 0, 2);
    EXPECT_NEAR(qBlue(centre), 0, 2);
    EXPECT_EQ(qAlpha(centre), 255);
}

TEST_F(RenderTest, OffscreenPictureRendersEveryFrameUntilToldNever) {
    OffscreenPicture picture(QSize(64, 64));
    picture.world().add_child("ball")->set_mesh(ProceduralMesh::sphere(1));
    picture.rig().look_at({0, 0, 5}, {0, 0, 0});
    int frames = 0;
    QObject::connect(&picture, &OffscreenPicture::rendered, [&] { ++frames; });
    picture.set_mode(OffscreenPicture::Mode::EveryFrame);
    QElapsedTimer clock;
    clock.start();
    while (frames < 3 && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(frames, 3);
    picture.set_mode(OffscreenPicture::Mode::Never);
    // Nothing processes events between the mode change and this copy, so any frame counted later
    // was drawn in spite of Never.
    const int stopped_at = frames;
    clock.restart();
    while (clock.elapsed() < 150) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(frames, stopped_at);
}

TEST_F(RenderTest, BillboardTextReadsUprightWithItsOutline) {
    OffscreenPicture picture(QSize(240, 240));
    BillboardStyle style;
    style.pixel_size = 96;
    style.fill = Rgba::hex("#ffffff");
    style.outline = Rgba::hex("#ff00ff");
    style.outline_px = 6;
    style.world_height = 2;
    picture.rig().set_view_height(3);
    picture.rig().look_at({3, 2, 5}, {0, 1, 0});
    SceneNode* text = picture.world().add_child(BillboardText::make("T", style));
    BillboardText::face(*text, picture.rig());
    const QImage image = picture.render();
    image.save("island_billboard_text.png");
    // A "T": its drawn rows are widest near the top and narrow toward the bottom.
    int top = -1, bottom = -1;
    std::vector<int> widths(image.height(), 0);
    bool outline_seen = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Skips the faint edge pixels, so antialiasing neither widens a row nor moves the top
            // and bottom.
            if (qAlpha(c) < 128) continue;
            ++widths[y];
            if (top < 0) top = y;
            bottom = y;
            outline_seen = outline_seen || (qRed(c) > 200 && qBlue(c) > 200 && qGreen(c) < 60);
        }
    ASSERT_GT(bottom - top, 40);
    const int h = bottom - top;
    // With h = 120 this compares the row 15 below the top, in the crossbar, with the row 30 above
    // the bottom, in the stem. Upside down, the two would swap and the comparison would fail.
    EXPECT_GT(widths[top + h / 8], 2 * widths[bottom - h / 4]) << "upside down";
    EXPECT_TRUE(outline_seen);
    // The fill shows white inside the outline.
    bool white_seen = false;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, top + h / 2);
        white_seen = white_seen || (qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240 && qAlpha(c) > 240);
    }
    EXPECT_TRUE(white_seen);
}

}  // namespace
}  // namespace jz

namespace jz {
namespace {

// Every packaged island model loads and draws something; the sheet is saved for checking by eye.
TEST_F(RenderTest, PackagedModelsDrawOnAContactSheet) {
    const QString root = QString::fromStdString(packaged_root()) + "/assets";
    QStringList files;
    for (const QString& folder : QDir(root).entryList({"island_*"}, QDir::Dirs))
        for (const QString& name : QDir(root + "/" + folder).entryList({"*.glb"}, QDir::Files))
            files << folder + "/" + name;
    // Without this, an empty or incomplete folder would pass, as the loop would have little or
    // nothing to check.
    ASSERT_GE(files.size(), 45);
    const int cell = 160, columns = 8;
    QImage sheet(columns * cell, int((files.size() + columns - 1) / columns) * cell, QImage::Format_ARGB32);
    sheet.fill(QColor("#33415c"));
    QPainter painter(&sheet);
    OffscreenPicture picture(QSize(cell, cell), 2);
    picture.stage().set_ambient(Rgba::hex("#ffffff"), 0.8f);
    picture.stage().add_sun(Quat::from_euler_degrees(-45, -25, 0), Rgba::hex("#ffffff"), 0.8f);
    picture.rig().set_view_height(1.9f);
    picture.rig().look_at({1.8f, 1.5f, 4}, {0, 0.65f, 0});
    for (int i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        const auto bytes = read_file((root + "/" + files[i]).toStdString());
        ASSERT_TRUE(bytes);
        SceneModel model = GltfReader::read(*bytes);
        ASSERT_FALSE(model.empty());
        std::vector<Box3> meshes;
        collect_bounds(*model.root, Mat4::identity(), meshes);
        // The index still advances, so such a file leaves its cell blank.
        if (meshes.empty()) continue;  // the shared motions: a skeleton without a body
        // Standing on the ground, its longest side 1.4 long.
        const Box3 b = scene_bounds(*model.root);
        const Vec3 size = b.size();
        const float k = 1.4f / std::max({size.x, size.y, size.z});
        SceneNode* holder = picture.world().add_child("holder");
        holder->set_scale({k, k, k});
        // The holder scales first and then moves, so the shift is scaled as well: it puts the
        // box's centre at x = z = 0 and its bottom at y = 0. With k = 0.5 and a bottom at -1, the
        // shift is +0.5.
        holder->set_position(Vec3{b.centre().x, b.min.y, b.centre().z} * -k);
        holder->add_child(std::move(model.root));
        const QImage image = picture.render();
        // Removes the model just drawn, so the next picture holds one model only.
        picture.world().clear_children();
        int drawn = 0;
        // Samples every second pixel both ways, 6400 of the 25600 in a cell; 300 hits stand for
        // roughly 1200 drawn pixels.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) drawn += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(drawn, 300);
        painter.drawImage((i % columns) * cell, (i / columns) * cell, image);
        painter.setPen(Qt::white);
        painter.drawText(QRect((i % columns) * cell, (i / columns) * cell + cell - 16, cell, 16), Qt::AlignCenter,
                         QFileInfo(files[i]).completeBaseName());
    }
    painter.end();
    sheet.save("island_models_sheet.png");
}

}  // namespace
}  // namespace jz

namespace jz {
namespace {

// The six figures idle side by side; then the first one's throw in slow motion.
TEST_F(RenderTest, FiguresIdleAndTheThrowMovesTheRaisedHand) {
    OffscreenPicture picture(QSize(960, 320), 2);
    picture.stage().set_ambient(Rgba::hex("#ffffff"), 0.8f);
    picture.stage().add_sun(Quat::from_euler_degrees(-45, -25, 0), Rgba::hex("#ffffff"), 1.1f);
    picture.rig().set_view_height(2.2f);
    picture.rig().look_at({0, 1.4f, 6}, {0, 0.9f, 0});
    std::vector<std::unique_ptr<IslandCharacter>> figures;
    for (int i = 0; i < 6; ++i) {
        SceneNode* spot = picture.world().add_child("spot");
        spot->set_position({-2.75f + i * 1.1f, 0, 0});
        figures.push_back(std::make_unique<IslandCharacter>(*spot));
        figures.back()->setup(i);
        // Different times, 0.5 to 1.0, so the figures are not all advanced to the same point of
        // the motion.
        figures.back()->advance(0.5f + 0.1f * i);
    }
    QImage sheet(960, 320 * 2, QImage::Format_ARGB32);
    sheet.fill(QColor("#33415c"));
    QPainter painter(&sheet);
    const QImage idle = picture.render();
    painter.drawImage(0, 0, idle);
    // The first figure alone, at five moments of the throw.
    for (int i = 1; i < 6; ++i) picture.world().children()[i]->set_visible(false);
    IslandCharacter& thrower = *figures[0];
    for (int k = 0; k < 5; ++k) {
        thrower.pose_throw_at(0.2f * k + 0.05f);
        picture.world().children()[0]->set_position({-2.75f + k * 1.3f, 0, 0});
        // The picture's background is transparent, so the five poses, 1.3 apart, add up in one row
        // of the sheet instead of wiping each other out.
        painter.drawImage(0, 320, picture.render());
    }
    painter.end();
    sheet.save("island_figures.png");

    // Same figure, same place: in the throw pose the pixels around the raised hand change.
    picture.world().children()[0]->set_position({0, 0, 0});
    thrower.play_motion("idle");
    thrower.advance(1);
    const QImage rest = picture.render();
    thrower.pose_throw_at(0.8f);
    const Vec3 hand = thrower.throw_hand_position();
    EXPECT_GT(hand.y, 1.5f) << "the hand is raised";
    const QImage thrown = picture.render();
    // Holds the hand's pixel position and hides the helper of the same name. The window around it
    // is 25 by 25, or 625 pixels, of which more than 60 must change.
    const auto at = picture.rig().project(hand);
    int changed = 0;
    for (int y = int(at[1]) - 12; y <= int(at[1]) + 12; ++y)
        for (int x = int(at[0]) - 12; x <= int(at[0]) + 12; ++x)
            changed += qAlpha(rest.pixel(x, y)) != qAlpha(thrown.pixel(x, y));
    EXPECT_GT(changed, 60);
    EXPECT_GT(qAlpha(thrown.pixel(int(at[0]), int(at[1]))), 200) << "the mesh follows the hand bone";
}

}  // namespace
}  // namespace jz
