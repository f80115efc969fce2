/*
 * Checks QtFileChooser with a real QFileDialog: the translated filter, the title and size, and one
 * answer for each request. The tests look up the open dialog among the application's widgets and
 * end it by accepting it, rejecting it or destroying its host window.
 */
#include "QtFileChooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace jz {
namespace {

// A dialog that is closed but not yet deleted is still found, so deferred deletions must be
// delivered before a null result means that none is left.
QFileDialog* open_dialog() {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget)) return dialog;
    }
    return nullptr;
}

struct Chosen {
    int calls = 0;
    QStringList paths;
    std::function<void(QStringList)> done() {
        return [this](QStringList chosen) {
            ++calls;
            paths = chosen;
        };
    }
};

TEST(QtFileChooser, NameFilterFromThePickerFilter) {
    // Semicolons divide the filter into patterns, label and MIME types. The patterns lose their
    // commas and the MIME types are dropped.
    EXPECT_EQ(QtFileChooser::name_filter("*.png, *.jpg, *.jpeg, *.webp ; Images ; image/png, image/jpeg"),
              "Images (*.png *.jpg *.jpeg *.webp)");
    EXPECT_EQ(QtFileChooser::name_filter("*.png"), "*.png");
}

TEST(QtFileChooser, InAppDialogOverTheWindowAnswersOnce) {
    QTemporaryDir folder;
    const QString path = folder.filePath("a.png");
    QImage(2, 2, QImage::Format_RGB32).save(path);

    QWidget window;
    window.resize(500, 400);
    window.show();
    Chosen chosen;
    // The chooser is a temporary that is gone after this statement, so the open dialog must not
    // need it.
    QtFileChooser().choose(&window, {"选择图片", "*.png ; 图片 ; image/png", false}, chosen.done());
    QFileDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "选择图片");
    // Four fifths of the 500 x 400 window each way.
    EXPECT_EQ(dialog->size(), QSize(400, 320));
    EXPECT_EQ(dialog->nameFilters(), QStringList{"图片 (*.png)"});
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();  // public on QDialog
    EXPECT_EQ(chosen.calls, 1);
    EXPECT_EQ(chosen.paths, QStringList{path});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(chosen.calls, 1);
}

TEST(QtFileChooser, CancelOrAVanishingHostAnswersEmpty) {
    Chosen cancelled, vanished;
    {
        QWidget window;
        QtFileChooser().choose(&window, {"t", "*.png", false}, cancelled.done());
        open_dialog()->reject();
        QtFileChooser().choose(&window, {"t", "*.png", false}, vanished.done());
        // The window dies at the end of this block with the second dialog still open, and that
        // request is still owed its empty answer.
        ASSERT_NE(open_dialog(), nullptr);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(cancelled.calls, 1);
    EXPECT_TRUE(cancelled.paths.isEmpty());
    EXPECT_EQ(vanished.calls, 1);
    EXPECT_TRUE(vanished.paths.isEmpty());
    EXPECT_EQ(open_dialog(), nullptr);
}

}  // namespace
}  // namespace jz
