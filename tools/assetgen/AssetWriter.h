// Writes the generated pictures under the output folder, creating folders as needed.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>

namespace assetgen {

class AssetWriter {
public:
    explicit AssetWriter(const QString& root) : root_(root) {}
    // `relative` is the path below the assets folder, e.g. "avatars/C01.png".
    bool png(const QString& relative, const QImage& img);
    bool text(const QString& relative, const QByteArray& data);
    int written() const { return written_; }
    int failed() const { return failed_; }

private:
    bool prepare(const QString& relative, QString& full);
    QDir root_;
    int written_ = 0;
    int failed_ = 0;
};

}  // namespace assetgen
