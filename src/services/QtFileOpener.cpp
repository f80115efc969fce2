/*
 * Turns local paths into file URLs for the desktop; showing a file opens its parent folder without
 * selecting the file.
 */
#include "QtFileOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace jz {

void QtFileOpener::show_in_folder(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

bool QtFileOpener::open(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace jz
