#pragma once
// The create-room form: name, capacity, first game and visibility to nearby devices. Its button
// makes this device the host of a new room and shows the room page. The values live here, so a
// change of language keeps them; a resize carries them into the new page as its draft.
#include <QPointer>
#include <optional>
#include <string>

#include "LobbyPage.h"

namespace jz {

class Pressable;

class CreateRoomPage : public LobbyPage {
    Q_OBJECT
public:
    static constexpr const char* PICTURE = "assets/backgrounds/A01_lobby_design.png";
    static constexpr int DEFAULT_CAPACITY = 8;
    static constexpr int MAX_NAME = 24;

    QPointer<InputField> room_name;
    int capacity = DEFAULT_CAPACITY;
    std::string game = "mahjong";
    bool visible_nearby = true;
    // The chosen-game row; its content is redrawn by _fill_game.
    QPointer<Pressable> game_row;

    void _fill_game() override;
    void _create();
    nlohmann::json draft() const override;
    void take_draft(const nlohmann::json& draft) override;

protected:
    void _build() override;

private:
    void _build_picture_card(qreal top, qreal hero);
    // Builds the form from `top` down, higher where it needs more room; gives its top.
    qreal _build_form(qreal top);
    void _pick_game();
    QString default_name() const;

    QPointer<QWidget> game_content_;
    // The name typed on the page this one replaces, with its caret.
    std::optional<QString> kept_name_;
    int kept_caret_ = 0;
};

}  // namespace jz
