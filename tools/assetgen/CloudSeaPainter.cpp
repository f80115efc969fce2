/*
 * Paints a sky from back to front: an opaque vertical gradient, a sun glow, thin streaks, four
 * cloud banks and a few lone groups of puffs. Banks and groups are both built from one soft
 * ellipse painted many times over. A single random generator feeds every layer after the glow, so
 * the order of the draws decides where things land. Cloud sizes follow the picture's height.
 */
#include "CloudSeaPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

namespace assetgen {

namespace {

// One puff: a radial fade from a bright centre to nothing, slightly flattened.
void puff(QPainter& p, QPointF c, qreal r, qreal alpha, const QColor& tint) {
    QRadialGradient g(c, r);
    QColor core = tint;
    core.setAlphaF(alpha);
    QColor rim = tint;
    rim.setAlphaF(0);
    g.setColorAt(0, core);
    g.setColorAt(0.55, QColor::fromRgbF(core.redF(), core.greenF(), core.blueF(), alpha * 0.7));
    g.setColorAt(1, rim);
    p.save();
    // Scaling about `c` squashes the gradient along with the ellipse, so the fade still reaches
    // zero exactly at the flattened edge.
    p.translate(c);
    p.scale(1.0, 0.62);
    p.translate(-c);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.restore();
}

// A bank of clouds along `y`: many overlapping puffs, shaded a little on their undersides.
void cloudBank(QPainter& p, QRandomGenerator& rng, int w, qreal y, qreal size, int count, qreal alpha) {
    const QColor shade(0xc9, 0xdc, 0xee);
    const QColor white(0xff, 0xff, 0xff);
    for (int i = 0; i < count; ++i) {
        // x runs from -200 to w + 199, so puffs also straddle both sides and the bank has no
        // visible end.
        const qreal x = rng.bounded(w + 400) - 200.0;
        const qreal r = size * (0.6 + rng.bounded(80) / 100.0);
        const qreal dy = (rng.bounded(100) - 50) / 100.0 * size * 0.35;
        // The bluish puff goes first, lower and slightly larger, so the white one leaves just its
        // underside showing.
        puff(p, QPointF(x, y + dy + r * 0.18), r, alpha * 0.55, shade);
        puff(p, QPointF(x, y + dy), r * 0.92, alpha, white);
    }
}

}  // namespace

QImage CloudSeaPainter::cloudSea(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(0x7f, 0xbf, 0xec));
    sky.setColorAt(0.45, QColor(0xb4, 0xdc, 0xf5));
    sky.setColorAt(0.75, QColor(0xe4, 0xf2, 0xfb));
    sky.setColorAt(1.0, QColor(0xf7, 0xf3, 0xec));
    p.fillRect(img.rect(), sky);

    // The low sun's glow, upper right.
    QRadialGradient sun(QPointF(w * 0.8, h * 0.16), h * 0.55);
    sun.setColorAt(0, QColor(255, 248, 222, 210));
    sun.setColorAt(0.25, QColor(255, 240, 205, 90));
    sun.setColorAt(1, QColor(255, 240, 205, 0));
    p.fillRect(img.rect(), sun);

    // The fixed seed starts the same number sequence on each run; adding or removing a draw shifts
    // whatever is drawn after it.
    QRandomGenerator rng(20250601);
    // Thin high streaks, then ever larger and brighter banks towards the bottom.
    for (int i = 0; i < 7; ++i) {
        const qreal y = h * (0.08 + rng.bounded(30) / 100.0);
        const qreal x = rng.bounded(w);
        const qreal len = w * (0.12 + rng.bounded(20) / 100.0);
        QLinearGradient streak(x - len / 2, 0, x + len / 2, 0);
        streak.setColorAt(0, QColor(255, 255, 255, 0));
        streak.setColorAt(0.5, QColor(255, 255, 255, 110));
        streak.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(streak);
        p.drawRoundedRect(QRectF(x - len / 2, y, len, h * 0.012), h * 0.006, h * 0.006);
    }
    const qreal unit = h / 900.0;
    cloudBank(p, rng, w, h * 0.42, 70 * unit, 14, 0.45);
    cloudBank(p, rng, w, h * 0.58, 110 * unit, 16, 0.6);
    cloudBank(p, rng, w, h * 0.74, 150 * unit, 18, 0.78);
    cloudBank(p, rng, w, h * 0.92, 190 * unit, 20, 0.92);

    // Puffs drifting alone in the open sky.
    for (int i = 0; i < 6; ++i) {
        const QPointF c(rng.bounded(w), h * (0.18 + rng.bounded(18) / 100.0));
        const qreal r = (40 + rng.bounded(50)) * unit;
        // Four puffs side by side, at -1.05, -0.35, 0.35 and 1.05 times r; the odd ones sit lower
        // and are larger.
        for (int k = 0; k < 4; ++k)
            puff(p, c + QPointF((k - 1.5) * r * 0.7, (k % 2) * r * 0.12), r * (0.8 + 0.1 * (k % 2)), 0.7,
                 QColor(255, 255, 255));
    }
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

}  // namespace assetgen
