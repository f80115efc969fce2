/*
 * Builds a dialog for picking one existing file, opens it without blocking, and answers through a
 * callback with the chosen path or an empty list. The dialog deletes itself on closing.
 */
#include "QtFileChooser.h"

#include <QDir>
#include <QFileDialog>

#include "CallOnce.h"

namespace jz {

// The first field holds the patterns and the second the description; later fields are ignored.
// Without a description the bare list is returned, so "*.png,*.jpg" gives "*.png *.jpg".
QString QtFileChooser::name_filter(const QString& filter) {
    const QStringList parts = filter.split(';');
    QStringList patterns;
    for (const QString& pattern : parts.value(0).split(',')) {
        if (!pattern.trimmed().isEmpty()) patterns << pattern.trimmed();
    }
    const QString description = parts.value(1).trimmed();
    const QString list = patterns.join(' ');
    return description.isEmpty() ? list : description + " (" + list + ")";
}

void QtFileChooser::choose(QWidget* host, const FileRequest& request, std::function<void(QStringList)> done) {
    QWidget* window = host ? host->window() : nullptr;
    auto* dialog = new QFileDialog(request.native ? window : host, request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // A slash without a semicolon is taken as a single MIME type, such as "image/png"; the longer
    // form may hold slashes too, in its third field.
    if (request.filter.contains('/') && !request.filter.contains(';')) {
        dialog->setMimeTypeFilters({request.filter});
    } else {
        dialog->setNameFilter(name_filter(request.filter));
    }
    if (!request.native) {
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setDirectory(QDir::rootPath());
        if (window) {
            const QSize size = window->size() * 0.8;
            dialog->resize(size);
            const QRect frame = window->geometry();
            dialog->move(frame.center() - QPoint(size.width() / 2, size.height() / 2));
        }
    }
    // One answer, whether the dialog is answered or goes away with its host.
    auto reply = call_once(std::move(done));
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, reply](int result) {
        reply(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
    });
    // A dialog that finished has already answered, so this empty answer counts only when it is
    // destroyed before that.
    QObject::connect(dialog, &QObject::destroyed, [reply]() { reply({}); });
    dialog->open();
}

}  // namespace jz
