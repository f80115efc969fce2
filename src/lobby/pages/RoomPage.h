#pragma once
// The portrait room page: the members stand around the party table painted into the background
// (a table of four, a circle of eight, or a scrolling grid for bigger rooms), free seats carry
// the host's AI controls, and chat pops up as speech bubbles over the sender's seat. It keeps no
// room state of its own: every room update frees and rebuilds what it shows from the app
// controller's snapshot; the background and the bubbles stay.
#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QString>

#include "SpeechBubble.h"
#include "ModalArgs.h"
#include "LobbyPage.h"
#include "RoomSeatPlan.h"

namespace jz {

class Pressable;
struct GameEntry;

class RoomPage : public LobbyPage {
    Q_OBJECT
public:
    static constexpr const char* BG = "assets/backgrounds/A01_lobby_design.png";
    static constexpr QPointF BG_FOCUS{0.5, 0.3};
    static constexpr const char* TABLE = "assets/furniture/B01_round_party_table.png";
    static constexpr const char* READY_ICON = "assets/status/F01.png";
    // Layers a rebuild empties; the background, EnvironmentBack and the bubbles stay.
    static inline const QStringList REBUILT_LAYERS{
        QStringLiteral("SeatMarkers"), QStringLiteral("PlayerAvatars"), QStringLiteral("CentralTable"),
        QStringLiteral("TopHUD"),      QStringLiteral("ActionBar"),     QStringLiteral("BottomNavigation"),
        QStringLiteral("EnvironmentFront")};

    // Member id -> the widget of that member's seat; speech bubbles are placed over it.
    QHash<QString, QPointer<QWidget>> anchors;
    qreal scene_top = 0;
    qreal scene_bottom = 0;
    // The seats as last laid out.
    const RoomSeatPlan& plan() const { return plan_; }

    void _on_room_updated(const nlohmann::json& snapshot) override;
    void _on_chat(const nlohmann::json& message);

    // The bars around the seat scene (RoomPageBars.cpp).
    void _build_top_hud(const nlohmann::json& snapshot);
    // Cards, main button and navigation; sets scene_bottom.
    void _build_bottom(const nlohmann::json& snapshot);
    // Replaces the navigation bar; also run on every change of the unread count.
    void _build_nav();
    Pressable* _game_card(const GameEntry& game, bool current, QSize size);
    void _on_card(const GameEntry& game);
    Pressable* _main_button(const nlohmann::json& snapshot);
    Pressable* _in_game_button(int height);
    void _open_more();
    void _confirm_leave(bool host);
    void _open_settings();

protected:
    void _build() override;

private:
    void _build_all();
    void _build_table_scene();
    void _build_circle_scene();
    void _build_grid_scene();
    void _add_table_picture();
    void _add_seat_shadow(QPointF foot, qreal h);
    void _add_figure(const nlohmann::json& member, QPointF foot, qreal h, bool front);
    QWidget* _round_avatar(const nlohmann::json& member, int d, int ready_px);
    QWidget* _member_labels(const nlohmann::json& member, int font_size);
    void _add_control(const RoomSeatPlan::Seat& seat, int diameter, QPointF top_left);
    // The layer for what stands before the table: the table's own, above its picture.
    QWidget* _add_front(QWidget* widget);
    bool _mine(const nlohmann::json& member) const;

    // The carousel of game cards, left to right.
    QWidget* _carousel(const nlohmann::json& snapshot, qreal y);
    qreal _nav_y() const;

    QPointer<QWidget> _nav;
    RoomSeatPlan plan_;
    BubbleRegistry _bubbles;
};

}  // namespace jz
