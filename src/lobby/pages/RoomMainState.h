#pragma once
// What a room page's main button does for the local member, decided the same way on both room
// pages (they only draw it differently), and the dialog that confirms leaving or closing the room.
#include <QString>

#include <nlohmann/json.hpp>

#include "ModalArgs.h"

namespace jz {

class LobbyApp;
class LobbyScreen;
class Pressable;

class RoomMainState {
public:
    enum class State {
        EnterGame,    // a match runs and the local member holds a seat in it
        GameRunning,  // a match runs without them
        Start,        // host; the game can start with this many members
        ChooseGame,   // host, otherwise
        CancelReady,  // guest, ready
        Ready,        // guest, not ready
    };

    static State of(const LobbyApp& app, const nlohmann::json& snapshot);
    // "回到对局" for the board games, "回到牌桌" for mahjong.
    static QString enter_caption(const nlohmann::json& snapshot);
    // The translucent "牌局进行中…" button of a member a running match has no seat for; a press
    // tells them when they can join.
    static Pressable* running_button(LobbyScreen* screen, int height);
    // The confirm dialog for closing (host) or leaving (guest) the room; it leaves through `screen`.
    static ModalArgs leave_confirmation(bool host, LobbyScreen* screen);
};

}  // namespace jz
