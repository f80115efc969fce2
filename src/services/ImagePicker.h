#pragma once
// Lets the user choose a picture from the photo library or the file system.
#include <functional>

#include <QImage>
#include <QString>

class QWidget;

namespace jz {

class ImagePicker {
public:
    // Called once: the image and an empty error, or a null image and "cancelled",
    // "unsupported", "decode_failed" or the native picker's failure message.
    using Done = std::function<void(QImage image, QString error)>;

    static constexpr const char* FILTERS = "*.png, *.jpg, *.jpeg, *.webp ; 图片 ; image/png, image/jpeg, image/webp";

    // A fallback dialog is placed over `host`.
    static void pick(QWidget* host, Done on_done);
    // The user text of a pick failure.
    static QString error_text(const QString& error);
};

}  // namespace jz
