// The trophy and the plane: fading, stacking of translucent parts, size and heading.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <numbers>

#include "AeroAwardArt.h"

namespace jz {
namespace {

QImage clear_image(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

TEST(AeroAwardArt, InvisibleTrophyAtOpacityZero) {
    QImage image = clear_image(300, 300);
    const QImage before = image;
    QPainter p(&image);
    AeroAwardArt::trophy(p, {150, 150}, 100, 0);
    p.end();
    EXPECT_EQ(image, before);
}

TEST(AeroAwardArt, HalfOpaqueTrophyStacksItsParts) {
    QImage image = clear_image(300, 300);
    QPainter p(&image);
    AeroAwardArt::trophy(p, {150, 150}, 100, 0.5);
    p.end();
    EXPECT_NEAR(qAlpha(image.pixel(150 - 70, 150 + 60)), 128, 2);  // halo alone
    EXPECT_NEAR(qAlpha(image.pixel(150 + 30, 150 - 20)), 191, 2);  // bowl over the halo
    EXPECT_NEAR(qAlpha(image.pixel(150, 150 - 23)), 223, 2);        // star over bowl over halo
}

TEST(AeroAwardArt, TrophyHaloSizeAndPlace) {
    QImage image = clear_image(400, 400);
    QPainter p(&image);
    AeroAwardArt::trophy(p, {200, 180}, 112);
    p.end();
    // The halo spans 224 across, its centre 8.96 below the trophy's.
    const int row = 189;
    int left = -1, right = -1;
    for (int x = 0; x < 400; ++x)
        if (qAlpha(image.pixel(x, row)) > 128) {
            if (left < 0) left = x;
            right = x;
        }
    EXPECT_NEAR(right - left + 1, 224, 2);
    EXPECT_NEAR((left + right + 1) / 2.0, 200, 1);
    EXPECT_GT(qAlpha(image.pixel(200, 180 + 8.96 + 110)), 128);
    EXPECT_LT(qAlpha(image.pixel(200, 180 + 8.96 + 114)), 10);
    EXPECT_GT(qAlpha(image.pixel(200, 180 + 8.96 - 110)), 128);
}

TEST(AeroAwardArt, PlaneHeadingAndShadow) {
    QImage image = clear_image(100, 100);
    QPainter p(&image);
    AeroAwardArt::plane(p, {50, 50}, QColor(0xeb, 0x70, 0x64), 28, std::numbers::pi / 2);
    p.end();
    const QColor nose = image.pixelColor(70, 50);
    EXPECT_EQ(nose.alpha(), 255);
    EXPECT_NEAR(nose.red(), 0xeb, 3);
    EXPECT_EQ(qAlpha(image.pixel(50, 30)), 0);

    QImage upright = clear_image(100, 100);
    QPainter q(&upright);
    AeroAwardArt::plane(q, {50, 50}, QColor(0x48, 0xac, 0x9c), 28);
    q.end();
    EXPECT_GT(qAlpha(upright.pixel(50, 26)), 250);  // the nose, up
    // Below the tail only the shadow, 3 px down and darker.
    const QColor shadow = upright.pixelColor(50, 50 + 25);
    EXPECT_EQ(shadow.alpha(), 255);
    EXPECT_LT(shadow.green(), 0xac - 20);
}

}  // namespace
}  // namespace jz
