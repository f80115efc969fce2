#pragma once
// The board's pointer state: mouse drags that orbit or click, wheel and trackpad zoom, one-finger
// orbits, two-finger pinches and taps. Input arrives in two stages: the early stage sees gestures
// that began on the board before any overlay does; the late stage sees what no overlay took.
// Every outcome goes to the actions; the class only keeps the state between events.
#include <functional>
#include <utility>
#include <vector>

namespace jz {

struct BoardPointerActions {
    std::function<void(float dx, float dy)> orbit;
    std::function<void(float factor)> zoom;
    std::function<void(float x, float y)> pick;
    std::function<void()> reset;
};

class IslandBoardPointer {
public:
    static constexpr float CLICK_SLOP = 6;     // px a mouse click may move
    static constexpr float TAP_SLOP = 8;       // px a tap's touches may move in total
    static constexpr float PINCH_MIN = 8;      // px gap below which a pinch does not zoom
    static constexpr int MAX_TOUCHES = 10;

    explicit IslandBoardPointer(BoardPointerActions actions) : _actions(std::move(actions)) {}

    // Early stage; each answers whether the event was the board's (and is consumed).
    bool early_touch_move(int id, float x, float y);
    bool early_touch_release(int id, float x, float y, bool cancelled);
    bool early_mouse_move(float dx, float dy);
    bool early_left_release(float x, float y);

    // Late stage.
    void left_press();
    void left_release(float x, float y);
    // `up`: toward the screen; `scroll` is 1 for one notch.
    void wheel(bool up, float scroll);
    void mouse_move(float dx, float dy);
    bool touch_press(int id, float x, float y, bool cancelled);
    void magnify(float factor);
    void key_r();

    // Focus loss or a paused app: forget every touch and the drag.
    void clear();

    bool dragging() const { return _drag; }
    float drag_distance() const { return _drag_distance; }
    int touch_count() const { return int(_touches.size()); }
    bool tracks(int id) const { return find(id) >= 0; }
    float touch_travel() const { return _touch_travel; }
    bool pinch_used() const { return _pinch_used; }

private:
    struct Touch {
        int id;
        float x, y;
    };
    int find(int id) const;
    float first_gap() const;
    void orbit_by_mouse(float dx, float dy);

    BoardPointerActions _actions;
    bool _drag = false;
    float _drag_distance = 0;
    std::vector<Touch> _touches;    // in the order they began
    float _pinch_distance = 0;
    bool _pinch_used = false;
    float _touch_travel = 0;
};

}  // namespace jz
