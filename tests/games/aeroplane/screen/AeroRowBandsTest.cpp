// Fills and pictures drawn in bands of rows come out pixel for pixel as one Qt call draws them:
// no seam or lost row between bands, at a fractional offset, at two pixels per unit and turned.
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

#include "AeroRowBands.h"

namespace jz {
namespace {

using Draw = std::function<void(QPainter&)>;

QImage canvas(qreal ratio) {
    QImage image(QSize(300, 400) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(20, 60, 70));
    return image;
}

// A picture with a hard edge and a gradient, so a band drawn a row off shows.
QImage picture(QSize size, qreal ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0, QColor(255, 210, 90, 230));
    shade.setColorAt(1, QColor(90, 40, 200, 160));
    p.setBrush(shade);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(QPointF(2, 2), QSizeF(size) - QSizeF(4, 4)));
    return image;
}

QImage painted(qreal ratio, const Draw& draw) {
    QImage image = canvas(ratio);
    QPainter p(&image);
    p.translate(3.5, 7.25);  // off the pixel grid, as a ceremony centred on an odd size is
    draw(p);
    p.end();
    return image;
}

// Pixels that differ by more than `tolerance` in some channel.
int differing(const QImage& a, const QImage& b, int tolerance = 0) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (most > tolerance) ++n;
        }
    return n;
}

TEST(AeroRowBands, BandsDrawWhatOneCallDraws) {
    const QPolygonF wedge({{150, 10}, {290, 380}, {262, 391}});
    struct Case {
        const char* name;
        qreal ratio;
        Draw banded;
        Draw whole;
        int edge_pixels;  // a cut's corners are computed, so a pixel centred on an edge may fall either way
    };
    const QColor veil = QColor::fromRgbF(0.08f, 0.19f, 0.22f, 0.93f);
    const std::vector<Case> cases = {
        {"fill", 1, [&](QPainter& p) { AeroRowBands::fill(p, QRect(0, 0, 290, 385), veil); },
         [&](QPainter& p) { p.fillRect(QRect(0, 0, 290, 385), veil); }, 0},
        {"fill at two pixels per unit", 2, [&](QPainter& p) { AeroRowBands::fill(p, QRect(0, 0, 290, 385), veil); },
         [&](QPainter& p) { p.fillRect(QRect(0, 0, 290, 385), veil); }, 0},
        {"convex polygon", 1,
         [&](QPainter& p) {
             p.setBrush(QColor(255, 208, 96, 60));
             AeroRowBands::fill_convex(p, wedge);
         },
         [&](QPainter& p) {
             p.setBrush(QColor(255, 208, 96, 60));
             p.drawPolygon(wedge);
         }, 5},
        {"convex polygon at two pixels per unit", 2,
         [&](QPainter& p) {
             p.setBrush(QColor(255, 208, 96, 60));
             AeroRowBands::fill_convex(p, wedge);
         },
         [&](QPainter& p) {
             p.setBrush(QColor(255, 208, 96, 60));
             p.drawPolygon(wedge);
         }, 9},
    };
    for (const Case& c : cases) {
        const auto plain = [](const Draw& draw) {
            return [draw](QPainter& p) {
                p.setPen(Qt::NoPen);
                draw(p);
            };
        };
        EXPECT_LE(differing(painted(c.ratio, plain(c.banded)), painted(c.ratio, plain(c.whole))), c.edge_pixels)
            << c.name;
    }
}

TEST(AeroRowBands, PicturesDrawAsOneCallWithoutAntialiasing) {
    struct Case {
        const char* name;
        qreal ratio;
        qreal angle;  // degrees
        qreal opacity;
    };
    const Case cases[] = {
        {"blit", 1, 0, 1},
        {"blit at two pixels per unit", 2, 0, 1},
        {"faded blit", 1, 0, 0.45},
        {"turned", 1, 30, 1},
        {"turned at two pixels per unit", 2, -75, 0.6},
    };
    for (const Case& c : cases) {
        const QImage tall = picture({180, 330}, c.ratio);
        const auto draw = [&](bool banded) {
            return painted(c.ratio, [&](QPainter& p) {
                p.setRenderHint(QPainter::Antialiasing, banded);  // the bands leave it as they found it
                p.translate(140, 190);
                p.rotate(c.angle);
                if (c.angle != 0) p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.setOpacity(c.opacity);
                if (banded) {
                    AeroRowBands::draw(p, {-90.3, -165.6}, tall);
                    EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing)) << c.name;
                } else {
                    p.drawImage(QPointF(-90.3, -165.6), tall);
                }
            });
        };
        // Clipped bands round a turned picture's edge a shade differently, never a pixel off.
        EXPECT_EQ(differing(draw(true), draw(false), 2), 0) << c.name;
    }
}

}  // namespace
}  // namespace jz
