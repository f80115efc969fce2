#pragma once
// A device context whose data folder is a fresh temporary folder while it lives, so that the
// screen's history file never lands in the user's own folder.
#include <QTemporaryDir>

#include "DeviceContext.h"

namespace jz::test {

class TempDataFolder {
public:
    TempDataFolder() {
        DeviceContext context;
        context.data_folder = _folder.path();
        _previous = DeviceContext::install(std::move(context));
    }
    ~TempDataFolder() { DeviceContext::install(std::move(_previous)); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    bool valid() const { return _folder.isValid(); }

private:
    QTemporaryDir _folder;
    DeviceContext _previous;
};

}  // namespace jz::test
