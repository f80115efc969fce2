#pragma once
// Saves a result image to the device's pictures, or hands it to the system's share sheet.
#include <functional>

#include <QImage>
#include <QString>

namespace jz {

class ShareService {
public:
    // Called once: ok and a user text; an empty text means the user cancelled.
    using Done = std::function<void(bool ok, QString message)>;

    static constexpr const char* FOLDER = "JorviZet";
    static constexpr const char* SHARE_FOLDER = "share";
    static constexpr int SAFE_NAME_LENGTH = 60;
    // Temporary share files older than this are removed when a new one is written.
    static constexpr qint64 SHARE_FILE_MAX_AGE_S = 24 * 3600;

    static void save_image(const QImage& image, const QString& file_name, Done on_done);
    static void share_image(const QImage& image, const QString& file_name, const QString& text, Done on_done);
    static bool is_native_share();

    // The caller's name without its extension, made of ASCII letters, digits, "_" and "-", with ".png".
    static QString safe_file_name(const QString& file_name);
    // Writes the image as PNG into the "share" folder of the data folder; its absolute path, or empty.
    static QString write_temporary(const QImage& image, const QString& file_name);
};

}  // namespace jz
