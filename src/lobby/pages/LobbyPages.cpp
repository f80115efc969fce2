/*
 * Maps a page key to a function that creates the page, using a table built on the first call. Each
 * call of that function allocates a new, unbuilt page without a parent, which the caller must own.
 */
#include "LobbyPages.h"

#include <QHash>

#include "CreateRoomPage.h"
#include "HomePage.h"
#include "PlaceholderPage.h"
#include "RoomPage.h"
#include "WideRoomPage.h"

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
