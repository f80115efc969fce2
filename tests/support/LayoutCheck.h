#pragma once
// Looks over a shown window as a user would and lists what does not fit: a visible text cut by its
// own box or by an ancestor, a translated text shortened with "…", a text or control reaching out
// of the window or out of the panel it sits in, two controls lying over each other or a control over
// something painted that must stay in sight; where asked, buttons side by side in one row whose faces
// do not line up, a picture cut by what holds it and a text drawn straight on a picture (not on a
// plate of its own). Content inside a scrolled area is held only to the area's column (scrolling
// shows the rest). When panels are open only the top one is looked at: what lies beneath is covered.
#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "Caption.h"
#include "Panel.h"
#include "Pressable.h"

namespace jz::test {

struct LayoutCheck {
    // Widgets whose texts may be shortened with "…" (names, room names) or that are not looked at.
    QSet<const QWidget*> may_elide;
    // The widget a text or control must stay inside, when it has one (a panel's face); none: the window.
    std::function<const QWidget*(const QWidget*)> frame_of = [](const QWidget*) { return nullptr; };
    // Painted things no control may lie over (a table's discards), in the window's coordinates.
    QList<QPair<QString, QRectF>> keep_clear;
    // The pictures no text may be drawn on and that must be shown whole; none: not looked at.
    std::function<bool(const QWidget*)> artwork = [](const QWidget*) { return false; };
    // Whether buttons side by side in one row must show their faces at one height.
    bool rows_line_up = false;

    QStringList faults(QWidget* window, QWidget* top = nullptr) const {
        QStringList found;
        if (!top) top = window;
        QList<QWidget*> controls;
        QList<QWidget*> pictures;
        QList<QLabel*> labels;
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(window) || widget->width() <= 0 || widget->height() <= 0) continue;
            if (covered_by_scroll(widget)) continue;
            if (artwork(widget)) {
                pictures.append(widget);
                check_inside(window, widget, widget->rect(), found);
            }
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                check_label(window, label, found);
                labels.append(label);
            }
            if (auto* field = qobject_cast<QLineEdit*>(widget)) check_field(window, field, found);
            if (is_control(widget)) {
                controls.append(widget);
                // A shadowed button keeps room for its shadow around its face.
                check_inside(window, widget, widget->contentsRect(), found);
            }
        }
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j) {
                QWidget* a = controls[i];
                QWidget* b = controls[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a) || sits_in_field(window, a, b)) continue;
                const QRect overlap = visible_rect(window, a).intersected(visible_rect(window, b));
                if (overlap.width() > 2 && overlap.height() > 2)
                    found << QStringLiteral("controls overlap: %1 and %2").arg(name(a), name(b));
                if (rows_line_up && !lined_up(a, b))
                    found << QStringLiteral("not lined up in their row: %1 and %2").arg(name(a), name(b));
            }
        for (QLabel* label : labels)
            for (QWidget* picture : pictures)
                if (text_on_picture(window, label, picture))
                    found << QStringLiteral("text on a picture: %1 on %2").arg(name(label), name(picture));
        QStringList over;
        for (QWidget* control : controls)
            for (const auto& [what, area] : keep_clear) {
                const QRectF overlap = QRectF(visible_rect(window, control)).intersected(area);
                if (overlap.width() > 2 && overlap.height() > 2)
                    over << QStringLiteral("%1 lies over %2").arg(name(control), what);
            }
        over.removeDuplicates();
        return found + over;
    }

    static bool is_control(const QWidget* widget) {
        return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
               qobject_cast<const QComboBox*>(widget);
    }

    // A short name for a fault line: class, object name and the first text inside.
    static QString name(const QWidget* widget) {
        QString text;
        if (auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
        else if (auto* field = qobject_cast<const QLineEdit*>(widget)) text = field->placeholderText();
        else
            for (const QLabel* label : widget->findChildren<QLabel*>())
                if (!label->text().isEmpty()) {
                    text = label->text();
                    break;
                }
        return QStringLiteral("%1#%2 \"%3\"").arg(QString::fromLatin1(widget->metaObject()->className()),
                                                    widget->objectName(), text.left(40));
    }

private:
    // Two drawn buttons laid out side by side in one row show faces of one height at one place.
    static bool lined_up(const QWidget* a, const QWidget* b) {
        auto* first = qobject_cast<const Pressable*>(a);
        auto* second = qobject_cast<const Pressable*>(b);
        if (!first || !second || a->parentWidget() != b->parentWidget() || !first->current_face() ||
            !second->current_face() || !qobject_cast<const QHBoxLayout*>(a->parentWidget()->layout()))
            return true;
        const QRect one = a->contentsRect().translated(a->pos());
        const QRect two = b->contentsRect().translated(b->pos());
        return std::abs(one.top() - two.top()) <= 1 && std::abs(one.bottom() - two.bottom()) <= 1;
    }
    // The label's inked text lies over the picture, and no plate of the label's own (a panel face
    // mostly opaque, not holding the picture) lies between them.
    static bool text_on_picture(QWidget* window, const QLabel* label, const QWidget* picture) {
        if (label->text().trimmed().isEmpty() || label->isAncestorOf(picture) || picture->isAncestorOf(label))
            return false;
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect ink = QFontMetrics(label->font()).boundingRect(label->contentsRect(), flags, label->text());
        const QRect text(label->mapTo(window, ink.topLeft()), ink.size());
        const QRect overlap = text.intersected(visible_rect(window, picture));
        if (overlap.width() <= 4 || overlap.height() <= 4) return false;
        for (const QWidget* up = label->parentWidget(); up && !up->isAncestorOf(picture); up = up->parentWidget())
            if (auto* plate = qobject_cast<const Panel*>(up); plate && plate->style().color.alpha() >= 160)
                return false;
        return true;
    }
    // A button laid over the end of a text field (clear, send) belongs to it.
    static bool sits_in_field(QWidget* window, const QWidget* a, const QWidget* b) {
        auto inside = [window](const QWidget* field, const QWidget* button) {
            return qobject_cast<const QLineEdit*>(field) && qobject_cast<const QAbstractButton*>(button) &&
                   visible_rect(window, field).contains(visible_rect(window, button));
        };
        return inside(a, b) || inside(b, a);
    }
    // The scroll area viewport holding the widget, if any.
    static const QWidget* viewport_of(const QWidget* widget) {
        for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget()); area && area->viewport() == up)
                return up;
        return nullptr;
    }
    // Scrolled wholly out of sight.
    static bool covered_by_scroll(const QWidget* widget) {
        const QWidget* viewport = viewport_of(widget);
        if (!viewport) return false;
        const QRect in_view(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        return !in_view.intersects(viewport->rect());
    }
    // The widget's rect in the window, cut to the scroll area it sits in.
    static QRect visible_rect(QWidget* window, const QWidget* widget) {
        const QRect face = is_control(widget) ? widget->contentsRect() : widget->rect();
        QRect rect(widget->mapTo(window, face.topLeft()), face.size());
        if (const QWidget* viewport = viewport_of(widget))
            rect &= QRect(viewport->mapTo(window, QPoint(0, 0)), viewport->size());
        return rect;
    }

    // `inner` (in the widget's coordinates) lies inside every ancestor up to a scroll area's column
    // (or the window), inside the window and inside its frame.
    void check_inside(QWidget* window, const QWidget* widget, const QRect& inner, QStringList& found) const {
        const QWidget* viewport = viewport_of(widget);
        for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (up == viewport) {
                // Across the column the text must fit; along it scrolling shows the rest.
                const QRect in_view(widget->mapTo(up, inner.topLeft()), inner.size());
                const auto* area = static_cast<const QAbstractScrollArea*>(up->parentWidget());
                const bool sideways = area->horizontalScrollBar()->maximum() > 0;
                if (!sideways && (in_view.left() < -1 || in_view.right() > up->width()))
                    found << QStringLiteral("cut across its scroll area: %1").arg(name(widget));
                break;
            }
            const QRect in_up(widget->mapTo(up, inner.topLeft()), inner.size());
            if (!up->rect().adjusted(-1, -1, 1, 1).contains(in_up)) {
                found << QStringLiteral("reaches out of %1: %2 at %3,%4 %5x%6")
                             .arg(QString::fromLatin1(up->metaObject()->className()) + "#" + up->objectName(), name(widget))
                             .arg(in_up.x()).arg(in_up.y()).arg(in_up.width()).arg(in_up.height());
                return;
            }
            if (up == window) break;
        }
        if (const QWidget* frame = frame_of(widget); frame && !viewport) {
            const QRect in_frame(widget->mapTo(frame, inner.topLeft()), inner.size());
            if (!frame->rect().adjusted(-1, -1, 1, 1).contains(in_frame))
                found << QStringLiteral("reaches out of its panel: %1").arg(name(widget));
        }
    }

    void check_label(QWidget* window, QLabel* label, QStringList& found) const {
        const QString text = label->text();
        if (text.trimmed().isEmpty() || may_elide.contains(label)) return;
        if (auto* caption = qobject_cast<Caption*>(label); caption && text.endsWith(QChar(0x2026))) {
            const QString kept = text.chopped(1);
            if (!caption->last_translation().endsWith(QChar(0x2026)) && caption->last_translation().startsWith(kept) &&
                !kept.isEmpty())
                found << QStringLiteral("elided: %1").arg(name(label));
        }
        const QRect box = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect needed = QFontMetrics(label->font()).boundingRect(box, flags, text);
        if (needed.width() > box.width() + 1 || needed.height() > box.height() + 2) {
            found << QStringLiteral("cut by its box (%1x%2 needs %3x%4): %5")
                         .arg(box.width()).arg(box.height()).arg(needed.width()).arg(needed.height()).arg(name(label));
            return;
        }
        check_inside(window, label, needed.intersected(label->rect()), found);
    }

    static void check_field(QWidget*, QLineEdit* field, QStringList& found) {
        if (!field->hasFrame() && field->textMargins().left() < 8)
            found << QStringLiteral("text at the field's edge: %1").arg(name(field));
        const QString hint = field->placeholderText();
        if (hint.isEmpty() || !field->text().isEmpty()) return;
        const QMargins margins = field->textMargins();
        const int room = field->width() - margins.left() - margins.right() - 8;
        if (QFontMetrics(field->font()).horizontalAdvance(hint) > room)
            found << QStringLiteral("placeholder cut: %1").arg(name(field));
    }
};

// The pictures of one locale laid out in rows under their names, shrunk to a common height.
inline QImage contact_sheet(const QList<QPair<QString, QImage>>& shots, int cell_height = 320, int per_row = 7) {
    if (shots.isEmpty()) return {};
    QList<QImage> scaled;
    int widest = 0;
    for (const auto& shot : shots) {
        scaled.append(shot.second.scaledToHeight(cell_height, Qt::SmoothTransformation));
        widest = std::max(widest, int(scaled.back().width()));
    }
    const int cell_w = widest + 8;
    const int rows = int((shots.size() + per_row - 1) / per_row);
    QImage sheet(cell_w * std::min<int>(per_row, int(shots.size())), rows * (cell_height + 22), QImage::Format_RGB32);
    sheet.fill(QColor(0x30, 0x30, 0x38));
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    for (int i = 0; i < shots.size(); ++i) {
        const QPoint at((i % per_row) * cell_w, (i / per_row) * (cell_height + 22));
        painter.drawText(QRect(at, QSize(cell_w, 20)), Qt::AlignCenter, shots[i].first);
        painter.drawImage(at + QPoint(4, 20), scaled[i]);
    }
    return sheet;
}

}  // namespace jz::test
