/*
 * Turns a page name into a factory, with a table built on the first call. An unknown name gives
 * null, so check the result before calling it; each call of a factory makes a new page that still
 * needs build.
 */
#include "ui/pages/LobbyPages.h"

#include <QHash>

#include "ui/pages/CreateRoomPage.h"
#include "ui/pages/HomePage.h"
#include "ui/pages/PlaceholderPage.h"
#include "ui/pages/RoomPage.h"
#include "ui/pages/WideRoomPage.h"

namespace jz {

PageClass LobbyPages::by_name(const QString& name) {
    static const QHash<QString, PageClass> pages{
        {QStringLiteral("home"), []() -> LobbyPage* { return new HomePage; }},
        {QStringLiteral("create"), []() -> LobbyPage* { return new CreateRoomPage; }},
        {QStringLiteral("room"), []() -> LobbyPage* { return new RoomPage; }},
        {QStringLiteral("room_wide"), []() -> LobbyPage* { return new WideRoomPage; }},
    };
    return pages.value(name, nullptr);
}

}  // namespace jz
