#pragma once
// The file dialog of the desktop: the platform's own, or Qt's in-app dialog over the window.
#include "DeviceContext.h"

namespace jz {

class QtFileChooser : public FileChooser {
public:
    void choose(QWidget* host, const FileRequest& request, std::function<void(QStringList)> done) override;

    // "*.png, *.jpg ; Pictures ; image/png, image/jpeg" as a Qt name filter: "Pictures (*.png *.jpg)".
    static QString name_filter(const QString& filter);
};

}  // namespace jz
