#pragma once
// What the room pages put on seats no member holds: the add-AI button on an empty seat and the AI
// card with its remove button, and the two seat rules both room pages lay out by. Both controls
// work only for the host, outside a game, while online; a refused change is toasted.
#include <QPointF>
#include <QRect>
#include <QWidget>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

class LobbyApp;
class LobbyScreen;
class Pressable;

// A diameter-square seat control with its name plate under it (and the AI card's remove button
// over its top-right corner). The widget reaches around the square to hold them; presses on
// the parts it leaves empty fall through to what lies beneath.
class SeatControl : public QWidget {
    Q_OBJECT
public:
    SeatControl(int diameter, int plate_width, int plate_height);
    // The square, in the widget's coordinates.
    QRect square() const { return square_; }
    // Moves the widget so that its square's top-left corner lies at `top_left` (parent's coordinates).
    void move_square_to(QPointF top_left);
    // The pressable part: the add button, or the card's remove button.
    Pressable* button() const { return button_; }
    void set_button(Pressable* button) { button_ = button; }
    // Lets presses through everywhere but on the children.
    void mask_to_children();

private:
    QRect square_;
    Pressable* button_ = nullptr;
};

class RoomSeatControls {
public:
    static constexpr int REMOVE_PX = 36;

    // Seats a match of the snapshot's game has in a room of its capacity.
    static int limit(const nlohmann::json& snapshot);
    // The snapshot's "aiSeats"; without that key, the "aiCount" seats that follow the members.
    static std::vector<int> ai_positions(const nlohmann::json& snapshot);
    // The host, no game running, online.
    static bool may_change(const LobbyApp& app);
    // The add-AI button for seat `index`.
    static SeatControl* empty_button(LobbyScreen* lobby, int index, int diameter);
    // The AI seat card for seat `index`, with its remove button.
    static SeatControl* ai_card(LobbyScreen* lobby, int index, int diameter);
};

}  // namespace jz
