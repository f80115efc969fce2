/*
 * Keeps one feed for each video input that Qt lists. The list is compared with the existing feeds
 * when monitoring is switched on and, while it stays on, whenever Qt reports a change.
 */
#include "QrMultimediaCameras.h"

#include <QTimer>
#include <algorithm>

namespace jz {

QrMultimediaCameras::QrMultimediaCameras(QObject* parent) : QrCameraService(parent) {
    connect(&_devices, &QMediaDevices::videoInputsChanged, this, [this] {
        if (_monitoring) refresh();
    });
}

void QrMultimediaCameras::request_permission() {
    // Sent through the event loop, so the answer arrives after this call has returned.
    QTimer::singleShot(0, this, [this] { emit permission_answered(true); });
}

void QrMultimediaCameras::set_monitoring(bool on) {
    _monitoring = on;
    if (on) refresh();
}

QList<QrCameraFeed*> QrMultimediaCameras::feeds() const { return {_feeds.begin(), _feeds.end()}; }

void QrMultimediaCameras::refresh() {
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    bool changed = false;
    // Feeds of cameras that went away are deleted; the others are kept as they are.
    for (auto it = _feeds.begin(); it != _feeds.end();) {
        if (!inputs.contains((*it)->device())) {
            // Raw pointers to this feed from an earlier feeds() call are invalid from here on.
            delete *it;
            it = _feeds.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    for (const QCameraDevice& device : inputs) {
        if (std::any_of(_feeds.begin(), _feeds.end(), [&](QrMultimediaFeed* f) { return f->device() == device; }))
            continue;
        _feeds.push_back(new QrMultimediaFeed(device, this));
        changed = true;
    }
    // One signal covers the whole update and comes last, so a slot calling feeds() sees the
    // finished list.
    if (changed) emit feeds_changed();
}

}  // namespace jz
