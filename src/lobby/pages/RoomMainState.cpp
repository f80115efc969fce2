/*
 * Derives the main button's state from the app and the room snapshot, keeping no state of its own,
 * so callers ask again after a change. The button and dialog it builds hold the screen through a
 * QPointer, which turns null once the screen is destroyed, so a late press does nothing.
 */
#include "RoomMainState.h"

#include <QPointer>

#include "JsonRead.h"
#include "GameManifest.h"
#include "LobbyApp.h"
#include "LobbyScreen.h"
#include "UiKit.h"

namespace jz {

RoomMainState::State RoomMainState::of(const LobbyApp& app, const nlohmann::json& snapshot) {
    // A running match is tested before the role, so the host also gets EnterGame or GameRunning
    // and cannot start a second match from here.
    if (app.game_active()) return app.seated_in_game() ? State::EnterGame : State::GameRunning;
    if (app.is_host()) {
        const std::string game = read_string(snapshot, "game", GameManifest::MAHJONG);
        const int members = static_cast<int>(read_list(snapshot, "members").size());
        // Availability is tested first, so get_game runs only for an available game. With
        // maxHumans at 4, four members give Start and a fifth gives ChooseGame.
        return GameManifest::is_available(game) && members <= GameManifest::get_game(game).maxHumans
                   ? State::Start
                   : State::ChooseGame;
    }
    return read_bool(app.member(app.local_id().toStdString()), "ready") ? State::CancelReady : State::Ready;
}

QString RoomMainState::enter_caption(const nlohmann::json& snapshot) {
    const std::string game = read_string(snapshot, "game", GameManifest::MAHJONG);
    // Any game other than these two, including the mahjong default for a snapshot without one,
    // gets the table caption.
    return game == GameManifest::MONOPOLY || game == GameManifest::AEROPLANE ? QStringLiteral("回到对局")
                                                                             : QStringLiteral("回到牌桌");
}

Pressable* RoomMainState::running_button(LobbyScreen* screen, int height) {
    Pressable* button = UiKit::pressable(
        [guard = QPointer<LobbyScreen>(screen)] {
            if (guard) guard->toast(QStringLiteral("牌局进行中，结束后可加入下一局"));
        },
        UiKit::box(QColor::fromRgbF(1, 1, 1, 0.18f), 18, QColor::fromRgbF(1, 1, 1, 0.3f), 1), std::nullopt,
        {120, height});
    UiKit::add(UiKit::centered_row(button, 0),
               UiKit::label(QStringLiteral("牌局进行中…"), 18, UiKit::WHITE, true, Qt::AlignHCenter));
    return button;
}

ModalArgs RoomMainState::leave_confirmation(bool host, LobbyScreen* screen) {
    ModalArgs args;
    args.title = host ? QStringLiteral("关闭房间") : QStringLiteral("离开房间");
    args.message = host ? QStringLiteral("关闭后所有成员都会回到首页。") : QStringLiteral("离开后可以通过房间码重新加入。");
    args.confirm = host ? QStringLiteral("关闭") : QStringLiteral("离开");
    args.danger = true;
    // The page may be gone by then: the screen outlives it.
    args.on_confirm = [guard = QPointer<LobbyScreen>(screen)] {
        if (guard) guard->lobby_app().leave_room();
    };
    return args;
}

}  // namespace jz
