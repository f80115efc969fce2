/*
 * Both public operations wrap the caller's callback and choose a way out: the native share class
 * when one is registered, else the pictures folder, or the image opened in another app when
 * sharing on Android. The native ways answer later, from a signal, while the others answer before
 * the call returns. Images for the native class, and those to be shared, first go through
 * write_temporary, which also clears out old files.
 */
#include "ShareService.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "CallOnce.h"
#include "BridgeText.h"
#include "DeviceContext.h"

namespace jz {

namespace {

// QSaveFile puts the file at its path only on commit, so a failed encoding leaves an earlier file
// of that name intact.
bool write_png(const QImage& image, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Share files are named by the callers' times, so old ones would pile up for ever.
void prune_share_folder(const QDir& folder, const QString& keep) {
    const QDateTime oldest = QDateTime::currentDateTimeUtc().addSecs(-ShareService::SHARE_FILE_MAX_AGE_S);
    for (const QFileInfo& entry : folder.entryInfoList({"*.png"}, QDir::Files)) {
        // The file just written is spared by name, whatever its time stamp says.
        if (entry.fileName() != keep && entry.lastModified().toUTC() < oldest) QFile::remove(entry.absoluteFilePath());
    }
}

// The object serves one answer. Its deletion is deferred by release, so the lambda, which runs
// inside the object's own signal, can go on to report the result.
void save_native(NativeShare* share, const QString& path, const ShareService::Done& done) {
    QObject::connect(share, &NativeShare::saved, share, [share, done](bool ok, const QString& message) {
        NativeBridges::release(share);
        if (ok) {
            done(true, bridge_text("已保存到相册"));
        } else if (message == "permission_denied") {
            done(false, bridge_text("没有相册权限，请在系统设置中允许“添加照片”"));
        } else {
            done(false, bridge_text("保存失败：") + message);
        }
    });
    share->save_image(path);
}

void share_native(NativeShare* share, const QString& path, const QString& text, const ShareService::Done& done) {
    QObject::connect(share, &NativeShare::finished, share, [share, done](bool completed, const QString&) {
        NativeBridges::release(share);
        if (completed) {
            done(true, bridge_text("已分享"));
        } else {
            done(false, QString());
        }
    });
    share->share_image(path, text);
}

// Tries the pictures folder first, and falls back to the temporary share folder when that is unset
// or cannot be written. The fallback still counts as success, but its message carries the full
// path, since no folder is shown to the user.
void save_to_pictures(const QImage& image, const QString& file_name, const ShareService::Done& done) {
    DeviceContext& device = DeviceContext::current();
    if (!device.pictures_folder.isEmpty()) {
        const QString folder = QDir(device.pictures_folder).filePath(ShareService::FOLDER);
        const QString path = QDir(folder).filePath(ShareService::safe_file_name(file_name));
        if (QDir().mkpath(folder) && write_png(image, path)) {
            if (!device.platform.mobile && device.opener) device.opener->show_in_folder(path);
            done(true, bridge_text("已保存到 图片/%s").replace("%s", ShareService::FOLDER));
            return;
        }
    }
    const QString temporary = ShareService::write_temporary(image, file_name);
    if (temporary.isEmpty()) {
        done(false, bridge_text("保存失败"));
    } else {
        done(true, bridge_text("已保存：%s").replace("%s", temporary));
    }
}

}  // namespace

QString ShareService::safe_file_name(const QString& file_name) {
    QString base = file_name;
    const qsizetype dot = base.lastIndexOf('.');
    const qsizetype slash = std::max(base.lastIndexOf('/'), base.lastIndexOf('\\'));
    // A dot before the last slash belongs to a folder name and does not start an extension:
    // "a.b/c" is not cut and ends as "a_b_c.png", while "win.png" is cut to "win".
    if (dot >= 0 && dot > slash) base.truncate(dot);
    QString safe;
    // Going by code points gives one "_" for a character outside the basic plane, not two for its
    // surrogate pair.
    for (char32_t point : base.toUcs4()) {
        const bool kept = (point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z') ||
                          (point >= '0' && point <= '9') || point == '_' || point == '-';
        safe += kept ? QChar(char16_t(point)) : QChar('_');
    }
    // Reached when nothing is left before the extension, as with ".png".
    if (safe.isEmpty()) safe = "jorvizet";
    // The limit applies before the extension is added, so the whole name has up to 64 characters.
    return safe.left(SAFE_NAME_LENGTH) + ".png";
}

QString ShareService::write_temporary(const QImage& image, const QString& file_name) {
    const QString data = DeviceContext::current().data_folder;
    if (data.isEmpty()) return {};
    const QDir folder(QDir(data).filePath(SHARE_FOLDER));
    if (!QDir().mkpath(folder.absolutePath())) return {};
    const QString name = safe_file_name(file_name);
    const QString path = folder.absoluteFilePath(name);
    if (!write_png(image, path)) return {};
    // Pruning comes after the write, so a failed write removes no older files.
    prune_share_folder(folder, name);
    return path;
}

bool ShareService::is_native_share() {
    return DeviceContext::current().natives.exists(NativeBridges::SHARE);
}

void ShareService::save_image(const QImage& image, const QString& file_name, Done on_done) {
    const Done done = call_once(std::move(on_done));
    if (image.isNull()) {
        done(false, bridge_text("图片生成失败"));
        return;
    }
    DeviceContext& device = DeviceContext::current();
    if (device.natives.exists(NativeBridges::SHARE)) {
        const QString path = write_temporary(image, file_name);
        // A registered class may still give no instance; that is reported as a failure, without
        // turning to the pictures folder.
        NativeShare* share = path.isEmpty() ? nullptr : device.natives.make<NativeShare>(NativeBridges::SHARE);
        if (!share) {
            done(false, bridge_text("图片生成失败"));
            return;
        }
        save_native(share, path, done);
        return;
    }
    save_to_pictures(image, file_name, done);
}

void ShareService::share_image(const QImage& image, const QString& file_name, const QString& text, Done on_done) {
    const Done done = call_once(std::move(on_done));
    const QString path = image.isNull() ? QString() : write_temporary(image, file_name);
    if (path.isEmpty()) {
        done(false, bridge_text("图片生成失败"));
        return;
    }
    DeviceContext& device = DeviceContext::current();
    // Here, unlike in save_image, a null instance is not an error and leads on to the other ways.
    if (auto* share = device.natives.make<NativeShare>(NativeBridges::SHARE)) {
        share_native(share, path, text, done);
        return;
    }
    if (device.platform.android) {
        if (device.opener && device.opener->open(path)) {
            // Success means only that the image was opened; the text tells the user how to share
            // it from there.
            done(true, bridge_text("在打开的图片中点“分享”即可发到微信"));
        } else {
            done(false, bridge_text("无法打开图片"));
        }
        return;
    }
    // With neither a native instance nor Android, sharing becomes saving, which writes the image
    // again from memory.
    save_to_pictures(image, file_name, done);
}

}  // namespace jz
