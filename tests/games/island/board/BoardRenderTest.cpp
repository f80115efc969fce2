/*
 * Renders island models, items, the map and a dice throw into images through OpenGL and checks
 * chosen pixels, sizes and frame counts. The first two tests go through IslandPreviewPicture,
 * which looks after its own scene; the last two build a scene, light and camera on an
 * OffscreenPicture and render it directly. All but the pulse test also save a PNG into the working
 * directory for a person to look at, since the checks cover just a few points of each picture.
 */
#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include "IslandItems.h"
#include "ManualClock.h"
#include "IslandDiceEffect.h"
#include "IslandFacilities.h"
#include "IslandCharacter.h"
#include "IslandPictureRenderer.h"
#include "BillboardText.h"
#include "OffscreenPicture.h"
#include "IslandModelLibrary.h"
#include "IslandPreviewPicture.h"
#include "BoardViewport.h"
#include "IslandModelPreview.h"

namespace jz {
namespace {

// Without OpenGL the skip in SetUp keeps the test body from running. A test that renders has to
// use this fixture through TEST_F to get that guard.
class BoardRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BoardViewport::gl_available()) GTEST_SKIP() << "needs OpenGL: run with the gl label under Xvfb";
    }
};

QImage rendered(IslandPreviewPicture& picture) {
    EXPECT_NE(picture.preview_viewport(), nullptr);
    return picture.render();
}

// The drawn (not transparent) pixels' box.
QRect drawn_box(const QImage& image) {
    // The box starts inside out, so the first drawn pixel sets all four sides, and right stays at
    // -1 when nothing is drawn, which gives a null, invalid box. Alpha of 40 or less counts as not
    // drawn, which leaves out faint edges.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 40) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// All 33 pictures on one sheet for a look; items sit centred on a clear background, each
// building differs from the others and a family's landmark stands above its first house.
TEST_F(BoardRenderTest, ItemAndModelPicturesOnOneSheet) {
    std::vector<QImage> images;
    // Keeps every picture alive to the end, so that the render targets are counted with all of
    // them open. A later emplace_back may move the elements, so each reference into this list is
    // used only within its own round of the loop.
    std::vector<std::unique_ptr<IslandPreviewPicture>> open;   // as a panel keeps them
    for (std::string_view id : IslandItems::IDS) {
        SCOPED_TRACE(std::string(id));
        auto& picture = open.emplace_back(IslandPreviewPicture::item(std::string(id)));
        const QImage image = rendered(*picture);
        ASSERT_EQ(image.size(), QSize(200, 200));
        for (QPoint corner : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 199), QPoint(199, 199)})
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
        const QRect box = drawn_box(image);
        ASSERT_TRUE(box.isValid());
        // Columns run from 0 to 199, so the middle is 99.5; a box from 40 to 161 gives 100.5 and
        // passes.
        EXPECT_NEAR((box.left() + box.right()) / 2.0, 99.5, 3.0);
        images.push_back(image);
    }
    std::vector<QImage> buildings;
    for (std::string_view family : IslandModelPreview::FAMILIES) {
        SCOPED_TRACE(std::string(family));
        // Set at level 1 and read at level 3, so the levels must run upwards. y grows downwards,
        // so taller means a smaller top: from 100 at level 1, level 3 has to reach 89 or less.
        int level1_top = 0;
        for (int level = 1; level <= 3; ++level) {
            auto& picture = open.emplace_back(IslandPreviewPicture::model(IslandModelPreview::building_path(family, level)));
            const QImage image = rendered(*picture);
            ASSERT_EQ(image.size(), QSize(280, 240));
            const int top = drawn_box(image).top();
            if (level == 1) level1_top = top;
            if (level == 3) EXPECT_LT(top, level1_top - 10);
            // Compared before it is added, so a building meets all earlier ones of every family
            // but never itself.
            for (const QImage& other : buildings) EXPECT_NE(image, other);
            buildings.push_back(image);
            images.push_back(image);
        }
    }
    for (const IslandProp& prop : IslandModelPreview::PROPS) {
        auto& picture = open.emplace_back(IslandPreviewPicture::model(std::string(prop.path), Rgba::hex("#e3c281"), 136));
        images.push_back(rendered(*picture));
    }
    // Items, buildings and props together; a change to any of the three lists changes this number.
    ASSERT_EQ(images.size(), 33u);
    EXPECT_EQ(IslandPictureRenderer::targets(), 2) << "one target per set-up, shared by the pictures";
    const int columns = 6, cell_w = 280, cell_h = 240;
    // Rounds the rows up: (33 + 5) / 6 is 6, so the sheet is 1680 by 1440.
    QImage sheet(columns * cell_w, int((images.size() + columns - 1) / columns) * cell_h, QImage::Format_ARGB32);
    sheet.fill(QColor("#2b3a55"));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        // Centres each picture in its cell. Number 7, if 200 by 200, goes to column 1, row 1 with
        // offsets of 40 and 20, at (320, 260).
        painter.drawImage(int(i % columns) * cell_w + (cell_w - image.width()) / 2,
                          int(i / columns) * cell_h + (cell_h - image.height()) / 2, image);
    }
    painter.end();
    sheet.save("island_pictures_sheet.png");
}

// A pulse renders each frame while it runs, then the resting frame once, then nothing.
TEST_F(BoardRenderTest, PulseRendersOnlyWhileItRuns) {
    const auto picture = IslandPreviewPicture::model("assets/island_tycoon/gavel.glb", Rgba::hex("#e3c281"), 136);
    int frames = 0;
    // Connected before the event loop first turns, because the first frame is rendered there and
    // has to be counted.
    QObject::connect(picture.get(), &IslandPreviewPicture::rendered, [&] { ++frames; });
    QApplication::processEvents();
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(picture->render_mode(), IslandPreviewPicture::Mode::Never);
    // The resting picture, kept to compare with the one after the pulse.
    const QImage still = picture->image();
    picture->pulse();
    // The limit of 5 seconds keeps a pulse that never ends from hanging the run; the check after
    // the loop then fails instead.
    QElapsedTimer clock;
    clock.start();
    while (picture->pulsing() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_FALSE(picture->pulsing());
    EXPECT_GT(frames, 3);
    // Lets a resting frame that is still due arrive before the count is taken; after that, five
    // more turns must add none.
    QApplication::processEvents();
    const int after = frames;
    EXPECT_EQ(picture->render_mode(), IslandPreviewPicture::Mode::Never);
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(frames, after);
    EXPECT_EQ(picture->image(), still) << "back at rest";
}

// The island with its facilities from above, under "p1" and under "all", saved side by side.
TEST_F(BoardRenderTest, IslandMapWithFacilitiesUnderBothRuleSets) {
    OffscreenPicture picture(QSize(960, 640), 2);
    picture.stage().set_ambient(Rgba::hex("#dcedff"), 0.7f);
    picture.stage().add_sun(Quat::from_euler_degrees(-50, -30, 0), Rgba::hex("#ffffff"), 1.0f);
    picture.rig().set_view_height(78);
    picture.rig().look_at({0, 70, 55}, {0, 2, 2});
    auto map = IslandModelLibrary::shared().instance("assets/kuloo_island/kuloo_island.glb");
    // Has to come before the move below, which leaves map empty. From then on the world owns the
    // model and root is a plain pointer to it.
    ASSERT_FALSE(map->children().empty());
    SceneNode* root = picture.world().add_child(std::move(map));
    // The first shot is taken with the facilities just as attach leaves them, which is the "p1"
    // state; no rule set is applied before it.
    ASSERT_NE(IslandFacilities::attach(*root, "kuloo_island"), nullptr);
    // Turns the captions to the camera again before each shot. The four facilities must exist, as
    // they are used unchecked; only a caption may be missing.
    const auto shoot = [&] {
        for (const char* id : {"item_shop", "bank", "ferry_west", "ferry_east"})
            if (SceneNode* text = root->find(id)->find("CaptionText")) BillboardText::face(*text, picture.rig());
        return picture.render();
    };
    const QImage p1 = shoot();
    // true stands for "all".
    IslandFacilities::apply_ruleset(*root, true);
    const QImage all = shoot();
    QImage sheet(1920, 640, QImage::Format_ARGB32);
    sheet.fill(QColor("#9bd7f2"));
    QPainter painter(&sheet);
    painter.drawImage(0, 0, p1);
    painter.drawImage(960, 0, all);
    painter.end();
    sheet.save("island_map_facilities.png");
    // The bank's card appears on its tile under "all".
    const auto at = picture.rig().project(root->find("RouteCard12")->global_transform().map_point({0, 0.18f, 0}));
    // The card's centre, raised slightly off its surface, is projected with the camera both shots
    // used, so one pixel can be compared in both.
    EXPECT_NE(p1.pixel(int(at[0]), int(at[1])), all.pixel(int(at[0]), int(at[1])));
}

// The throw at its reveal: the thrower, the two dice in front of it showing 3 and 5.
TEST_F(BoardRenderTest, DiceAtTheReveal) {
    // The least board the effect can work with: one figure, handed out for any seat, and a record
    // of the last shot it was given. The calls that begin and end a shot do nothing, so the test
    // places the camera itself.
    struct Board : IslandDiceBoard {
        explicit Board(SceneNode& world) : world(world) {
            node = world.add_child("Piece");
            node->set_rotation(Quat::from_axis_angle({0, 1, 0}, 0.45f));
            figure = std::make_unique<IslandCharacter>(*node);
            figure->setup(0);
        }
        SceneNode& dice_parent() override { return world; }
        IslandDicePiece piece(int) override { return {figure.get(), node}; }
        void begin_dice_shot(int) override {}
        void set_dice_shot(const IslandDiceShot& s) override { shot = s; }
        void end_dice_shot() override {}
        SceneNode& world;
        SceneNode* node;
        std::unique_ptr<IslandCharacter> figure;
        IslandDiceShot shot{};
    };
    OffscreenPicture picture(QSize(640, 480), 2);
    picture.stage().set_ambient(Rgba::hex("#ffffff"), 0.8f);
    picture.stage().add_sun(Quat::from_euler_degrees(-45, -25, 0), Rgba::hex("#ffffff"), 1.0f);
    // Declared after the picture whose world it uses, and before the effect that points to it, so
    // destruction in reverse order never leaves either with a dangling reference.
    Board board(picture.world());
    ManualClock clock;
    IslandDiceEffect effect(clock);
    effect.set_sound({});
    effect.bind_board(&board);
    // 1450 of 3200 ms remain, so the view joins the throw 1750 ms in. The manual clock is never
    // advanced, which holds the scene at that moment.
    const json move{{"id", 1}, {"matchId", "m"}, {"seat", 0}, {"durationMs", 3200}, {"remainingMs", 3200 - 1750}};
    effect.consume_view({{"phase", "moving"}, {"matchId", "m"}, {"move", move}, {"dice", {3, 5}}, {"players", json::array({{{"name", "A"}}})}});
    // The board's camera as the close-up frames it, looking back along the shot's axis.
    const Vec3 toward = effect.placed_throw().basis.rotate({0, 0, 1});
    // board.shot is filled by the effect, so the view has to be consumed before the camera is
    // placed.
    picture.rig().set_view_height(board.shot.frame_size);
    picture.rig().look_at(board.shot.target + toward * 20.0f, board.shot.target);
    const QImage frame = picture.render();
    frame.save("island_dice_reveal.png");
    for (int i = 0; i < 2; ++i) {
        const auto at = picture.rig().project(board.world.find("ResultDie_" + std::to_string(i))->position());
        // Tells only that something opaque is drawn where each die lies; which faces show has to
        // be seen in the saved picture.
        EXPECT_GT(qAlpha(frame.pixel(int(at[0]), int(at[1]))), 200) << "die " << i << " drawn";
    }
}

}  // namespace
}  // namespace jz
