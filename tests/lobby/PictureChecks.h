#pragma once
// Checks of the packaged pictures as the lobby's pages lay them out: which pixel of a picture lies
// under a screen point, whether a seat stands on the painted rug or on the table picture, and
// whether a screenshot shows a picture where the page put it.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <gtest/gtest.h>

namespace jz::test {

// The pixel of `picture`, drawn stretched over `rect` on screen, under the screen point `point`;
// none when the point lies outside the picture (or `rect` is empty).
inline std::optional<QRgb> pixel_under(const QImage& picture, const QRectF& rect, QPointF point) {
    if (rect.isEmpty()) return std::nullopt;
    const QPoint at(int(std::floor((point.x() - rect.x()) * picture.width() / rect.width())),
                    int(std::floor((point.y() - rect.y()) * picture.height() / rect.height())));
    if (!picture.rect().contains(at)) return std::nullopt;
    return picture.pixel(at);
}

inline int colour_distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// A foot stands on the rug when the background's pixel under it is near the rug's colour, or on
// the table when the table picture, laid over `table_rect`, is opaque there.
inline ::testing::AssertionResult stands_on_rug_or_table(const QImage& bg, const QRectF& bg_rect, const QImage& table,
                                                         const QRectF& table_rect, QPointF foot, QColor rug,
                                                         int tolerance = 90) {
    if (const std::optional<QRgb> t = pixel_under(table, table_rect, foot); t && qAlpha(*t) > 200)
        return ::testing::AssertionSuccess();
    const std::optional<QRgb> under = pixel_under(bg, bg_rect, foot);
    if (!under) return ::testing::AssertionFailure() << "off the background";
    const QColor c = QColor::fromRgb(*under);
    if (colour_distance(c, rug) < tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "neither rug nor table: " << c.name().toStdString();
}

// The lowest row of column `x` where `picture` is opaque; -1 when the column is clear.
inline int lowest_opaque(const QImage& picture, int x) {
    for (int y = picture.height() - 1; y >= 0; --y)
        if (qAlpha(picture.pixel(x, y)) > 200) return y;
    return -1;
}

// Whether the screenshot shows `picture`, drawn stretched over `rect`, inside `region`: the region
// is not blank, and nearly all of a grid of its pixels match the picture's.
inline ::testing::AssertionResult shows_picture(const QImage& shot, const QRect& region, const QImage& picture,
                                                const QRectF& rect, int tolerance = 60) {
    constexpr int N = 12;
    int matches = 0;
    int samples = 0;
    double sum = 0;
    double sum_sq = 0;
    QString misses;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            const QPoint at(region.x() + (2 * i + 1) * region.width() / (2 * N),
                            region.y() + (2 * j + 1) * region.height() / (2 * N));
            const std::optional<QRgb> expected = pixel_under(picture, rect, QPointF(at) + QPointF(0.5, 0.5));
            if (!shot.rect().contains(at) || !expected) continue;
            const QColor seen = QColor::fromRgb(shot.pixel(at));
            ++samples;
            sum += qGray(seen.rgb());
            sum_sq += qGray(seen.rgb()) * qGray(seen.rgb());
            if (colour_distance(seen, QColor::fromRgb(*expected)) < tolerance) ++matches;
            else if (misses.size() < 200)
                misses += QStringLiteral(" (%1,%2) %3 for %4").arg(at.x()).arg(at.y()).arg(seen.name(),
                                                                                         QColor(*expected).name());
        }
    if (samples < N * N / 2) return ::testing::AssertionFailure() << "the picture misses the region";
    const double spread = std::sqrt(std::max(0.0, sum_sq / samples - (sum / samples) * (sum / samples)));
    if (spread < 8) return ::testing::AssertionFailure() << "blank region, grey spread " << spread;
    if (matches * 10 < samples * 9)
        return ::testing::AssertionFailure() << matches << " of " << samples << " pixels match:" << misses.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace jz::test
