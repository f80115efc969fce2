#pragma once
// Shows and opens files through the desktop's own handlers.
#include "DeviceContext.h"

namespace jz {

class QtFileOpener : public FileOpener {
public:
    void show_in_folder(const QString& path) override;
    bool open(const QString& path) override;
};

}  // namespace jz
