/*
 * Describes the running device once and keeps that description in a single slot for the bridges to
 * read. The system's own context is built when current is first called, then reused until install
 * swaps another in.
 */
#include "DeviceContext.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QSysInfo>

#include "QtFileChooser.h"
#include "QtFileOpener.h"

namespace jz {

DevicePlatform DevicePlatform::detect() {
    DevicePlatform platform;
    const QString os = QSysInfo::productType();
    platform.ios = os == "ios";
    platform.android = os == "android";
    platform.mobile = platform.ios || platform.android;
    const QString qpa = QGuiApplication::platformName();
    // The offscreen and minimal Qt platforms have no desktop to show a system dialog on, so the
    // in-app one is used there.
    platform.native_file_dialog = qpa != "offscreen" && qpa != "minimal";
    return platform;
}

namespace {

DeviceContext system_context() {
    DeviceContext context;
    context.platform = DevicePlatform::detect();
    context.pictures_folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    context.data_folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    context.chooser = std::make_shared<QtFileChooser>();
    context.opener = std::make_shared<QtFileOpener>();
    return context;
}

std::unique_ptr<DeviceContext>& slot() {
    static std::unique_ptr<DeviceContext> context;
    return context;
}

}  // namespace

DeviceContext& DeviceContext::current() {
    auto& context = slot();
    if (!context) context = std::make_unique<DeviceContext>(system_context());
    return *context;
}

DeviceContext DeviceContext::install(DeviceContext context) {
    // Calling current first fills an empty slot, so the assignment below has an object to write to
    // and the caller gets a context it can install again later.
    DeviceContext previous = std::move(current());
    *slot() = std::move(context);
    return previous;
}

}  // namespace jz
