#pragma once
// A page that only shows its title on the lobby's dark fill: the stand-in for a page key whose
// page is still to come.
#include "LobbyPage.h"

namespace jz {

class PlaceholderPage : public LobbyPage {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& title) : title_(title) {}

protected:
    void _build() override;

private:
    QString title_;
};

}  // namespace jz
