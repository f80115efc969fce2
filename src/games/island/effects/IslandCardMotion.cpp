/*
 * Computes where a card and its parts lie, and how they look at a given moment, without drawing.
 * IslandCardLayout::make fixes the rectangles for an area, and at combines them with the input and
 * a time into one frame. The frame depends on nothing carried over from earlier ones, so frames
 * may be skipped or repeated. The card lies in effect coordinates and its inner parts in card
 * coordinates; to_effect and to_card convert between them.
 */
#include "IslandCardMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace jz {

IslandCardLayout IslandCardLayout::make(QSizeF area, bool payment, bool has_amount) {
    const double W = area.width(), H = area.height();
    IslandCardLayout l;
    l.compact = H < 600;
    l.payment = payment;
    const double w = W > 700 ? std::min(460.0, std::max(288.0, W - 224)) : std::min(460.0, std::max(288.0, W - 24));
    const double h = payment ? (l.compact ? 190 : 208) : (l.compact ? 170 : 184);
    // A wide area centres the card in the space right of 188: at W = 1000 the card is 460 wide and
    // starts at 364. At W = 360 it is 336 wide and starts at 12.
    const double x = W > 700 ? (W + 188 - w) / 2 : (W - w) / 2;
    l.card = QRectF(x, l.compact ? 142 : 108, w, h);
    l.title = QRectF(18, 12, w - 88, 28);
    l.close = QRectF(w - 64, 10, 54, 32);
    l.identity = QRectF(18, 44, w - 36, 22);
    // Left edge of the text column: a payment leaves room for the wallet beside it, other cards
    // start at the margin.
    const double c = payment ? (w < 360 ? 136 : 174) : 18;
    l.value = QRectF(c, l.compact ? 64 : 70, w - c - 12, 38);
    l.value_px = w < 360 ? 25 : 30;
    // Without an amount the reason moves up into the place of the value line.
    l.reason = QRectF(c, has_amount ? (l.compact ? 99 : 110) : 76, w - c - 14, l.compact ? 54 : 64);
    l.reason_px = l.compact ? 13 : 14;
    l.receipt = QRectF(18, h - 34, w - 36, 30);
    l.wallet_rest = QRectF(6, l.compact ? 54 : 62, c - 8, l.compact ? 96 : 106);
    l.balance = QRectF(8, l.compact ? 132 : 145, c - 10, 30);
    return l;
}

double IslandCardMotion::smoothstep(double from, double to, double t) {
    const double x = std::clamp((t - from) / (to - from), 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

QRectF IslandCardMotion::allowed_area(QSizeF area) {
    const double W = area.width(), H = area.height();
    const double left = W > 700 ? 200 : 12;
    const double width = W > 700 ? std::max(140.0, W - 220) : std::max(140.0, W - 24);
    return QRectF(left, 92, width, std::max(48.0, H - 218));
}

QPointF IslandCardMotion::destination(std::optional<IslandAnchor> anchor, QSizeF area, const QRectF& card) {
    const QRectF allowed = allowed_area(area);
    const QPointF centre = allowed.center();
    QPointF p = anchor ? anchor->point : centre;
    // A point behind the camera is mirrored through the centre, so the target falls on the
    // opposite side.
    if (anchor && anchor->behind) p = centre + (centre - p);
    const double half_w = 72, half_h = 34;
    // The half sizes keep a 144 by 68 box inside the area. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp forbids: a width of 140 would give 72 and
    // 68.
    p.setX(std::clamp(p.x(), allowed.left() + half_w, std::max(allowed.left() + half_w, allowed.right() - half_w)));
    p.setY(std::clamp(p.y(), allowed.top() + half_h, std::max(allowed.top() + half_h, allowed.bottom() - half_h)));
    // A target on or near the card drops below it, as far as the allowed area permits.
    if (card.adjusted(-16, -16, 16, 16).contains(p)) p.setY(std::min(allowed.bottom() - half_h, card.bottom() + 45));
    return p;
}

QPointF IslandCardMotion::to_effect(const IslandCardLayout& layout, double scale, QPointF card_point) {
    const QPointF half(layout.card.width() / 2, layout.card.height() / 2);
    return layout.card.center() + (card_point - half) * scale;
}

QPointF IslandCardMotion::to_card(const IslandCardLayout& layout, double scale, QPointF effect_point) {
    const QPointF half(layout.card.width() / 2, layout.card.height() / 2);
    // Inverse of to_effect; the floor on the scale prevents a division by zero.
    return half + (effect_point - layout.card.center()) / std::max(scale, 0.01);
}

IslandCardFrame IslandCardMotion::at(const Input& in, double t) {
    IslandCardFrame f;
    const double D = in.duration;
    f.entry = in.reduced_motion ? 1 : smoothstep(0, 0.3, t);
    // With a duration of 3 the exit runs from 2.75 to 3. Reduced motion holds the card fully shown
    // throughout.
    f.exit = in.reduced_motion ? 0 : smoothstep(D - 0.25, D, t);
    f.opacity = f.entry * (1 - f.exit);
    f.scale = (0.88 + 0.12 * f.entry) * (1 - 0.08 * f.exit);
    if (!in.layout.payment) return f;

    const double p = in.reduced_motion ? 1 : smoothstep(0.35, 1.15, t);
    // From 1000 to 800, the balance at t = 0.75 is halfway and reads 900.
    f.balance = std::llround(static_cast<double>(in.before) + static_cast<double>(in.after - in.before) * p);
    f.balance_opacity = f.opacity;
    f.lid = -1.05 * f.entry * (1 - f.exit);
    const double w = in.reduced_motion ? 1 : f.entry * (1 - f.exit);
    const QRectF rest = in.layout.wallet_rest;
    // The origin is converted with this frame's scale, so the wallet's starting point stays put
    // while the card grows. As w goes to 1 it moves to its rest place, and the exit takes it back.
    const QPointF start = in.origin ? to_card(in.layout, f.scale, *in.origin) - QPointF(38, 28) : rest.topLeft();
    const QSizeF size = SMALL_WALLET + (rest.size() - SMALL_WALLET) * w;
    f.wallet = QRectF(start + (rest.topLeft() - start) * w, size);
    f.target = destination(in.anchor, in.area, in.layout.card);
    f.tag_opacity = 1 - smoothstep(2.55, 2.8, t);
    f.event_ring = std::clamp((t - ARRIVAL) / 0.6, 0.0, 1.0);
    f.mouth = to_effect(in.layout, f.scale,
                        f.wallet.topLeft() + QPointF(f.wallet.width() * 0.52, f.wallet.height() * 0.35));
    if (in.amount == 0 || in.reduced_motion) return f;
    constexpr double PI = std::numbers::pi;
    for (int k = 0; k < 5; ++k) {
        // Coins leave 0.065 apart and fly for 0.65, so the last one is in the air from 0.61 to
        // 1.26. At u = 0.5 a coin is 80 above the straight line to the target.
        const double u = std::clamp((t - 0.35 - 0.065 * k) / 0.65, 0.0, 1.0);
        if (u <= 0 || u >= 1) continue;
        const QPointF c = f.mouth + (f.target - f.mouth) * u - QPointF(0, 80 * std::sin(PI * u));
        f.coins.push_back({c, 9 * std::sin(0.8 * PI * u + 0.2)});
    }
    if (t >= ARRIVAL && t <= 1.8) {
        const double v = (t - ARRIVAL) / 0.5;
        f.ring_radius = 24 + 26 * v;
        f.ring_opacity = 1 - v;
    }
    return f;
}

}  // namespace jz
