/*
 * Lets a test play the part of the camera hardware: it sets public fields or calls play, add and
 * answer, which store the new state first and then emit the signal, so a slot that reads back
 * through the overrides finds it already changed. Calls from the code under test mostly count
 * themselves or set a flag, which the test compares afterwards.
 */
#pragma once
// Cameras for the scanner's tests: feeds that play the pictures a test gives them, and a permission
// that the test answers.
#include <QImage>
#include <QTimer>
#include <memory>
#include <vector>

#include "QrCameraService.h"

namespace jz::qrtest {

class FakeFeed : public QrCameraFeed {
public:
    explicit FakeFeed(Position position, QObject* parent = nullptr) : QrCameraFeed(parent), _position(position) {}

    Position position() const override { return _position; }
    bool activate() override {
        // Counted even when activates is false, so a test can tell a refused opening from one
        // never tried.
        ++activations;
        active = activates;
        return active;
    }
    void deactivate() override {
        ++deactivations;
        active = false;
    }
    DataType data_type() const override { return type; }
    QImage picture(int plane) const override { return plane == 0 ? main : chroma; }
    QTransform orientation() const override { return turn; }

    // Shows a new picture of that kind.
    void play(const QImage& picture, DataType kind = DataType::Rgba, const QImage& cbcr = {}) {
        main = picture;
        chroma = cbcr;
        type = kind;
        emit picture_changed();
    }

    bool activates = true;
    bool active = false;
    int activations = 0;
    int deactivations = 0;
    DataType type = DataType::Rgba;
    QImage main;
    QImage chroma;
    QTransform turn;

private:
    Position _position;
};

class FakeCameras : public QrCameraService {
public:
    Permission permission() const override { return granted; }
    // Sends no answer by itself; the request stays open until the test calls answer.
    void request_permission() override { ++requests; }
    void set_monitoring(bool on) override { monitoring = on; }
    QList<QrCameraFeed*> feeds() const override { return list; }

    FakeFeed* add(QrCameraFeed::Position position) {
        // The service is the parent, so a feed taken out of list lives on until the service is
        // destroyed.
        auto* feed = new FakeFeed(position, this);
        list.push_back(feed);
        emit feeds_changed();
        return feed;
    }
    void answer(bool yes) {
        granted = yes ? Permission::Granted : Permission::Denied;
        emit permission_answered(yes);
    }

    Permission granted = Permission::Granted;
    bool monitoring = false;
    int requests = 0;
    QList<QrCameraFeed*> list;
};

}  // namespace jz::qrtest
