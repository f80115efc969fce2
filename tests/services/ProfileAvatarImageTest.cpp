/*
 * Checks how ProfileStore::encode_custom_avatar_image turns a picture into avatar text: the Base64
 * form of a 192 x 192 JPEG cut from the centre. The tests encode a painted picture, decode the
 * text again and look at the size or at single pixels.
 */
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "ProfileStore.h"

namespace {

using jz::ProfileStore;

QImage decode(const std::string& base64) {
    return QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(base64)), "JPEG");
}

bool near(QColor a, QColor b) {
    // JPEG does not keep colours exactly, so each channel may be off by up to 23.
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

TEST(ProfileAvatarImage, CropsTheCentredSquareAndScalesIt) {
    // Red and blue bands of 50 px on either side of a green 300 x 300 centre; a white mark at the
    // centre's top-left corner shows where the crop begins.
    QImage picture(400, 300, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 50, 300, Qt::red);
    painter.fillRect(350, 0, 50, 300, Qt::blue);
    painter.fillRect(50, 0, 30, 30, Qt::white);
    painter.end();

    std::string text = ProfileStore::encode_custom_avatar_image(picture);
    ASSERT_FALSE(text.empty());
    QImage avatar = decode(text);
    ASSERT_FALSE(avatar.isNull());
    EXPECT_EQ(avatar.size(), QSize(192, 192));
    // The crop begins at x = (400 - 300) / 2 = 50 and shrinks by 192 / 300 = 0.64. The 30-pixel
    // mark becomes about 19 pixels wide, so (4, 4) lies well inside it.
    EXPECT_TRUE(near(avatar.pixelColor(4, 4), Qt::white));
    for (QPoint p : {QPoint(0, 100), QPoint(191, 100), QPoint(96, 96), QPoint(191, 191), QPoint(2, 190)})
        EXPECT_TRUE(near(avatar.pixelColor(p), Qt::green)) << p.x() << "," << p.y();
    EXPECT_LT(text.size(), 96000u);
}

TEST(ProfileAvatarImage, PortraitAndTransparentPicturesAndEmptyImages) {
    QImage tall(30, 90, QImage::Format_ARGB32);
    tall.fill(Qt::transparent);
    QImage avatar = decode(ProfileStore::encode_custom_avatar_image(tall));
    EXPECT_EQ(avatar.size(), QSize(192, 192));
    // An empty picture gives an empty text, not an encoded blank avatar.
    EXPECT_EQ(ProfileStore::encode_custom_avatar_image(QImage()), "");
}

}  // namespace
