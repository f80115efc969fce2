/*
 * Makes a panel and fits it over its parent before setup() runs, so the setup already finds parent
 * and size in place.
 */
#include "ModalHost.h"

#include <QWidget>

#include "JZModal.h"

namespace jz {

JZModal* ModalHost::add_modal(QWidget* modal_parent, ModalClass panel_class, const ModalArgs& args) {
    if (!panel_class || !modal_parent) return nullptr;
    JZModal* panel = panel_class();
    panel->setParent(modal_parent);
    panel->setGeometry(modal_parent->rect());
    panel->raise();
    panel->setup(this, args);
    panel->show();
    return panel;
}

}  // namespace jz
