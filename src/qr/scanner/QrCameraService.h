#pragma once
// The device's cameras: the permission to use them and the list of feeds, which may change.
#include <QList>
#include <QObject>

#include "QrCameraFeed.h"

namespace jz {

class QrCameraService : public QObject {
    Q_OBJECT
public:
    enum class Permission { Granted, Denied, Undetermined };

    using QObject::QObject;

    virtual Permission permission() const = 0;
    // Asks the system; the answer comes with permission_answered.
    virtual void request_permission() = 0;
    // While on, the feed list follows cameras that come and go.
    virtual void set_monitoring(bool on) = 0;
    // Owned by the service; a feed that goes away is deleted.
    virtual QList<QrCameraFeed*> feeds() const = 0;

signals:
    void permission_answered(bool granted);
    void feeds_changed();
};

}  // namespace jz
