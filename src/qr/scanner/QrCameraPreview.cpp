/*
 * Paints the latest picture of a feed across the whole widget, turned by the feed's orientation.
 * The setters store a value and ask for a repaint, and paintEvent fetches the picture afresh, so
 * no picture is kept between paints. In YCbCr mode the two planes are merged into an RGB picture
 * first.
 */
#include "QrCameraPreview.h"

#include <QPainter>
#include <algorithm>

namespace jz {

QrCameraPreview::QrCameraPreview(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Promises Qt that every pixel gets painted, so no background is erased first; the black fill
    // in paintEvent keeps that promise even without a picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QrCameraPreview::set_feed(QrCameraFeed* feed) {
    // Without this the previous feed would go on triggering repaints.
    disconnect(_repaint);
    _feed = feed;
    if (feed) _repaint = connect(feed, &QrCameraFeed::picture_changed, this, qOverload<>(&QWidget::update));
    update();
}

void QrCameraPreview::set_ycbcr(bool on) {
    _ycbcr = on;
    update();
}

void QrCameraPreview::set_inverse_orientation(const QTransform& inverse) {
    _inverse = inverse;
    update();
}

QImage QrCameraPreview::from_ycbcr(const QImage& luma, const QImage& chroma) {
    if (luma.isNull()) return {};
    const QImage y_plane = luma.convertToFormat(QImage::Format_Grayscale8);
    // Without a usable CbCr plane cb and cr stay 0 and the picture comes out grey.
    const bool has_chroma = !chroma.isNull() && chroma.format() == QImage::Format_Grayscale16;
    QImage out(y_plane.size(), QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        const uchar* ys = y_plane.constScanLine(y);
        // The chroma plane may be smaller, so its row is scaled: with 480 luma rows and 240 chroma
        // rows, row 101 reads chroma row 50.
        const uchar* cs = has_chroma ? chroma.constScanLine(std::min(chroma.height() - 1, y * chroma.height() / out.height())) : nullptr;
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const double Y = ys[x] / 255.0;
            double cb = 0, cr = 0;
            if (cs) {
                const int cx = std::min(chroma.width() - 1, x * chroma.width() / out.width());
                cb = cs[2 * cx] / 255.0 - 0.5;
                cr = cs[2 * cx + 1] / 255.0 - 0.5;
            }
            // Clamping comes before the conversion because strong colours can leave the 0 to 1
            // range; adding 0.5 rounds to nearest.
            auto channel = [](double v) { return int(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
            line[x] = qRgb(channel(Y + 1.402 * cr), channel(Y - 0.344 * cb - 0.714 * cr), channel(Y + 1.772 * cb));
        }
    }
    return out;
}

void QrCameraPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // The QPointer becomes null when the feed is deleted, which leaves the widget black.
    if (!_feed) return;
    const QImage picture = _ycbcr ? from_ycbcr(_feed->picture(0), _feed->picture(1)) : _feed->picture(0);
    if (picture.isNull()) return;
    // Preview point uv (0 to 1) shows the picture at inverse * (uv - centre) + centre, so the picture
    // is drawn through the orientation itself about the centre.
    const QTransform orientation = _inverse.inverted();
    const QTransform to_unit = QTransform::fromScale(1.0 / picture.width(), 1.0 / picture.height());
    const QTransform turn = QTransform::fromTranslate(-0.5, -0.5) * orientation * QTransform::fromTranslate(0.5, 0.5);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Qt applies the product from left to right: pixels to the unit square, the turn about its
    // centre, then the stretch to the widget. The picture's aspect ratio is not kept.
    p.setTransform(to_unit * turn * QTransform::fromScale(width(), height()));
    p.drawImage(0, 0, picture);
}

}  // namespace jz
