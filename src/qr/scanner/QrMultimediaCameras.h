#pragma once
// The system's cameras through Qt Multimedia. Desktop systems grant camera use without asking.
#include <QMediaDevices>
#include <vector>

#include "QrCameraService.h"
#include "QrMultimediaFeed.h"

namespace jz {

class QrMultimediaCameras : public QrCameraService {
    Q_OBJECT
public:
    explicit QrMultimediaCameras(QObject* parent = nullptr);

    Permission permission() const override { return Permission::Granted; }
    void request_permission() override;
    void set_monitoring(bool on) override;
    QList<QrCameraFeed*> feeds() const override;

private:
    void refresh();

    QMediaDevices _devices;
    bool _monitoring = false;
    std::vector<QrMultimediaFeed*> _feeds;  // children of this service
};

}  // namespace jz
