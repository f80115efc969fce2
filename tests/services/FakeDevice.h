/*
 * Swaps the process-wide device context for one that points into a temporary folder and uses
 * scripted helpers. SetUp installs it and keeps the context it replaces, and TearDown puts that
 * one back. Tests set the chooser's answer before the code under test asks, then read the recorded
 * requests and paths.
 */
#pragma once
// A device context for tests: temporary folders, a scripted file dialog and opener, fake native classes.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DeviceContext.h"

namespace jz::test {

struct ScriptedChooser : FileChooser {
    QStringList answer;  // what the "user" picks; empty cancels
    std::vector<FileRequest> requests;
    // Calls done before returning, so a test needs no event loop; the answer must be set
    // beforehand.
    void choose(QWidget*, const FileRequest& request, std::function<void(QStringList)> done) override {
        requests.push_back(request);
        done(answer);
    }
};

struct RecordingOpener : FileOpener {
    QStringList shown, opened;
    // Set to false to play a system that cannot open the file; the path is recorded either way.
    bool opens = true;
    void show_in_folder(const QString& path) override { shown << path; }
    bool open(const QString& path) override {
        opened << path;
        return opens;
    }
};

class FakeDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folders.isValid());
        DeviceContext context;
        context.pictures_folder = folders.filePath("Pictures");
        context.data_folder = folders.filePath("data");
        context.chooser = chooser;
        context.opener = opener;
        previous = DeviceContext::install(std::move(context));
    }
    void TearDown() override { DeviceContext::install(std::move(previous)); }
    DeviceContext& device() { return DeviceContext::current(); }

    // Removed with its contents when the fixture is destroyed, after TearDown.
    QTemporaryDir folders;
    std::shared_ptr<ScriptedChooser> chooser = std::make_shared<ScriptedChooser>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    DeviceContext previous;
};

}  // namespace jz::test
