/*
 * Turns raw mouse and touch events into orbit, zoom, pick and reset calls. A press starts the
 * state, moves add up travel while they orbit or zoom, and the release compares that travel with a
 * slop to decide whether it was a pick. The early methods act only on a drag or touch already
 * begun by the late ones, and report false otherwise so the event can go on.
 */
#include "IslandBoardPointer.h"

#include <algorithm>
#include <cmath>

namespace jz {
namespace {

bool finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

int IslandBoardPointer::find(int id) const {
    for (size_t i = 0; i < _touches.size(); ++i)
        if (_touches[i].id == id) return int(i);
    return -1;
}

// Measures the two oldest touches only; further fingers do not steer a pinch.
float IslandBoardPointer::first_gap() const {
    if (_touches.size() < 2) return 0;
    return std::hypot(_touches[0].x - _touches[1].x, _touches[0].y - _touches[1].y);
}

void IslandBoardPointer::orbit_by_mouse(float dx, float dy) {
    if (!finite(dx, dy)) return;
    _drag_distance += std::hypot(dx, dy);
    _actions.orbit(dx, dy);
}

bool IslandBoardPointer::early_touch_move(int id, float x, float y) {
    const int at = find(id);
    if (at < 0) return false;
    // A bad coordinate on a tracked touch is consumed but leaves position and travel unchanged, so
    // no NaN enters the sums.
    if (!finite(x, y)) return true;
    Touch& t = _touches[size_t(at)];
    const float dx = x - t.x, dy = y - t.y;
    t.x = x;
    t.y = y;
    _touch_travel += std::hypot(dx, dy);
    if (_touches.size() >= 2) {
        const float gap = first_gap();
        // Zooms by the ratio to the previous gap: 100 px growing to 120 px gives 1.2. Both gaps
        // must exceed the minimum, as tiny ones would give wild ratios.
        if (gap > PINCH_MIN && _pinch_distance > PINCH_MIN) _actions.zoom(gap / _pinch_distance);
        _pinch_distance = gap;
    } else {
        _actions.orbit(dx, dy);
    }
    return true;
}

bool IslandBoardPointer::early_touch_release(int id, float x, float y, bool cancelled) {
    const int at = find(id);
    if (at < 0) return false;
    // Decided before the erase and the resets below, which would change the count, the pinch flag
    // and the travel it reads.
    const bool tap = _touches.size() == 1 && !_pinch_used && _touch_travel < TAP_SLOP && !cancelled;
    _touches.erase(_touches.begin() + at);
    // Lifting one of three fingers may change which pair is measured; taking the gap afresh keeps
    // the next move from zooming by a jump.
    _pinch_distance = first_gap();
    if (_touches.empty()) {
        _pinch_used = false;
        _touch_travel = 0;
    }
    if (tap && finite(x, y)) _actions.pick(x, y);
    return true;
}

bool IslandBoardPointer::early_mouse_move(float dx, float dy) {
    if (!_drag) return false;
    orbit_by_mouse(dx, dy);
    return true;
}

bool IslandBoardPointer::early_left_release(float x, float y) {
    if (!_drag) return false;
    left_release(x, y);
    return true;
}

void IslandBoardPointer::left_press() {
    _drag = true;
    _drag_distance = 0;
}

void IslandBoardPointer::left_release(float x, float y) {
    _drag = false;
    if (_drag_distance < CLICK_SLOP && finite(x, y)) _actions.pick(x, y);
}

void IslandBoardPointer::wheel(bool up, float scroll) {
    if (!std::isfinite(scroll)) return;
    // One notch gives 1.12 and four or more about 1.57; a scroll of 0 still counts as 0.1. Zooming
    // the other way uses the reciprocal, so equal opposite steps cancel.
    const float amount = std::pow(1.12f, std::clamp(scroll, 0.1f, 4.0f));
    _actions.zoom(up ? amount : 1 / amount);
}

void IslandBoardPointer::mouse_move(float dx, float dy) {
    if (_drag) orbit_by_mouse(dx, dy);
}

bool IslandBoardPointer::touch_press(int id, float x, float y, bool cancelled) {
    if (cancelled || !finite(x, y)) return false;
    const int at = find(id);
    if (at >= 0) {
        // A repeated press of a known id moves that touch in place, adding no travel and no second
        // entry.
        _touches[size_t(at)] = {id, x, y};
    } else {
        if (int(_touches.size()) >= MAX_TOUCHES) return false;
        if (_touches.empty()) {
            _touch_travel = 0;
            _pinch_used = false;
        }
        _touches.push_back({id, x, y});
    }
    if (_touches.size() >= 2) {
        // Stays set until the last finger lifts, so the finger left over from a pinch cannot end
        // as a tap.
        _pinch_used = true;
        _pinch_distance = first_gap();
    }
    return true;
}

void IslandBoardPointer::magnify(float factor) {
    // Ignored while touches are held, since their moves already produce the zoom.
    if (_touches.empty()) _actions.zoom(factor);
}

void IslandBoardPointer::key_r() { _actions.reset(); }

void IslandBoardPointer::clear() {
    _touches.clear();
    _pinch_distance = 0;
    _pinch_used = false;
    _touch_travel = 0;
    _drag = false;
    _drag_distance = 0;
}

}  // namespace jz
