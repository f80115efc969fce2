/*
 * Grabs a real QR view as a picture and expects decoding to return exactly the link it was built
 * from, first across pixel formats and then after scaling and turning.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "QrQtImage.h"
#include "QrView.h"

namespace jz {
namespace {

const std::string JOIN_LINK = "jorvizet://join?room=K7QX&host=192.168.1.8:8787";

TEST(QrQtImage, ReadsTheInvitePanelsViewInEveryPictureFormat) {
    std::unique_ptr<QrView> view(QrView::make(JOIN_LINK, 168));
    const QImage shot = view->grab().toImage();
    // Thresholding keeps each module solid in the one-bit format, where a diffusing dither could
    // scatter dots over it.
    for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32, QImage::Format_RGBA8888,
                                  QImage::Format_RGB888, QImage::Format_Grayscale8, QImage::Format_Indexed8,
                                  QImage::Format_Mono, QImage::Format_RGB16, QImage::Format_BGR888})
        EXPECT_EQ(QrQtImage::decode(shot.convertToFormat(format, Qt::ThresholdDither)), JOIN_LINK) << format;
    EXPECT_EQ(QrQtImage::decode(QImage()), "");
}

TEST(QrQtImage, ReadsAPhotoOfTheViewOnAScreen) {
    // The card on a dark screen, scaled past the working size and turned.
    std::unique_ptr<QrView> view(QrView::make(JOIN_LINK, 168));
    const QImage card = view->grab().toImage();
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(QColor(40, 36, 50));
    QPainter p(&photo);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(800, 600);
    p.rotate(17);
    p.scale(4.5, 4.5);
    // Drawn from -84, half of 168, so that the card turns about the photo's centre; 168 * 4.5 is
    // 756 pixels a side, about 944 across once turned.
    p.drawImage(-84, -84, card);
    p.end();
    EXPECT_EQ(QrQtImage::decode(photo), JOIN_LINK);
}

}  // namespace
}  // namespace jz
