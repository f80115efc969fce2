/*
 * Draws each badge's face into an image at its natural size, then places and scales that image on
 * the widget. Two checks limit the work: refresh compares a hash of what the badges show with the
 * hash of the last paint, and paint_badge compares revisions before it draws a face again. Faces
 * are keyed by badge address, so set_badges drops them along with the old list.
 */
#include "OwnerBadgeOverlay.h"

#include <QPainter>
#include <cmath>
#include <QPolygonF>

#include "OwnerBadge.h"
#include "AvatarView.h"
#include "UiKit.h"

namespace jz {
namespace {

QColor faded(QColor c, qreal opacity) {
    // Multiplies the alpha instead of replacing it, so a colour that is already translucent keeps
    // its proportion: 0.3 at opacity 0.5 becomes 0.15.
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

void draw_text(QPainter& painter, const QRectF& rect, const QString& text, int px, bool bold, const QColor& color,
               Qt::Alignment align) {
    QFont font = UiKit::font(bold);
    font.setPixelSize(px);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

}  // namespace

OwnerBadgeOverlay::OwnerBadgeOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void OwnerBadgeOverlay::set_badges(std::vector<const OwnerBadge*> badges) {
    _badges = std::move(badges);
    _faces.clear();
    // Forgets the last paint's hash, since it described the old list.
    _painted = 0;
    update();
}

std::uint64_t OwnerBadgeOverlay::signature() const {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](double v) { h = (h ^ std::hash<double>{}(v)) * 1099511628211ull; };
    for (const OwnerBadge* b : _badges) {
        mix(b->visible());
        // A hidden badge adds just its flag to the hash, so moving it while hidden asks for no
        // repaint, but showing or hiding it does.
        if (!b->visible()) continue;
        mix(b->top_left().x());
        mix(b->top_left().y());
        mix(b->claim_scale());
        mix(double(b->revision()));
    }
    return h;
}

void OwnerBadgeOverlay::refresh() {
    if (signature() != _painted) update();
}

QImage OwnerBadgeOverlay::draw_face(const OwnerBadge& badge, qreal pixel_ratio) {
    const qreal w = badge.size().width(), h = badge.size().height();
    // A badge that was not configured yet has a close amount of -1 and is drawn as a plain
    // pennant.
    const qreal c = badge.close_amount() < 0 ? 0 : badge.close_amount();
    // The margin counts on both sides, and the picture is sized in device pixels: a 33 by 23
    // pennant at ratio 2 needs 90 by 70.
    QImage image(QSize(int(std::ceil((w + 2 * MARGIN) * pixel_ratio)), int(std::ceil((h + 2 * MARGIN) * pixel_ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixel_ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(MARGIN, MARGIN);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pennant and card cross-fade: at c = 0.25 the pennant is drawn at 0.75 and the card over it
    // at 0.25. At either end one of them is skipped.
    if (c < 1) {
        const QPolygonF pennant({{0, 0}, {w, 0}, {w - 5, h / 2}, {w, h}, {0, h}});
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(0, 0.03f, 0.08f, 0.3f * (1 - c)));
        painter.drawPolygon(pennant.translated(0, 2));
        painter.setBrush(faded(badge.color(), 1 - c));
        painter.drawPolygon(pennant);
        draw_text(painter, OwnerBadge::compact_rect(), badge.compact_text(), 12, true, faded(UiKit::NAVY, 1 - c),
                  Qt::AlignHCenter);
    }
    if (c > 0) {
        BoxStyle card = badge.card_style();
        card.color = faded(card.color, c);
        card.border_color = faded(card.border_color, c);
        card.shadow_color = faded(card.shadow_color, c);
        card.paint_shadow(painter, QRectF(0, 0, w, h));
        card.paint_face(painter, QRectF(0, 0, w, h));
        draw_text(painter, OwnerBadge::owner_rect(), badge.owner_text(), 13, true, faded(UiKit::NAVY, c), Qt::AlignLeft);
        draw_text(painter, OwnerBadge::level_rect(), badge.level_text(), 11, false, faded(QColor("#546778"), c),
                  Qt::AlignLeft);
    }
    if (badge.portrait_shown() && badge.portrait()) {
        // The portrait is a widget that paints its own colours, so it is faded through the
        // painter, not through faded().
        painter.setOpacity(c);
        const QRectF area = OwnerBadge::portrait_rect();
        badge.portrait()->resize(int(area.width()), int(area.height()));
        badge.portrait()->render(&painter, area.topLeft().toPoint() + QPoint(MARGIN, MARGIN), QRegion(),
                                 QWidget::DrawChildren);
    }
    return image;
}

void OwnerBadgeOverlay::paint_badge(QPainter& painter, const OwnerBadge& badge, qreal pixel_ratio) {
    Face& face = _faces[&badge];
    // The lookup above inserts an empty entry for a new badge; its null picture forces the first
    // drawing.
    if (face.picture.isNull() || face.revision != badge.revision()) {
        face.picture = draw_face(badge, pixel_ratio);
        face.revision = badge.revision();
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moves the origin to the pivot, scales, and moves back, so the pivot point stays still on the
    // screen at any claim scale.
    painter.translate(badge.top_left() + badge.pivot());
    painter.scale(badge.claim_scale(), badge.claim_scale());
    painter.translate(-badge.pivot());
    painter.drawImage(QPointF(-MARGIN, -MARGIN), face.picture);
    painter.restore();
}

void OwnerBadgeOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const OwnerBadge* b : _badges)
        if (b->visible()) paint_badge(painter, *b, devicePixelRatioF());
    _painted = signature();
}

}  // namespace jz
