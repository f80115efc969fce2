/*
 * Adds panels over the screen; closing hides one at once and frees it in the event loop.
 */
#include "AeroModalHost.h"

#include "JZModal.h"

namespace jz {

JZModal* AeroModalHost::open(ModalClass panel_class, const ModalArgs& args) {
    return add_modal(&_screen, panel_class, args);
}

void AeroModalHost::close_modal(JZModal* panel) {
    if (!panel) return;
    panel->hide();
    panel->deleteLater();
}

}  // namespace jz
