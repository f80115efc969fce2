/*
 * Turns frame ticks into a clock in seconds, from which the shown face, tilt and lift are
 * computed, so painting keeps no animation state of its own. Each tick on a visible die asks for a
 * repaint, and the shadow, body and pips are painted in that order. A press only emits a signal;
 * the value shown at rest is set from outside.
 */
#include "AeroDice.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "UiKit.h"

namespace jz {

AeroDice::AeroDice(FrameClock& frames, QWidget* parent) : QWidget(parent), FrameNode(frames) {
    setCursor(Qt::PointingHandCursor);
}

int AeroDice::face() const {
    if (!rolling) return std::clamp(value, 1, 6);
    // At a clock of 0.5 s this is floor(9) % 6 + 1 = 4.
    return int(std::floor(18 * clock)) % 6 + 1;
}

qreal AeroDice::tilt() const { return rolling ? 0.23 * std::sin(23 * clock) : -0.07; }

qreal AeroDice::lift() const { return rolling ? 12 * std::abs(std::sin(19 * clock)) : 2 * std::sin(2 * clock); }

// Faces are built up in pairs: 5 is the centre pip plus both diagonals, 6 is both diagonals plus
// the left and right middle pips.
std::vector<QPointF> AeroDice::pips(int face) {
    std::vector<QPointF> out;
    if (face % 2 == 1) out.push_back({0, 0});
    if (face >= 2) out.insert(out.end(), {{-1, -1}, {1, 1}});
    if (face >= 4) out.insert(out.end(), {{1, -1}, {-1, 1}});
    if (face == 6) out.insert(out.end(), {{-1, 0}, {1, 0}});
    return out;
}

void AeroDice::tick(int64_t now) {
    // The first tick adds no time, and a time that steps back counts as 0.
    const double dt = _last_ms < 0 ? 0.0 : std::max<int64_t>(0, now - _last_ms) / 1000.0;
    _last_ms = now;
    clock += dt;
    if (isVisible()) update();
}

void AeroDice::paintEvent(QPaintEvent*) {
    const qreal s = side();
    if (s <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QRectF square(-s / 2, -s / 2, s, s);
    UiKit::box(QColor::fromRgbF(0.05f, 0.1f, 0.12f, 0.28f), 17).paint_face(p, square.translated(centre + QPointF(0, 7)));

    p.translate(centre - QPointF(0, lift()));
    p.rotate(tilt() * 180 / M_PI);
    UiKit::box(QColor(0xc9, 0xd3, 0xd2), 17).paint_face(p, square.translated(0, 6));
    UiKit::box(QColor(0xfb, 0xfc, 0xfa), 17, UiKit::WHITE, 2).paint_face(p, square);
    const int shown = face();
    p.setPen(Qt::NoPen);
    p.setBrush(shown == 1 ? ONE_PIP : PIP);
    for (const QPointF& pip : pips(shown)) p.drawEllipse(pip * 0.24 * s, 0.075 * s, 0.075 * s);
}

void AeroDice::mousePressEvent(QMouseEvent* event) {
    if (active && event->button() == Qt::LeftButton) {
        event->accept();
        emit pressed();
        return;
    }
    event->ignore();
}

}  // namespace jz
