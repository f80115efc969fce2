#pragma once
// The landscape room page: three columns over the night lobby. On the left the room card, the
// menu and the local member's own card; in the centre the members around the party table on six
// seat points (or a scrolling grid when they outnumber them), over a strip of game cards beside
// the main button and the game-settings button; on the right the room's chat and its member list
// in two tabs (WideRoomPanel.cpp). Like the portrait page it keeps no room state: every room
// update, change of language and tab switch rebuilds it from the snapshot; a resize builds a new
// page. The selected tab, the background and the speech bubbles survive rebuilds.
#include <QHash>
#include <QPointer>
#include <QString>

#include "InputField.h"
#include "SpeechBubble.h"
#include "LobbyPage.h"
#include "WideRoomLayout.h"

class QScrollArea;

namespace jz {

class Panel;
class Pressable;
class ScrollColumn;
struct GameEntry;

class WideRoomPage : public LobbyPage {
    Q_OBJECT
public:
    static constexpr const char* BG = "assets/backgrounds/A02_lobby_night.png";
    static constexpr const char* BG_FALLBACK = "assets/backgrounds/A02_landscape_lobby.png";
    static constexpr QPointF BG_FALLBACK_FOCUS{0.5, 0.55};
    static constexpr const char* TABLE = "assets/furniture/B01_round_party_table.png";
    static constexpr const char* READY_ICON = "assets/status/F01.png";
    static constexpr const char* LOGO = "assets/brand/jorvizet_logo.png";
    static constexpr qreal pad = WideRoomLayout::PAD;
    static inline const QStringList QUICK{QStringLiteral("🙂"), QStringLiteral("👍"), QStringLiteral("❤\uFE0F"),
                                          QStringLiteral("🎉")};

    // Member id -> the widget of that member's seat; speech bubbles are placed over it.
    QHash<QString, QPointer<QWidget>> anchors;
    // 0: chat, 1: members; kept across rebuilds.
    int right_tab = 0;
    QPointer<ScrollColumn> chat_scroll;
    QPointer<QWidget> chat_list;
    QPointer<InputField> chat_input_field;

    const WideRoomLayout& layout() const { return layout_; }
    InputField* chat_input() const override { return chat_input_field; }

    void _on_room_updated(const nlohmann::json& snapshot) override;
    void _on_chat(const nlohmann::json& message);
    // Sends a chat text; false (with a toast) when it was refused.
    bool _send(const QString& text);
    void _send_input();
    void _kick(const nlohmann::json& member);
    void set_tab(int tab);

protected:
    void _build() override;

private:
    void _build_all();
    void _build_left(const nlohmann::json& snapshot);
    QWidget* _logo();
    Panel* _room_card(const nlohmann::json& snapshot);
    Panel* _menu_card();
    Panel* _own_card();
    void _build_strip(const nlohmann::json& snapshot);
    Pressable* _game_card(const GameEntry& game, bool current, QSizeF size);
    void _on_card(const GameEntry& game);
    Pressable* _main_button(const nlohmann::json& snapshot);
    Pressable* _settings_button();
    void _build_scene(const nlohmann::json& snapshot);
    void _add_figure(const nlohmann::json& member, const WideRoomLayout::SeatPoint& seat);
    void _build_seat_grid(const std::vector<nlohmann::json>& members, int seat_limit);
    Pressable* _icon_button(const QString& icon, std::function<void()> callback, int px = 32);
    void _open_profile_or_settings();
    bool _mine(const nlohmann::json& member) const;
    Panel* _glass_panel(qreal radius = 22) const;

    // The right panel (WideRoomPanel.cpp).
    void _build_right(const nlohmann::json& snapshot);
    void _add_chat_row(const nlohmann::json& message);
    QWidget* _member_row(const nlohmann::json& member, bool host_device);

    WideRoomLayout layout_;
    BubbleRegistry _bubbles;
};

}  // namespace jz
