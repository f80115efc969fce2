/*
 * Shows a translated text that follows language changes and can carry a shadow, an outline, a fade
 * or a transform. Painting takes the cheapest way that gives the right result: the plain label
 * drawing for opaque text, a stored picture for text that is merely translucent, and its own
 * layout for everything else. The last two share lay_out, so their lines fall in the same places.
 */
#include "Caption.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>

#include "I18nService.h"
#include "Language.h"
#include "PaintModulation.h"

namespace jz {

Caption::Caption(const QString& source, QWidget* parent)
    : QLabel(parent), source_(source), last_translation_(translated(source)) {
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside a button a label would draw in the button-text role; it keeps its own colour.
    setForegroundRole(QPalette::WindowText);
    setText(last_translation_);
    I18nService::connect_changed(this, &Caption::refresh_language);
}

void Caption::refresh_language() {
    // Text that differs from the last translation was set by someone else and is left alone. The
    // new translation is remembered so that the next language change still recognises it.
    if (text() != last_translation_) return;
    last_translation_ = translated(source_);
    setText(last_translation_);
}

void Caption::set_color(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor Caption::color() const { return palette().color(QPalette::WindowText); }

void Caption::set_shadow(const QColor& color, qreal offset) {
    shadow_ = Stroke{color, offset};
    // The effects add to the size hints, so the layout has to ask for them again as well as
    // repaint.
    updateGeometry();
    update();
}

void Caption::set_outline(const QColor& color, qreal width) {
    outline_ = Stroke{color, width};
    updateGeometry();
    update();
}

// The outline is stroked along the glyph edge, half its width on either side, so one full width
// covers both sides of the text. The shadow moves vertically and adds height alone: an outline of
// 3 and a shadow of 2 need 3 more across and 5 more down. A negative shadow falls upwards and
// takes the same room.
QSize Caption::effect_room() const {
    const int outline = outline_ ? static_cast<int>(std::ceil(outline_->size)) : 0;
    const int shadow = shadow_ ? static_cast<int>(std::ceil(std::abs(shadow_->size))) : 0;
    return {outline, outline + shadow};
}

QSize Caption::sizeHint() const { return QLabel::sizeHint() + effect_room(); }

QSize Caption::minimumSizeHint() const { return QLabel::minimumSizeHint() + effect_room(); }

QPointF Caption::lay_out(QTextLayout& layout) const {
    const QRectF area = contentsRect();
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setText(text());
    layout.setFont(font());
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The full width is what lets the horizontal alignment in the option take effect.
        line.setLineWidth(area.width());
        line.setPosition({0, height});
        height += line.height();
    }
    layout.endLayout();
    QPointF origin = area.topLeft();
    // The layout itself starts at zero, so vertical alignment is done by shifting the origin: text
    // 24 high in an area of 40 starts 8 lower. Without either flag it stays at the top.
    if (alignment() & Qt::AlignVCenter) origin.ry() += (area.height() - height) / 2;
    else if (alignment() & Qt::AlignBottom) origin.ry() += area.height() - height;
    return origin;
}

void Caption::paintEvent(QPaintEvent* event) {
    const Modulation modulation = modulation_of(this);
    const bool plain = !shadow_ && !outline_ && modulation.transform.isIdentity();
    // Widget opacity and the alpha of the text colour combine into one factor: 0.5 and 0.8 give
    // 0.4.
    const qreal fade = modulation.opacity * color().alphaF();
    if (plain && fade >= 1) {
        // Fully opaque again, so the stored picture is released.
        if (!faded_.picture.isNull()) faded_ = {};
        QLabel::paintEvent(event);
        return;
    }
    if (plain) {
        if (fade <= 0) return;
        QPainter painter(this);
        paint_faded(painter, fade);
        return;
    }
    QPainter painter(this);
    // Scaled, outlined or shadowed text is laid out and drawn here.
    QTextLayout layout;
    const QPointF origin = lay_out(layout);
    painter.setRenderHint(QPainter::Antialiasing);
    apply_modulation(painter, this);
    if (shadow_ || outline_) {
        QPainterPath glyphs;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            // Glyph paths start at their own origin. The position within the layout and the
            // layout's origin are added so that they lie exactly under the text drawn at the end.
            for (qsizetype i = 0; i < indexes.size(); ++i)
                glyphs.addPath(raw.pathForGlyph(indexes[i]).translated(positions[i] + origin));
        }
        // Shadow, outline and text are drawn in this order, so the text covers the inner half of
        // the outline.
        if (shadow_) painter.fillPath(glyphs.translated(0, shadow_->size), shadow_->color);
        if (outline_)
            painter.strokePath(glyphs, QPen(outline_->color, outline_->size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.setPen(color());
    layout.draw(&painter, origin);
}

// Fading text is drawn once in its full colour and then only blended at the fade: translucent
// glyphs are far slower to draw than one small picture.
void Caption::paint_faded(QPainter& painter, qreal fade) {
    // The ink leaves out the alpha, which is already part of `fade`; a running fade thus keeps
    // matching the stored picture.
    const FadedText now{QImage(), text(), font(), color().rgb(), contentsRect(), alignment(), wordWrap()};
    const qreal ratio = devicePixelRatioF();
    // Drawn anew when the text, its look, the widget size or the pixel ratio has changed;
    // otherwise a frame costs one image draw.
    if (faded_.picture.isNull() || faded_.picture.devicePixelRatio() != ratio ||
        faded_.picture.size() != size() * ratio || !faded_.same_text(now)) {
        faded_ = now;
        faded_.picture = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        faded_.picture.setDevicePixelRatio(ratio);
        faded_.picture.fill(Qt::transparent);
        QPainter picture(&faded_.picture);
        QTextLayout layout;
        const QPointF origin = lay_out(layout);
        picture.setPen(QColor(faded_.ink));
        layout.draw(&picture, origin);
    }
    painter.setOpacity(fade);
    painter.drawImage(0, 0, faded_.picture);
}

// The picture is not compared, since the candidate built in paint_faded has none. A new property
// that changes how the text looks belongs here too, or a stale picture would stay on screen.
bool Caption::FadedText::same_text(const FadedText& other) const {
    return text == other.text && ink == other.ink && area == other.area && align == other.align &&
           wrap == other.wrap && font == other.font;
}

}  // namespace jz
