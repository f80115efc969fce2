#pragma once
// Shows a camera feed's picture turned upright, filling the widget; colours from the picture itself,
// or from its luminance and CbCr planes (full-range BT.601) once the feed delivers those.
#include <QPointer>
#include <QTransform>
#include <QWidget>

#include "QrCameraFeed.h"

namespace jz {

class QrCameraPreview : public QWidget {
    Q_OBJECT
public:
    explicit QrCameraPreview(QWidget* parent = nullptr);

    // Follows the feed's pictures; null stops.
    void set_feed(QrCameraFeed* feed);
    void set_ycbcr(bool on);
    bool ycbcr() const { return _ycbcr; }
    // The inverse of the feed's orientation: where each point of the preview samples the picture.
    void set_inverse_orientation(const QTransform& inverse);
    const QTransform& inverse_orientation() const { return _inverse; }

    // The colour picture of a luminance plane and a CbCr plane (Cb, Cr bytes a sample).
    static QImage from_ycbcr(const QImage& luma, const QImage& chroma);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QrCameraFeed> _feed;
    QMetaObject::Connection _repaint;
    bool _ycbcr = false;
    QTransform _inverse;
};

}  // namespace jz
