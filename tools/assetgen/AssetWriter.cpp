/*
 * Saves images and raw bytes below a root folder and keeps a tally of the outcome. png() and
 * text() both go through prepare() first, and each call raises exactly one counter by one, whether
 * it fails at the folder or at the file.
 */
#include "AssetWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <cstdio>

namespace assetgen {

// Sets full even on failure, so the message can name it. mkpath() also succeeds when the folder
// already exists.
bool AssetWriter::prepare(const QString& relative, QString& full) {
    full = root_.filePath(relative);
    if (QDir().mkpath(QFileInfo(full).absolutePath())) return true;
    std::fprintf(stderr, "cannot create the folder of %s\n", qPrintable(full));
    ++failed_;
    return false;
}

bool AssetWriter::png(const QString& relative, const QImage& img) {
    QString full;
    if (!prepare(relative, full)) return false;
    // Straight alpha and the strongest deflate keep the committed files small.
    const QImage out = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImageWriter writer(full, "png");
    writer.setCompression(100);  // Qt maps 0..100 onto deflate levels 0..9
    if (!writer.write(out)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(full), qPrintable(writer.errorString()));
        ++failed_;
        return false;
    }
    ++written_;
    return true;
}

bool AssetWriter::text(const QString& relative, const QByteArray& data) {
    QString full;
    if (!prepare(relative, full)) return false;
    QFile f(full);
    // A short write counts as a failure, just like a file that cannot be opened.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(full));
        ++failed_;
        return false;
    }
    ++written_;
    return true;
}

}  // namespace assetgen
