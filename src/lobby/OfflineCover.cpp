/*
 * Lays a shade over the parent and centres a card on it with two wrapped lines and a leave button,
 * which is handed the on_leave callback. The geometry is read from the parent but not tracked, so
 * place must be called again when the parent changes size.
 */
#include "OfflineCover.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "CardFit.h"
#include "UiKit.h"

namespace jz {

OfflineCover::OfflineCover(std::function<void()> on_leave, QWidget* screen) : QWidget(screen) {
    setObjectName(QStringLiteral("OfflineCover"));
    card_ = UiKit::panel(UiKit::box(UiKit::CREAM, 22, Qt::transparent, 0, 16, QColor::fromRgbF(0, 0, 0, 0.3f)));
    card_->setParent(this);
    card_->layout()->setContentsMargins(22, 20, 22, 18);
    QWidget* column = UiKit::add(card_, UiKit::vbox(12));
    for (Caption* line : {UiKit::label(TITLE, 19, UiKit::INK, true, Qt::AlignHCenter),
                          UiKit::label(TEXT, 14, UiKit::MUTED, false, Qt::AlignHCenter)}) {
        line->setWordWrap(true);
        UiKit::add(column, line);
    }
    leave_ = UiKit::pressable(std::move(on_leave), UiKit::box(UiKit::WHITE, 16, UiKit::CREAM_BORDER, 1), std::nullopt,
                              {0, 48});
    leave_->setObjectName(QStringLiteral("LeaveRoom"));
    UiKit::add(UiKit::centered_row(leave_, 0), UiKit::label(LEAVE, 16, UiKit::CORAL, true));
    UiKit::add(column, leave_);
    place();
}

void OfflineCover::place() {
    const QWidget* screen = parentWidget();
    setGeometry(screen->rect());
    // A parent 340 wide gives a card of 292, a wide one stops at 320, and the outer max keeps a
    // tiny one from giving a negative width.
    const int width = std::max(0, std::min(screen->width() - 48, 320));
    const QSize face = fitted_face(card_, width);
    place_face(card_, QRect(QPoint((screen->width() - width) / 2, (screen->height() - face.height()) / 2), face));
}

void OfflineCover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0.05f, 0.05f, 0.12f, 0.6f));
}

// Qt offers an ignored mouse event to the parent widget, so accepting it ends it at the cover.
void OfflineCover::mousePressEvent(QMouseEvent* event) { event->accept(); }
void OfflineCover::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void OfflineCover::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace jz
