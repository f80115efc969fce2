#pragma once
// The page class behind each page key of the lobby: "home", "create", "room" (portrait) and
// "room_wide" (landscape).
#include <QString>

namespace jz {

class LobbyPage;

using PageClass = LobbyPage* (*)();

class LobbyPages {
public:
    // Null for any other key.
    static PageClass by_name(const QString& name);
};

}  // namespace jz
