#pragma once
// A camera through Qt Multimedia: QCamera into a QVideoSink, pictures taken from the latest frame.
#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QVideoFrame>
#include <QVideoSink>
#include <memory>

#include "QrCameraFeed.h"

namespace jz {

class QrMultimediaFeed : public QrCameraFeed {
    Q_OBJECT
public:
    explicit QrMultimediaFeed(const QCameraDevice& device, QObject* parent = nullptr);
    ~QrMultimediaFeed() override;

    const QCameraDevice& device() const { return _device; }
    Position position() const override;
    bool activate() override;
    void deactivate() override;
    DataType data_type() const override;
    QImage picture(int plane) const override;
    QTransform orientation() const override;

private:
    QCameraDevice _device;
    std::unique_ptr<QCamera> _camera;
    QMediaCaptureSession _session;
    QVideoSink _sink;
    QVideoFrame _frame;
};

}  // namespace jz
