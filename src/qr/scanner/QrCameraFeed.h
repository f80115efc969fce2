#pragma once
// One camera as the scanner sees it: where it faces, switching it on and off, and its latest picture.
#include <QImage>
#include <QObject>
#include <QTransform>

namespace jz {

class QrCameraFeed : public QObject {
    Q_OBJECT
public:
    enum class Position { Unspecified, Front, Back };
    enum class DataType { None, Rgba, YCbCr };

    using QObject::QObject;

    virtual Position position() const = 0;
    // Switches the camera on; true when it then reports itself active.
    virtual bool activate() = 0;
    virtual void deactivate() = 0;
    virtual DataType data_type() const = 0;
    // Plane 0: the colour picture, or the luminance plane (8-bit grey) of a YCbCr feed. Plane 1: the
    // CbCr plane of a YCbCr feed, a Cb and a Cr byte a sample (a 16-bit grey image). Null before the first picture.
    virtual QImage picture(int plane) const = 0;
    // The 2 x 2 transform (no translation) that turns the picture as it should be seen.
    virtual QTransform orientation() const = 0;

signals:
    void picture_changed();
};

}  // namespace jz
