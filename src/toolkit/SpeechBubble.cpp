/*
 * Builds, places, animates and paints a chat bubble. attach replaces the sender's old bubble,
 * sizes a new one through make, positions it over the seat and starts its life. The animations
 * only write scale_ and fade_ and request repaints; paintEvent reads both, along with tail_x_.
 * Box, content and placement all derive from content_size and outer_room, so a change to either
 * moves everything together.
 */
#include "SpeechBubble.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPauseAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <algorithm>

#include "JsonRead.h"
#include "Utf8Text.h"
#include "StickerView.h"
#include "UiKit.h"

namespace jz {

namespace {

const QColor BORDER(0xe7, 0xe1, 0xf5);
constexpr QMarginsF CONTENT_MARGINS(12, 5, 12, 6);
constexpr qreal TAIL_HALF = 8;
constexpr qreal TAIL_DROP = 10;  // from the base line, 2 px above the box's bottom

// Built on the first call, then shared by every bubble.
const BoxStyle& face() {
    static const BoxStyle style = UiKit::box(UiKit::WHITE, 16, BORDER, 2, 6, QColor::fromRgbF(0.2f, 0.1f, 0.3f, 0.2f));
    return style;
}

QFont text_font() {
    QFont f = UiKit::font(true);
    f.setPixelSize(15);
    return f;
}

// Room around the box inside the widget: the shadow's reach, and below it the tail.
QMarginsF outer_room() {
    QMarginsF room = face().shadow_reach();
    // The tail's tip lies 8 px below the box, since its base is 2 px above the bottom; reserving
    // the full 10 leaves 2 px for the outline.
    room.setBottom(std::max(room.bottom(), TAIL_DROP));
    return room;
}

}  // namespace

QString SpeechBubble::cut_text(const QString& text) {
    const std::string utf8 = text.toStdString();
    // A text of exactly 24 characters is returned untouched; one of 25 keeps its first 24 and
    // gains the ellipsis.
    if (cp_length(utf8) <= size_t(MAX_CHARS)) return text;
    return QString::fromStdString(cp_left(utf8, MAX_CHARS)) + QStringLiteral("…");
}

SpeechBubble* SpeechBubble::make(const nlohmann::json& message) {
    const QString text = QString::fromStdString(read_string(message, "text"));
    // A sticker's text is its key for the picture and the fallback, so it is not cut.
    if (read_string(message, "kind") == "sticker") return new SpeechBubble(text, true, StickerView::picture(text));
    return new SpeechBubble(cut_text(text), false, {});
}

SpeechBubble::SpeechBubble(const QString& text, bool sticker, const QPixmap& sticker_picture)
    : text_(text), sticker_(sticker), sticker_picture_(sticker_picture) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSizeF box = content_size().grownBy(CONTENT_MARGINS);
    const QMarginsF room = outer_room();
    // toSize rounds to nearest, so the extra pixel makes up for any fraction lost: 100.4 becomes
    // 101.
    resize(QSizeF(box.grownBy(room)).toSize() + QSize(1, 1));
}

QSizeF SpeechBubble::content_size() const {
    if (sticker_) return {STICKER_PX, STICKER_PX};
    const QFontMetricsF metrics(text_font());
    // Rounded up so that the text is never wider than the rectangle it is drawn in.
    return {std::ceil(metrics.horizontalAdvance(text_)), std::ceil(metrics.height())};
}

QRectF SpeechBubble::box_rect() const {
    const QMarginsF room = outer_room();
    return QRectF(QPointF(room.left(), room.top()), content_size().grownBy(CONTENT_MARGINS));
}

void SpeechBubble::move_box_to(QPointF top_left) {
    // The widget is larger than its box by the shadow's room, so that offset is taken off before
    // moving.
    move((top_left - box_rect().topLeft()).toPoint());
}

void SpeechBubble::set_tail_x(qreal x) {
    tail_x_ = x;
    update();
}

SpeechBubble* SpeechBubble::attach(QWidget* screen, qreal safe_top, QWidget* anchor, const nlohmann::json& message,
                                   BubbleRegistry& registry) {
    if (!screen || !anchor) return nullptr;
    const QString sender = QString::fromStdString(read_string(message, "sender"));
    // One bubble per sender: the previous one goes at once.
    if (QPointer<SpeechBubble> previous = registry.take(sender)) delete previous.data();

    SpeechBubble* bubble = make(message);
    bubble->setParent(screen);
    const QRectF box = bubble->box_rect();
    // Going through global coordinates works however deeply the anchor is nested, even outside
    // `screen`.
    const QPoint seat_top = screen->mapFromGlobal(anchor->mapToGlobal(QPoint(0, 0)));
    const qreal top_centre_x = seat_top.x() + anchor->width() / 2.0;
    qreal x = top_centre_x - box.width() / 2;
    qreal y = seat_top.y() - LIFT - box.height();
    // The left limit is applied last, so a box too wide for the screen still starts at EDGE. With
    // a 100 px box on a seat centred at 20, x goes from -30 to 8.
    x = std::max<qreal>(EDGE, std::min<qreal>(x, screen->width() - box.width() - EDGE));
    // Near the top the box is pushed down and may cover the seat.
    y = std::max<qreal>(y, safe_top + EDGE);
    bubble->move_box_to({x, y});
    // The tail keeps pointing at the seat after the box has been shifted, but stays clear of the
    // rounded corners: a seat centre at 20 with x = 8 gives 12, raised to 16. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp requires.
    bubble->set_tail_x(std::clamp<qreal>(top_centre_x - x, TAIL_MARGIN, std::max<qreal>(TAIL_MARGIN, box.width() - TAIL_MARGIN)));
    bubble->show();
    registry.insert(sender, bubble);
    bubble->start_life();
    return bubble;
}

// Runs 180 ms of pop, 4000 ms of rest and 350 ms of fade, 4530 ms in total. The group is a child
// of the bubble, so deleting the bubble early ends the animation too.
void SpeechBubble::start_life() {
    auto* life = new QSequentialAnimationGroup(this);
    auto* pop = new QVariantAnimation(life);
    pop->setStartValue(POP_FROM);
    pop->setEndValue(1.0);
    pop->setDuration(POP_MS);
    // OutBack overshoots, so scale_ briefly exceeds 1 before settling.
    pop->setEasingCurve(QEasingCurve::OutBack);
    connect(pop, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        scale_ = v.toReal();
        update();
    });
    auto* fade = new QVariantAnimation(life);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(FADE_MS);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        fade_ = v.toReal();
        update();
    });
    life->addAnimation(pop);
    life->addPause(int(SECONDS * 1000));
    life->addAnimation(fade);
    // Deferred deletion is needed because the signal comes from an object the bubble owns.
    connect(life, &QAbstractAnimation::finished, this, &QObject::deleteLater);
    scale_ = POP_FROM;
    life_ = life;
    life->start();
}

void SpeechBubble::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(fade_);
    const QRectF box = box_rect();
    // Scaling about the tail's x on the box's bottom edge makes the bubble grow out of the seat
    // instead of its own centre.
    const QPointF pivot(box.left() + tail_x_, box.bottom());
    painter.translate(pivot);
    painter.scale(scale_, scale_);
    painter.translate(-pivot);

    face().paint_shadow(painter, box);
    face().paint_face(painter, box);
    const qreal base_y = box.bottom() - 2;
    const QPointF left(box.left() + tail_x_ - TAIL_HALF, base_y);
    const QPointF right(box.left() + tail_x_ + TAIL_HALF, base_y);
    const QPointF tip(box.left() + tail_x_, base_y + TAIL_DROP);
    QPainterPath tail;
    tail.moveTo(left);
    tail.lineTo(tip);
    tail.lineTo(right);
    tail.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(UiKit::WHITE);
    // Filled after the face so that it hides the box's bottom border between the tail's sides.
    painter.drawPath(tail);
    painter.setPen(QPen(BORDER, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The line is left open at the base, so only the two slanted sides are outlined and box and
    // tail read as one shape.
    painter.drawPolyline(QPolygonF{left, tip, right});

    const QRectF content = box.marginsRemoved(CONTENT_MARGINS);
    if (sticker_ && !sticker_picture_.isNull()) {
        // Fits without distortion: an 80 × 40 sticker is drawn 40 × 20, centred in the content
        // square.
        const QSizeF fitted = sticker_picture_.deviceIndependentSize().scaled(content.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRectF(content.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted),
                           sticker_picture_, sticker_picture_.rect());
        return;
    }
    QFont f = text_font();
    QString shown = text_;
    // Reached only when the sticker has no picture; its fallback text is drawn instead, in a size
    // derived from the sticker's.
    if (sticker_) {
        f = UiKit::font(false);
        f.setPixelSize(StickerView::fallback_font_size(STICKER_PX));
        shown = StickerView::fallback(text_);
    }
    painter.setFont(f);
    painter.setPen(UiKit::INK);
    painter.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

}  // namespace jz
