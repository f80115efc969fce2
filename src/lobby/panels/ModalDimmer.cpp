#include "ModalDimmer.h"

#include <QMouseEvent>
#include <QPainter>

namespace jz {

ModalDimmer::ModalDimmer(qreal alpha, std::function<void()> on_press, QWidget* parent)
    : QWidget(parent), color_(QColor::fromRgbF(0.05f, 0.05f, 0.12f, static_cast<float>(alpha))),
      on_press_(std::move(on_press)) {
    setObjectName(QStringLiteral("Dimmer"));
}

void ModalDimmer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
}

void ModalDimmer::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // A copy: closing frees the panel and this dimmer with it (at the end of the frame).
    if (event->button() == Qt::LeftButton)
        if (auto callback = on_press_) callback();
}

}  // namespace jz
