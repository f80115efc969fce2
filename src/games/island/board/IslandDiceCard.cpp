/*
 * Draws three centred lines of text on a rounded box and keeps no time of its own. The setters
 * store what they are given and ask for a repaint if it differs, which makes it cheap to call them
 * every frame. Opacity starts at 0, so the card paints nothing until it is given a higher value.
 */
#include "IslandDiceCard.h"

#include <QPainter>
#include <QPainterPath>

#include "UiKit.h"

namespace jz {
namespace {

// Centred text with an outline drawn under it.
void outlined_text(QPainter& p, const QRectF& rect, const QString& text, int px, bool bold, const QColor& fill,
                   const QColor& outline, qreal outline_px) {
    if (text.isEmpty()) return;
    QFont font = UiKit::font(bold);
    font.setPixelSize(px);
    const QFontMetricsF m(font);
    // `drawText` and `addText` take the baseline, not the top. With an ascent of 30 and a descent
    // of 8 the baseline lies 11 below the centre, so the text reaches 19 above and 19 below it.
    const QPointF base(rect.center().x() - m.horizontalAdvance(text) / 2, rect.center().y() + (m.ascent() - m.descent()) / 2);
    if (outline_px > 0) {
        QPainterPath path;
        path.addText(base, font, text);
        // A stroke lies half inside the letter's edge, and the fill drawn afterwards covers that
        // half. Doubling the width leaves `outline_px` visible outside.
        p.strokePath(path, QPen(outline, outline_px * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    p.setFont(font);
    p.setPen(fill);
    p.drawText(base, text);
}

}  // namespace

IslandDiceCard::IslandDiceCard(QWidget* parent) : QWidget(parent) {
    setObjectName("DiceCaptionCard");
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IslandDiceCard::set_texts(const QString& title, const QString& result, const QString& subtitle) {
    if (title == _title && result == _result && subtitle == _subtitle) return;
    _title = title;
    _result = result;
    _subtitle = subtitle;
    update();
}

void IslandDiceCard::set_title(const QString& title) { set_texts(title, _result, _subtitle); }

void IslandDiceCard::set_opacity(float opacity) {
    if (opacity == _opacity) return;
    _opacity = opacity;
    update();
}

void IslandDiceCard::paintEvent(QPaintEvent*) {
    if (_opacity <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(_opacity);
    const BoxStyle box = UiKit::box(QColor::fromRgbF(0.04f, 0.12f, 0.22f, 0.83f), 22, QColor::fromRgbF(1, 0.85f, 0.5f, 0.32f),
                                    1, 16);
    const QRectF face(rect());   // the shadow shows where it falls inside the card
    box.paint_shadow(p, face);
    box.paint_face(p, face);
    const qreal w = face.width();
    const QPointF o = face.topLeft();
    // The three rows take 8..34, 34..86 and 88..114, which fits the height of 122 that the dice
    // effect gives the card.
    outlined_text(p, QRectF(o + QPointF(12, 8), QSizeF(w - 24, 26)), _title, 16, true, UiKit::CREAM, UiKit::NAVY, 3);
    outlined_text(p, QRectF(o + QPointF(12, 34), QSizeF(w - 24, 52)), _result, 38, true, UiKit::YELLOW, UiKit::NAVY, 4);
    outlined_text(p, QRectF(o + QPointF(12, 88), QSizeF(w - 24, 26)), _subtitle, 14, false, QColor("#d5eef6"), {}, 0);
}

}  // namespace jz
