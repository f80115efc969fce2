#pragma once
// A panel's frame: a face with its own radius for the upper and the lower corners and a soft
// shadow around it. The widget keeps room for the shadow around the face; content goes on
// `face()`, which covers exactly the face. It catches presses, so a dimmer beneath never sees them.
#include <QWidget>

#include "BoxStyle.h"

namespace jz {

class ModalFrame : public QWidget {
    Q_OBJECT
public:
    // `face_rect` in the parent's coordinates; `style.radius` is the lower corners' radius.
    ModalFrame(const BoxStyle& style, qreal upper_radius, const QRect& face_rect, QWidget* parent);
    QWidget* face() const { return face_; }
    QRect face_rect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    BoxStyle style_;
    qreal upper_radius_;
    QWidget* face_;
};

}  // namespace jz
