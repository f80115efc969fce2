#include "AeroSprite.h"

#include <QPaintDevice>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <cmath>

#include "AeroRowBands.h"

namespace jz {

void AeroSprite::draw(QPainter& target, QPointF at, qreal angle, qreal opacity, const QRectF& bounds,
                      const QString& key, const Paint& paint) {
    if (opacity <= 0 || bounds.isEmpty()) return;
    const qreal ratio = target.device() ? target.device()->devicePixelRatioF() : 1.0;
    if (_image.isNull() || key != _key || bounds != _bounds || _image.devicePixelRatio() != ratio) {
        const QSize pixels(int(std::ceil(bounds.width() * ratio)), int(std::ceil(bounds.height() * ratio)));
        _image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        _image.setDevicePixelRatio(ratio);
        _image.fill(Qt::transparent);
        const auto render = [&] {
            QPainter picture(&_image);
            picture.setRenderHint(QPainter::Antialiasing);
            picture.setRenderHint(QPainter::TextAntialiasing);
            picture.translate(-bounds.topLeft());
            paint(picture);
        };
        // On the GUI thread Qt's raster engine splits each tall fill across its thread pool, which
        // costs more than it saves on a picture this size; on a pool thread it fills inline.
        QSemaphore painted;
        QThreadPool::globalInstance()->start([&] {
            render();
            painted.release();
        });
        painted.acquire();
        _key = key;
        _bounds = bounds;
    }
    target.save();
    const bool scaled = target.transform().type() > QTransform::TxTranslate;  // a pressed button
    target.translate(at);
    if (angle != 0 || scaled) {
        target.rotate(angle * 180 / M_PI);
        target.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    target.setOpacity(target.opacity() * opacity);
    AeroRowBands::draw(target, bounds.topLeft(), _image);
    target.restore();
}

}  // namespace jz
