/*
 * Ties a page to its screen; build stores the pointers before calling _build, so an override can
 * already use add, W and H.
 */
#include "ui/pages/LobbyPage.h"

#include "ui/LobbyLayer.h"
#include "ui/LobbyScreen.h"

namespace jz {

void LobbyPage::build(LobbyScreen* screen) {
    lobby = screen;
    app = screen->app();
    _build();
}

// Without a screen or a matching layer, the widget comes back unplaced.
QWidget* LobbyPage::add(const QString& layer, QWidget* widget) {
    LobbyLayer* target = lobby ? lobby->layer(layer) : nullptr;
    return target ? target->add(widget) : widget;
}

qreal LobbyPage::W() const { return lobby ? lobby->width() : 0; }

qreal LobbyPage::H() const { return lobby ? lobby->height() : 0; }

}  // namespace jz
