/*
 * Draws the island's preview pictures with OpenGL and checks the resulting pixels, and counts
 * frames while a picture animates. One test renders items, buildings and props through the same
 * helper, measures items and buildings by the box of their drawn pixels, then lays everything on a
 * sheet saved in the working directory. The other drives the event loop by hand, since frames are
 * announced by a signal while events are processed. Both rest on a fixture that skips them where
 * OpenGL is not available.
 */
#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include "island/IslandItems.h"
#include "island/board/IslandPictureRenderer.h"
#include "island/board/IslandPreviewPicture.h"
#include "island/quick3d/BoardViewport.h"
#include "island/scene/IslandModelPreview.h"

namespace jz {
namespace {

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
    // Starts with an inside-out box, so the first drawn pixel sets all four sides. If no pixel
    // passes the threshold, right stays -1 and the result is a null QRect, for which isValid is
    // false. Both ends are inclusive: pixels 0 to 199 give a centre of 99.5, the value the item
    // test compares with.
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
    // Holding every picture until the test ends means the render targets are counted below while
    // all the pictures exist.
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
        EXPECT_NEAR((box.left() + box.right()) / 2.0, 99.5, 3.0);
        images.push_back(image);
    }
    std::vector<QImage> buildings;
    for (std::string_view family : IslandModelPreview::FAMILIES) {
        SCOPED_TRACE(std::string(family));
        int level1_top = 0;
        for (int level = 1; level <= 3; ++level) {
            auto& picture = open.emplace_back(IslandPreviewPicture::model(IslandModelPreview::building_path(family, level)));
            const QImage image = rendered(*picture);
            ASSERT_EQ(image.size(), QSize(280, 240));
            const int top = drawn_box(image).top();
            if (level == 1) level1_top = top;
            // Smaller y is higher in the image: with a level-1 top at row 80, level 3 must start
            // at row 69 or less.
            if (level == 3) EXPECT_LT(top, level1_top - 10);
            for (const QImage& other : buildings) EXPECT_NE(image, other);
            buildings.push_back(image);
            images.push_back(image);
        }
    }
    for (const IslandProp& prop : IslandModelPreview::PROPS) {
        auto& picture = open.emplace_back(IslandPreviewPicture::model(std::string(prop.path), Rgba::hex("#e3c281"), 136));
        images.push_back(rendered(*picture));
    }
    ASSERT_EQ(images.size(), 33u);
    EXPECT_EQ(IslandPictureRenderer::targets(), 2) << "one target per set-up, shared by the pictures";
    const int columns = 6, cell_w = 280, cell_h = 240;
    // Rounds the row count up: 33 images in 6 columns give (33 + 5) / 6 = 6 rows, a sheet of 1680
    // by 1440.
    QImage sheet(columns * cell_w, int((images.size() + columns - 1) / columns) * cell_h, QImage::Format_ARGB32);
    sheet.fill(QColor("#2b3a55"));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        // Centres smaller pictures in their cell: a 200 by 200 item is moved 40 right and 20 down.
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
    // Connected before any events are processed, so the first frame is counted too.
    QObject::connect(picture.get(), &IslandPreviewPicture::rendered, [&] { ++frames; });
    QApplication::processEvents();
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(picture->render_mode(), IslandPreviewPicture::Mode::Never);
    const QImage still = picture->image();
    picture->pulse();
    QElapsedTimer clock;
    clock.start();
    while (picture->pulsing() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_FALSE(picture->pulsing());
    EXPECT_GT(frames, 3);
    QApplication::processEvents();
    // Taken after one more pass, so a resting frame still due when the pulse ends is included and
    // the idle passes below must add nothing.
    const int after = frames;
    EXPECT_EQ(picture->render_mode(), IslandPreviewPicture::Mode::Never);
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(frames, after);
    EXPECT_EQ(picture->image(), still) << "back at rest";
}

}  // namespace
}  // namespace jz
