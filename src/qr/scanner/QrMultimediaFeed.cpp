/*
 * Turns the frames a Qt camera session delivers into separate QImages and tells listeners when a
 * new one has arrived. The sink's signal stores the latest frame in `_frame`; data_type, picture
 * and orientation read that stored frame and never wait for the camera. The camera exists only
 * between activate and deactivate, and deactivate also clears the frame, so a closed feed reports
 * DataType::None.
 */
#include "QrMultimediaFeed.h"

#include <cstring>

namespace jz {

namespace {

using PF = QVideoFrameFormat::PixelFormat;

// True for the formats whose plane 0 is one brightness byte per pixel, which picture can copy as
// it is. The others go through QVideoFrame::toImage.
bool has_luma_plane(PF format) {
    return format == PF::Format_NV12 || format == PF::Format_NV21 || format == PF::Format_YUV420P ||
           format == PF::Format_YV12 || format == PF::Format_Y8;
}

// The frame must be mapped. Rows are copied one by one because the two strides may differ: a 30
// pixel wide grey QImage has 32 byte rows, while the frame may pad further. Copying the shorter of
// the two lengths stays inside both buffers.
QImage copy_plane(const QVideoFrame& frame, int plane, int width, int height, QImage::Format format) {
    QImage out(width, height, format);
    const int row_bytes = std::min<int>(int(out.bytesPerLine()), frame.bytesPerLine(plane));
    for (int y = 0; y < height; ++y)
        std::memcpy(out.scanLine(y), frame.bits(plane) + qsizetype(y) * frame.bytesPerLine(plane), size_t(row_bytes));
    return out;
}

// Cb and Cr side by side, whatever order and planes the frame keeps them in.
QImage chroma(const QVideoFrame& frame) {
    // Chroma has half the size in both directions, rounded up so an odd last column or row is
    // kept: 641 x 481 gives 321 x 241.
    const int w = (frame.width() + 1) / 2, h = (frame.height() + 1) / 2;
    const PF format = frame.pixelFormat();
    if (format == PF::Format_Y8) return {};
    // NV12 already stores Cb, Cr pairs, so its plane 1 is copied whole. Grayscale16 serves only as
    // a container of two bytes per pixel.
    if (format == PF::Format_NV12) return copy_plane(frame, 1, w, h, QImage::Format_Grayscale16);
    QImage out(w, h, QImage::Format_Grayscale16);
    for (int y = 0; y < h; ++y) {
        uchar* line = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            uchar cb, cr;
            // NV21 keeps the pairs in the order Cr, Cb, so they are swapped here.
            if (format == PF::Format_NV21) {
                const uchar* p = frame.bits(1) + qsizetype(y) * frame.bytesPerLine(1) + 2 * x;
                cr = p[0], cb = p[1];
            } else {
                // YV12 stores the Cr plane before the Cb plane; YUV420P has them the other way
                // round.
                const int u = format == PF::Format_YV12 ? 2 : 1, v = format == PF::Format_YV12 ? 1 : 2;
                cb = frame.bits(u)[qsizetype(y) * frame.bytesPerLine(u) + x];
                cr = frame.bits(v)[qsizetype(y) * frame.bytesPerLine(v) + x];
            }
            line[2 * x] = cb;
            line[2 * x + 1] = cr;
        }
    }
    return out;
}

}  // namespace

QrMultimediaFeed::QrMultimediaFeed(const QCameraDevice& device, QObject* parent) : QrCameraFeed(parent), _device(device) {
    _session.setVideoSink(&_sink);
    connect(&_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        _frame = frame;
        emit picture_changed();
    });
}

QrMultimediaFeed::~QrMultimediaFeed() { deactivate(); }

QrCameraFeed::Position QrMultimediaFeed::position() const {
    switch (_device.position()) {
        case QCameraDevice::BackFace: return Position::Back;
        case QCameraDevice::FrontFace: return Position::Front;
        default: return Position::Unspecified;
    }
}

bool QrMultimediaFeed::activate() {
    if (!_camera) {
        _camera = std::make_unique<QCamera>(_device);
        _session.setCamera(_camera.get());
    }
    _camera->start();
    return _camera->isActive();
}

void QrMultimediaFeed::deactivate() {
    if (!_camera) return;
    _camera->stop();
    // The session lets go of the camera before the camera is destroyed.
    _session.setCamera(nullptr);
    _camera.reset();
    _frame = QVideoFrame();
}

QrCameraFeed::DataType QrMultimediaFeed::data_type() const {
    if (!_frame.isValid()) return DataType::None;
    return has_luma_plane(_frame.pixelFormat()) ? DataType::YCbCr : DataType::Rgba;
}

QImage QrMultimediaFeed::picture(int plane) const {
    if (!_frame.isValid()) return {};
    // Mapping changes a QVideoFrame and this method is const, so a local handle is mapped instead;
    // it shares the frame's data.
    QVideoFrame frame = _frame;
    if (!has_luma_plane(frame.pixelFormat())) return plane == 0 ? frame.toImage() : QImage();
    if (!frame.map(QVideoFrame::ReadOnly)) return {};
    QImage out = plane == 0 ? copy_plane(frame, 0, frame.width(), frame.height(), QImage::Format_Grayscale8)
                            : chroma(frame);
    // The mapped bytes are no longer needed, since `out` holds its own copy.
    frame.unmap();
    return out;
}

QTransform QrMultimediaFeed::orientation() const {
    QTransform t;
    if (_frame.mirrored()) t.scale(-1, 1);
    // Qt applies the left factor first, so the frame is mirrored and then turned. With both and a
    // 90 degree angle, (1, 0) goes to (-1, 0) and then to (0, -1).
    return t * QTransform().rotate(int(_frame.rotationAngle()));
}

}  // namespace jz
