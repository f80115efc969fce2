/*
 * Draws an event card as a rounded box with its texts and close pill, and turns a release on that
 * pill into a signal. set_texts() and show_at() store what they are given and ask for a repaint,
 * so the drawing itself happens in paintEvent(). Painting scales the box about its centre and
 * mouseReleaseEvent() undoes that same mapping, so the two have to change together.
 */
#include "IslandEventCard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "IslandEventTexts.h"
#include "UiKit.h"

namespace jz {

namespace {

QFont sized(int px, bool bold) {
    QFont font = UiKit::font(bold);
    font.setPixelSize(px);
    return font;
}

}  // namespace

IslandEventCard::IslandEventCard(QWidget* parent) : QWidget(parent) {
    setObjectName("IslandEventCard");
    hide();
}

void IslandEventCard::set_texts(Texts texts) {
    _texts = std::move(texts);
    update();
}

void IslandEventCard::show_at(const IslandCardLayout& layout, double scale, double opacity) {
    _layout = layout;
    _scale = scale;
    _opacity = opacity;
    // Room for the shadow around the box.
    setGeometry(layout.card.toAlignedRect().adjusted(-14, -14, 14, 20));
    update();
}

void IslandEventCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setOpacity(_opacity);
    const QSizeF size = _layout.card.size();
    // The widget sits on whole pixels and is larger than the card, so the card's corner inside it
    // is the difference of the two. A card at (100.5, 50) gives a widget at (86, 36) and an origin
    // of (14.5, 14).
    const QPointF origin = _layout.card.topLeft() - QPointF(geometry().topLeft());
    p.translate(origin + QPointF(size.width() / 2, size.height() / 2));
    p.scale(_scale, _scale);
    p.translate(-size.width() / 2, -size.height() / 2);
    const QRectF box(QPointF(0, 0), size);
    // Shadow of 12, moved down by 0.4 of it.
    for (int i = 12; i > 0; i -= 3) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 10));
        p.drawRoundedRect(box.adjusted(-i * 0.5, -i * 0.5 + 4.8, i * 0.5, i * 0.5 + 4.8), 22 + i * 0.5, 22 + i * 0.5);
    }
    p.setBrush(QColor(0x11, 0x2d, 0x45, 0xf5));
    p.setPen(QPen(QColor(0xf5, 0xdb, 0x9b, 0x88), 1));
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 22, 22);

    const auto text = [&](const QRectF& r, const QString& s, int px, bool bold, const QColor& c, int flags) {
        p.setFont(sized(px, bold));
        p.setPen(c);
        p.drawText(r, flags, s);
    };
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    text(_layout.title, _texts.title, 20, true, UiKit::CREAM, left);
    text(_layout.identity, _texts.identity, 13, false, IslandEventTexts::GOLD, left);
    text(_layout.value, _texts.value, _layout.value_px, true, _texts.loss ? IslandEventTexts::LOSS : IslandEventTexts::GOLD, left);
    text(_layout.reason, _texts.reason, _layout.reason_px, false, UiKit::CREAM, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    text(_layout.receipt, _texts.receipt, 12, false, QColor("#b7d6e6"), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
    // The close button: a soft pill with its label.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawRoundedRect(_layout.close, 16, 16);
    text(_layout.close, _texts.close, 12, false, UiKit::CREAM, Qt::AlignCenter);
}

// Accepting the press brings the matching release to this widget and keeps the press from going on
// to the parent.
void IslandEventCard::mousePressEvent(QMouseEvent* event) { event->accept(); }

void IslandEventCard::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const QPointF half(_layout.card.width() / 2, _layout.card.height() / 2);
    // Undoes the scaling about the centre, as the layout's rectangles are unscaled. For a card 400
    // wide centred at x 300 and drawn at scale 0.5, a release at x 350 becomes 200 + 50 / 0.5 =
    // 300. The floor of 0.01 avoids a division by zero.
    const QPointF in_card =
        half + (event->position() + QPointF(geometry().topLeft()) - _layout.card.center()) / std::max(_scale, 0.01);
    if (_layout.close.contains(in_card)) emit close_pressed();
}

}  // namespace jz
