/*
 * Keeps one figure per seat, with the seat number as its index in `_pieces`. `apply` takes in a
 * view: it makes the missing pieces, sets the standing ones on their cells and hands a usable move
 * to `start_walk`. Between views `frame` carries the picture on: it ends expired reactions, lets
 * `walk` place the walker from the clock, then advances the figures. `apply` stores a pointer to
 * the layout it is given, so that layout must stay in place while positions are still asked for.
 */
#include "IslandBoardPieces.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "JsonRead.h"
#include "BoardRing.h"
#include "IslandBoard.h"
#include "ViewRead.h"
#include "BillboardText.h"

namespace jz {
namespace {

// On these cells `route_position` lifts a piece by 0.36 instead of 0.06: cell 1 under any rule
// set, the other three only with `services`.
bool raised_cell(int cell, bool services) {
    return cell == 1 || (services && (cell == 12 || cell == 14 || cell == 26));
}

// fmod leaves a difference within one full turn either way, so a single correction is enough. From
// 3.0 to -3.0 gives -6.0, then about 0.28: a small turn onward instead of nearly a whole turn
// back.
float shorter_arc(float from, float to) {
    const float two_pi = 2 * std::numbers::pi_v<float>;
    float d = std::fmod(to - from, two_pi);
    if (d > std::numbers::pi_v<float>) d -= two_pi;
    if (d < -std::numbers::pi_v<float>) d += two_pi;
    return d;
}

}  // namespace

IslandBoardPieces::IslandBoardPieces(SceneNode& layer, std::function<void(const char*, double)> sound)
    : _layer(layer), _sound(std::move(sound)) {}

void IslandBoardPieces::clear() {
    for (BoardPiece& p : _pieces) _layer.remove_child(p.node);
    _pieces.clear();
    _reactions.clear();
    _path.clear();
    _moving_seat = -1;
    // With no key left, the next moving view starts its walk from scratch, even for a match and
    // move id shown before.
    _motion_key.clear();
}

// The new piece lands at the end of `_pieces`, so seats have to be made in ascending order without
// gaps.
void IslandBoardPieces::make_piece(int seat, int character) {
    BoardPiece p;
    p.node = _layer.add_child("Player_" + std::to_string(seat));
    p.node->set_scale({SCALE, SCALE, SCALE});
    p.figure = std::make_unique<IslandCharacter>(*p.node);
    p.figure->setup(std::clamp(character, 0, 5));
    const Rgba colour = IslandBoard::color(seat);
    p.node->add_child(make_board_ring("FootRing", 0.34f, colour))->set_position({0, 0.025f, 0});
    auto tag = BillboardText::make(QString::number(seat + 1), {.pixel_size = 36, .bold = false, .fill = colour,
                                                                .outline = Rgba::hex("#253b57"), .outline_px = 10,
                                                                .world_height = (36 + 10) * 0.027f});
    tag->set_name("SeatTag");
    p.tag = p.node->add_child(std::move(tag));
    p.tag->set_position({0, 2.05f, 0});
    p.shield = p.node->add_child(make_board_ring("ActiveShield", 0.7f, Rgba::hex("#68dcff")));
    p.shield->set_position({0, 1.0f, 0});
    p.shield->set_visible(false);
    p.figure->play_motion("wave");
    _pieces.push_back(std::move(p));
}

// Seats stand in pairs: x is 0.475 to either side, z is -0.72, 0 or 0.72 by pair. Seat 3 gets
// +0.475 and 0, seat 4 gets -0.475 and 0.72. The offsets ignore the tile's rotation. Before the
// first `apply`, or off the route, the result is a default vector.
Vec3 IslandBoardPieces::route_position(int seat, int cell) const {
    if (!_layout || !_layout->on_route(cell)) return {};
    const Vec3 tile = _layout->tiles()[size_t(cell)].position;
    return tile + Vec3{(float(seat % 2) - 0.5f) * 0.95f, raised_cell(cell, _raised_services) ? 0.36f : 0.06f,
                       float(seat / 2 - 1) * 0.72f};
}

void IslandBoardPieces::apply(const json& view, const IslandBoardLayout& layout, std::int64_t now_ms) {
    _layout = &layout;
    const std::string ruleset = read_string(view_record(view, "options"), "ruleset", "p1");
    // Has to be settled before any position is worked out below, since `route_position` reads it
    // for the height.
    _raised_services = ruleset == "p2" || ruleset == "all";
    const json& players = view_list(view, "players");
    for (int seat = size(); seat < int(players.size()); ++seat)
        make_piece(seat, int(std::clamp(read_number(players[size_t(seat)], "character"), 0.0, 5.0)));

    const bool moving = read_string(view, "phase") == "moving";
    const json& move = view_record(view, "move");
    // Checked against the pieces made just above, so a seat that passes can index `_pieces`.
    const auto seat = read_whole(move, "seat", 0, size() - 1);
    const json& path = view_list(move, "path");
    // A path needs a start and one more cell, and its walker a piece.
    if (moving && seat && path.size() >= 2) {
        // The key, such as "m1:7", tells a new move from another view of the same one; a missing
        // id counts as 0.
        start_walk(move, read_string(view, "matchId") + ":" + std::to_string(read_whole(move, "id", INT64_MIN, INT64_MAX).value_or(0)),
                   now_ms);
    } else {
        // Releasing the walker lets the loop below put it on its reported cell and end its walk
        // motion.
        _moving_seat = -1;
    }
    for (int s = 0; s < size(); ++s) {
        BoardPiece& p = _pieces[size_t(s)];
        const json& player = s < int(players.size()) ? players[size_t(s)] : view_record(players, "");
        p.shield->set_visible(read_number(player, "shield") > 0);
        // The walker's place comes from the timeline in `walk`; its reported position would make
        // it jump.
        if (s == _moving_seat) continue;
        p.node->set_position(route_position(s, int(read_whole(player, "position", 0, 1 << 20).value_or(0))));
        // Only a walk is stopped, so a wave or reaction plays on through new views.
        if (p.figure->current_motion() == "walk") p.figure->play_motion("idle");
    }
}

// Steps walked as a fraction, held at 0 during the lead. With a lead of 1000, a duration of 4000
// and four cells, 2500 ms gives 0.5 * 3 = 1.5, midway between the second and third cells. The path
// must not be empty.
double IslandBoardPieces::steps_at(std::int64_t elapsed_ms) const {
    const double k = std::clamp(double(elapsed_ms - _move_lead_ms) / double(std::max<std::int64_t>(1, _move_duration_ms - _move_lead_ms)),
                                0.0, 1.0);
    return k * double(_path.size() - 1);
}

void IslandBoardPieces::start_walk(const json& move, const std::string& key, std::int64_t now_ms) {
    const auto remaining = std::int64_t(std::llround(read_number(move, "remainingMs")));
    if (key != _motion_key) {
        clear_reactions();
        _motion_key = key;
        _path.clear();
        for (const json& cell : move["path"]) _path.push_back(int(cell.get<double>()));
        _moving_seat = int(move["seat"].get<double>());
        _move_duration_ms = std::max<std::int64_t>(1, std::llround(read_number(move, "durationMs")));
        _move_lead_ms = std::llround(read_number(move, "leadMs"));
        // A move first seen late joins in the middle: duration 4000 with 3500 left starts at 500.
        _move_elapsed_ms = _move_duration_ms - remaining;
        // Steps already behind the walker are counted as sounded, so joining late plays no
        // backlog.
        _step_sound = int(std::floor(steps_at(_move_elapsed_ms)));
        BoardPiece& p = _pieces[size_t(_moving_seat)];
        const Vec3 a = route_position(_moving_seat, _path[0]), b = route_position(_moving_seat, _path[1]);
        p.node->set_position(a);
        face(p, std::atan2(b.x - a.x, b.z - a.z));
    } else {
        // Taking the larger value keeps a delayed view from pulling the walker back: at 1200
        // shown, a view that works out to 1100 changes nothing.
        _move_elapsed_ms = std::max(_move_elapsed_ms, _move_duration_ms - remaining);
    }
    _move_clock_ms = now_ms - _move_elapsed_ms;
}

void IslandBoardPieces::face(BoardPiece& p, float yaw) {
    p.yaw = yaw;
    p.node->set_rotation(Quat::from_axis_angle({0, 1, 0}, yaw));
}

void IslandBoardPieces::walk(std::int64_t now_ms, float seconds) {
    if (_moving_seat < 0 || _moving_seat >= size() || _path.size() < 2) return;
    BoardPiece& p = _pieces[size_t(_moving_seat)];
    _move_elapsed_ms = std::clamp<std::int64_t>(now_ms - _move_clock_ms, 0, _move_duration_ms);
    const bool walking = _move_elapsed_ms >= _move_lead_ms;
    // The first second belongs to the throw pose, set directly from elapsed time; after it the
    // figure idles until the lead is over.
    if (_move_elapsed_ms < 1000) p.figure->pose_throw_at(float(_move_elapsed_ms) / 1000.0f);
    else p.figure->play_motion(walking ? "walk" : "idle", walking ? 1.8f : 1);
    const float s = float(steps_at(_move_elapsed_ms));
    if (walking && int(s) > _step_sound) {
        _step_sound = int(s);
        _sound("sfx_island_step", -4);
    }
    // Held to the last segment, so four cells at s = 3 give k = 2 and a fraction of 1, exactly the
    // final cell.
    const int k = std::min(int(s), int(_path.size()) - 2);
    const Vec3 a = route_position(_moving_seat, _path[size_t(k)]), b = route_position(_moving_seat, _path[size_t(k) + 1]);
    p.node->set_position(a + (b - a) * std::clamp(s - float(k), 0.0f, 1.0f));
    // Two equal positions have no direction, so the figure keeps its heading.
    if ((b - a).length() > 1e-5f) {
        const float want = std::atan2(b.x - a.x, b.z - a.z);
        face(p, p.yaw + shorter_arc(p.yaw, want) * std::min(1.0f, seconds * 14));
    }
    if (_move_elapsed_ms >= _move_duration_ms) p.figure->play_motion("idle");
}

void IslandBoardPieces::frame(std::int64_t now_ms, float seconds) {
    for (auto it = _reactions.begin(); it != _reactions.end();) {
        if (now_ms < it->second.until) {
            ++it;
            continue;
        }
        IslandCharacter& figure = *_pieces[size_t(it->first)].figure;
        // A figure that has meanwhile taken up another motion is left to it.
        if (figure.current_motion() == it->second.motion) figure.play_motion("idle");
        it = _reactions.erase(it);
    }
    walk(now_ms, seconds);
    for (BoardPiece& p : _pieces) p.figure->advance(seconds);
}

// The walker is refused because `walk` drives its motion. A second reaction replaces the first and
// restarts its time.
bool IslandBoardPieces::react(int seat, const std::string& motion, std::int64_t now_ms) {
    if (seat < 0 || seat >= size() || seat == _moving_seat || (motion != "sad" && motion != "celebrate")) return false;
    _pieces[size_t(seat)].figure->play_motion(motion);
    _reactions[seat] = {now_ms + REACTION_MS, motion};
    return true;
}

bool IslandBoardPieces::hold(int seat, std::int64_t now_ms) {
    if (seat < 0 || seat >= size() || seat == _moving_seat) return false;
    _reactions[seat] = {now_ms + HOLD_MS, ""};
    return true;
}

void IslandBoardPieces::clear_reactions() {
    for (const auto& [seat, r] : _reactions) {
        IslandCharacter& figure = *_pieces[size_t(seat)].figure;
        if (figure.current_motion() == r.motion) figure.play_motion("idle");
    }
    _reactions.clear();
}

}  // namespace jz
