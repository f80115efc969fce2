#pragma once
// What the device bridges need of the platform: its kind, its folders, a file dialog, a way to
// show or open a file, and the optional native classes. Tests install a context of their own.
#include <filesystem>
#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include "NativeBridges.h"

class QWidget;

namespace jz {

struct DevicePlatform {
    bool ios = false;
    bool android = false;
    bool mobile = false;
    bool native_file_dialog = false;

    static DevicePlatform detect();
};

struct FileRequest {
    QString title;
    QString filter;  // "patterns ; description ; mime types", or one mime type such as "image/*"
    bool native = false;  // the platform's own dialog, else an in-app dialog over the whole file system
};

// Opens one existing file; answers once with the chosen paths, empty when cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual void choose(QWidget* host, const FileRequest& request, std::function<void(QStringList)> done) = 0;
};

class FileOpener {
public:
    virtual ~FileOpener() = default;
    // Shows the file in the system file manager.
    virtual void show_in_folder(const QString& path) = 0;
    // Opens the file with the system's viewer; false when nothing could open it.
    virtual bool open(const QString& path) = 0;
};

struct DeviceContext {
    DevicePlatform platform;
    QString pictures_folder;  // the system pictures folder; empty when the system has none
    QString data_folder;      // the per-user data folder
    std::shared_ptr<FileChooser> chooser;
    std::shared_ptr<FileOpener> opener;
    NativeBridges natives;

    // `data_folder` as a path; empty when the device has no such folder.
    std::filesystem::path data_path() const { return std::filesystem::path(data_folder.toStdString()); }

    // The context in force: the running system's unless a test installed one.
    static DeviceContext& current();
    // Puts `context` in force and gives back the one it replaced.
    static DeviceContext install(DeviceContext context);
};

}  // namespace jz
