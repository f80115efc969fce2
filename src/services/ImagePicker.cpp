/*
 * Gets one picture from the native photo picker when the device has one, otherwise from the file
 * chooser. Both ways end in the same callback, with either an image or an error code that
 * error_text turns into user text.
 */
#include "ImagePicker.h"

#include "CallOnce.h"
#include "BridgeText.h"
#include "DeviceContext.h"

namespace jz {

namespace {

void decoded(const ImagePicker::Done& done, const QImage& image) {
    if (image.isNull()) {
        done(QImage(), "decode_failed");
    } else {
        done(image, QString());
    }
}

void pick_native(NativePhotoPicker* picker, const ImagePicker::Done& done) {
    QObject::connect(picker, &NativePhotoPicker::image_picked, picker, [picker, done](const QByteArray& jpeg) {
        // Each of the three outcomes releases the picker before the caller is told.
        NativeBridges::release(picker);
        decoded(done, QImage::fromData(jpeg));
    });
    QObject::connect(picker, &NativePhotoPicker::cancelled, picker, [picker, done]() {
        NativeBridges::release(picker);
        done(QImage(), "cancelled");
    });
    QObject::connect(picker, &NativePhotoPicker::failed, picker, [picker, done](const QString& message) {
        NativeBridges::release(picker);
        done(QImage(), message);
    });
    // Started after the connections are made, so an answer given at once is still heard.
    picker->pick_image();
}

}  // namespace

void ImagePicker::pick(QWidget* host, Done on_done) {
    const Done done = call_once(std::move(on_done));
    DeviceContext& device = DeviceContext::current();
    if (auto* picker = device.natives.make<NativePhotoPicker>(NativeBridges::PHOTO_PICKER)) {
        pick_native(picker, done);
        return;
    }
    // On iOS there is no fallback to a file dialog: without the native picker the pick ends here.
    if (device.platform.ios || !device.chooser) {
        done(QImage(), "unsupported");
        return;
    }
    FileRequest request;
    request.title = bridge_text("选择图片");
    request.native = device.platform.native_file_dialog;
    // Android's own dialog takes a single mime type; the other dialogs get the translated pattern
    // list.
    request.filter = request.native && device.platform.android ? QString("image/*") : bridge_text(FILTERS);
    device.chooser->choose(host, request, [done](const QStringList& paths) {
        if (paths.isEmpty() || paths.first().isEmpty()) {
            done(QImage(), "cancelled");
            return;
        }
        decoded(done, QImage(paths.first()));
    });
}

QString ImagePicker::error_text(const QString& error) {
    if (error == "unsupported") return bridge_text("当前版本暂不支持从相册选择图片");
    if (error == "decode_failed" || error == "unsupported_image") return bridge_text("无法读取这张图片");
    // Other codes, such as a native failure message, are shown inside the sentence in place of %s.
    return bridge_text("选择图片失败（%s）").replace("%s", error);
}

}  // namespace jz
