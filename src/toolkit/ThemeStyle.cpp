/*
 * Overrides a few parts of Qt's Fusion style and hands the rest to it. Metrics and sub-control
 * rectangles decide where things go, and the drawing code asks for those same rectangles, so what
 * is painted matches what Qt lays out and hit-tests. Polishing, which Qt does per widget, clears
 * the backgrounds of scroll areas.
 */
#include "ThemeStyle.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleFactory>
#include <algorithm>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>

#include "UiKit.h"

namespace jz {

ThemeStyle::ThemeStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

int ThemeStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_ScrollBarExtent) {
        const auto* bar = qobject_cast<const QScrollBar*>(widget);
        // Zero thickness is what removes horizontal bars. A null widget, or one that is not a
        // scroll bar, gets the vertical width.
        return bar && bar->orientation() == Qt::Horizontal ? 0 : SCROLL_BAR_WIDTH;
    }
    if (metric == PM_ScrollBarSliderMin) return 24;
    if (metric == PM_ScrollView_ScrollBarSpacing) return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int ThemeStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returned) const {
    if (hint == SH_ScrollView_FrameOnlyAroundContents) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

void ThemeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const {
    if (control == CC_ComboBox) {
        draw_drop_down(option, painter);
        return;
    }
    if (control != CC_ScrollBar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // Nothing is drawn when there is nothing to scroll. Otherwise only the grabber is painted,
    // which leaves the track invisible; its corner radius of 3 is half the bar's width of 6.
    if (!bar || bar->orientation == Qt::Horizontal || bar->maximum == bar->minimum) return;
    const QRectF grabber = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgbF(0.5f, 0.5f, 0.6f, 0.35f));
    painter->drawRoundedRect(grabber, 3, 3);
    painter->restore();
}

QRect ThemeStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                 const QWidget* widget) const {
    if (control != CC_ComboBox) return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect face = option->rect;
    // The arrow is square on low fields and stops growing at 36. For a face 200 wide and 44 high
    // at x 0, the arrow covers x 164 to 199 and the text 14 to 163; the + 1 is needed because
    // QRect::right() is left + width - 1.
    const int arrow = std::min(face.height(), DROP_DOWN_ARROW_ROOM);
    switch (part) {
    case SC_ComboBoxArrow: return QRect(face.right() - arrow + 1, face.top(), arrow, face.height());
    case SC_ComboBoxEditField: return face.adjusted(DROP_DOWN_TEXT_MARGIN, 0, -arrow, 0);
    default: return face;
    }
}

// A cream field with a rounded edge and a chevron, like the text fields beside it.
void ThemeStyle::draw_drop_down(const QStyleOptionComplex* option, QPainter* painter) const {
    const bool enabled = option->state & State_Enabled;
    const bool open = option->state & (State_On | State_Sunken);
    // Inset by 1 so the 1.5 wide outline, half of which falls outside the path, is not clipped at
    // the widget's edge.
    const QRectF face = QRectF(option->rect).adjusted(1, 1, -1, -1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(open || (option->state & State_HasFocus) ? UiKit::BLUE : UiKit::CREAM_BORDER, 1.5));
    painter->setBrush(enabled ? UiKit::CREAM_INPUT : UiKit::CREAM_2);
    painter->drawRoundedRect(face, 14, 14);
    const QPointF mid = QRectF(subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, nullptr)).center();
    QPainterPath chevron;
    chevron.moveTo(mid + QPointF(-5, -2.5));
    chevron.lineTo(mid + QPointF(0, 2.5));
    chevron.lineTo(mid + QPointF(5, -2.5));
    painter->setPen(QPen(UiKit::MUTED, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(chevron);
    painter->restore();
}

void ThemeStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // QScrollArea::setWidget turns background filling on for its content, and the viewport has a
    // fill of its own; either would hide what lies beneath. The content is recognised by its
    // grandparent, since its direct parent is the viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        area->setFrameShape(QFrame::NoFrame);
        area->viewport()->setAutoFillBackground(false);
        area->setAutoFillBackground(false);
    } else if (widget->parentWidget() && qobject_cast<QAbstractScrollArea*>(widget->parentWidget()->parentWidget())) {
        widget->setAutoFillBackground(false);  // a scroll area's content
    }
}

}  // namespace jz
