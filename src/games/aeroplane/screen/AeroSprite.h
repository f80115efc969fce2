#pragma once
// A picture painted once into a transparent image and from then on only drawn, until what it
// shows changes: the ceremony's trophy, planes and line and the overlay's button faces hold still
// between frames, and a blit costs far less than painting their paths again.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace jz {

class AeroSprite {
public:
    using Paint = std::function<void(QPainter&)>;

    // Draws the picture with its origin at `at`, turned clockwise by `angle` radians, at `opacity`.
    // `bounds` (about the origin, in the target's units) holds all that `paint` draws; the picture
    // is painted again only when `key`, `bounds` or the target's pixel ratio changed.
    void draw(QPainter& target, QPointF at, qreal angle, qreal opacity, const QRectF& bounds, const QString& key,
              const Paint& paint);

private:
    QImage _image;
    QRectF _bounds;
    QString _key;
};

}  // namespace jz
