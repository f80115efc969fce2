#pragma once
// The panel class behind every modal name ("chat", "sheet", "confirm", ...).
#include <QString>

#include "ModalHost.h"

namespace jz {

class ModalScripts {
public:
    // Null for a name without a panel; callers then open nothing.
    static ModalClass by_name(const QString& name);
    // Panels that live beside their game (the mahjong history) are named here at start-up.
    static void provide(const QString& name, ModalClass panel_class);

    template <typename Panel>
    static JZModal* make() {
        return new Panel;
    }
};

}  // namespace jz
