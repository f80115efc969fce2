#include "ui/pages/LobbyPages.h"

#include <QHash>

#include "ui/pages/PlaceholderPage.h"
#include "ui/pages/RoomPage.h"

namespace jz {

PageClass LobbyPages::by_name(const QString& name) {
    static const QHash<QString, PageClass> pages{
        {QStringLiteral("home"), []() -> LobbyPage* { return new PlaceholderPage(QStringLiteral("首页")); }},
        {QStringLiteral("create"), []() -> LobbyPage* { return new PlaceholderPage(QStringLiteral("创建房间")); }},
        {QStringLiteral("room"), []() -> LobbyPage* { return new RoomPage; }},
        {QStringLiteral("room_wide"), []() -> LobbyPage* { return new PlaceholderPage(QStringLiteral("房间")); }},
    };
    return pages.value(name, nullptr);
}

}  // namespace jz
