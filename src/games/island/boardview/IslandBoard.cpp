/*
 * Shows a match on the island in 3D and turns pointer input into camera moves and picks. set_view
 * loads the map, checks the view against its layout and hands it to the pieces and the plot
 * dressing; tick then advances them, eases the camera and renders. Both lead to update_camera,
 * which places the rig first and derives visibility, captions, badges and occlusion from it. Input
 * reaches one shared pointer state by two ways: early_input sees the application's events before
 * their widgets do and continues gestures under way, while late_input takes what the viewport
 * passes on and starts them.
 */
#include "IslandBoard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "JsonRead.h"
#include "JZSound.h"
#include "IslandOptions.h"
#include "I18nService.h"
#include "IslandMapScenery.h"
#include "OwnerBadgeOverlay.h"
#include "BoardRing.h"
#include "IslandViewCheck.h"
#include "LinkOverlay.h"
#include "ViewRead.h"
#include "BillboardText.h"
#include "BoardViewport.h"
#include "Stage3D.h"
#include "IslandOcclusionTargets.h"
#include "NodeTint.h"

namespace jz {
namespace {

// Qt can send mouse events made from touches. The touch cases already handle those fingers, so
// counting the mouse copies would apply one gesture twice.
bool from_touch(const QMouseEvent* e) { return e->source() != Qt::MouseEventNotSynthesized; }

}  // namespace

// Seats outside 0 to 5 take the nearest end: -1 gives the first colour and 9 the sixth.
Rgba IslandBoard::color(int64_t seat) { return Rgba::hex(COLORS[size_t(std::clamp<int64_t>(seat, 0, 5))]); }

IslandBoard::IslandBoard(FrameClock& clock, std::unique_ptr<IslandBoardMap> map, QWidget* parent, int samples)
    : QWidget(parent),
      FrameNode(clock),
      _viewport(new BoardViewport(Rgba::hex(IslandMapScenery::SKY), samples, this)),
      _map(map ? std::move(map) : std::make_unique<IslandMapScenery>()),
      _pointer({[this](float dx, float dy) {
                    if (_cam.orbit(dx, dy, now())) update_camera();
                },
                [this](float factor) { apply_zoom(factor); }, [this](float x, float y) { pick_at(x, y); },
                [this] { reset_camera(); }}) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_viewport);
    connect(_viewport, &BoardViewport::input, this, &IslandBoard::late_input);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The release may go to another application, which would leave a drag or pinch held here
        // for good.
        if (state != Qt::ApplicationActive) _pointer.clear();
    });
    _board_root = world().add_child("IslandBoard");
    _pieces_layer = _board_root->add_child("Pieces");
    SceneNode* properties = _board_root->add_child("PlayableProperties");
    _dressing = std::make_unique<IslandPlotDressing>(*properties, _link_layer, *_board_root);
    _link_overlay = new LinkOverlay(_link_layer, camera(), this);
    _badge_overlay = new OwnerBadgeOverlay(this);
    play_sound = [](const char* cue, double db) { JZSound::play(QString::fromLatin1(cue), 0.0, db); };
    // The callback looks play_sound up at each cue, so replacing it later takes effect at once and
    // an empty one means silence.
    _pieces = std::make_unique<IslandBoardPieces>(*_pieces_layer, [this](const char* cue, double db) {
        if (play_sound) play_sound(cue, db);
    });
    _focus_ring = _board_root->add_child(make_board_ring("FocusRing", 1.5f, Rgba::hex("#ffe080")));
    _focus_ring->set_visible(false);
    // A white ring under a tint: its colour changes every frame of a payment without new materials.
    _event_ring = _board_root->add_child(make_board_ring("EventRing", 2.5f, Rgba::hex("#ffffff")));
    set_node_tint(*_event_ring, Rgba::hex("#ffdb84"));
    _event_ring->set_visible(false);
    if (Stage3D* stage = _viewport->stage()) IslandMapScenery::light(*stage);
    // Loads a map before any view arrives, so the board has something to show; set_view changes it
    // if the view names another.
    load_map(std::string(IslandOptions::DEFAULT_MAP));
    I18nService::connect_changed(this, &IslandBoard::refresh_language);
    update_camera();
}

IslandBoard::~IslandBoard() {
    // The filter was installed only if a screen was given to watch_screen.
    if (_screen) qApp->removeEventFilter(this);
    // The overlay paints the markers' badges: it stops before they go.
    _badge_overlay->set_badges({});
    // The markers refer to their plots' nodes, so the dressing goes here, while the scene still
    // stands.
    _dressing.reset();
}

// Without a stage the board builds its scene in a world of its own, and rig() and camera() fall
// back in the same way, so the rest of the code needs no special case.
SceneNode& IslandBoard::world() { return _viewport->stage() ? _viewport->stage()->world() : _fallback_world; }

OrthoRig& IslandBoard::rig() { return _viewport->stage() ? _viewport->stage()->rig() : _fallback_rig; }

const OrthoRig& IslandBoard::camera() const {
    return _viewport->stage() ? _viewport->stage()->rig() : _fallback_rig;
}

// The first call installs the application filter; a later one just changes which screen's window
// early_input accepts.
void IslandBoard::watch_screen(QWidget* screen) {
    if (!_screen) qApp->installEventFilter(this);
    _screen = screen;
}

// Everything that can fail comes before new_match, so an unknown id, an unreadable layout or a
// missing model returns false with the current map, layout and view still in place. Asking for the
// map already shown succeeds without touching the match.
bool IslandBoard::load_map(const std::string& map_id) {
    if (_layout && map_id == _map_id) return true;
    const json definition = _map->definition(map_id);
    if (definition.empty()) return false;
    const auto record = _map->layout(definition);
    auto layout = record ? IslandBoardLayout::read(*record) : std::nullopt;
    if (!layout) return false;
    std::unique_ptr<SceneNode> model = _map->load(definition, *record);
    if (!model) return false;
    // Pieces and plot dressing were placed by the old layout, so they are cleared before the old
    // model is removed.
    new_match();
    if (_map_root) _board_root->remove_child(_map_root);
    _layout = std::move(layout);
    _map_root = _board_root->add_child(std::move(model));
    _map->attach(*_map_root, map_id);
    _map_id = map_id;
    // The old view's indices refer to the old map. While the view is empty, tick leaves out the
    // focus ring, the camera easing and the link.
    _view = json::object();
    return true;
}

Vec3 IslandBoard::event_anchor(int route_index) const { return _layout ? _layout->event_anchor(route_index) : Vec3{}; }

int IslandBoard::self_seat() const {
    // The range ends at the last piece, so with no pieces on the board no seat fits and the result
    // is -1.
    const auto seat = read_whole(_view, "selfSeat", 0, _pieces->size() - 1);
    return seat ? int(*seat) : -1;
}

void IslandBoard::refresh_language() { _map->refresh_language(); }

void IslandBoard::new_match() {
    _cam.clear_focus();
    clear_event_reactions();
    _pieces->clear();
    _dressing->clear_match();
}

void IslandBoard::show_item_targets(const json& indices) {
    if (_layout) _dressing->show_item_targets(indices, *_layout);
}

// Takes a new state of the match; false means that it was not applied. The map comes first because
// the view can be checked only against the layout it is meant for. The former view is kept until
// the end, since the properties are synced from both.
bool IslandBoard::set_view(const json& next) {
    const json& options = view_record(next, "options");
    const json* map = field(options, "mapId");
    const std::string map_id = map && map->is_string() ? map->get<std::string>() : std::string(IslandOptions::DEFAULT_MAP);
    if (!load_map(map_id) || !_layout || !IslandViewCheck::accepts(next, *_layout)) return false;
    const json previous = std::move(_view);
    // After a map change the former view is empty, so a view with a match id also starts afresh
    // here.
    if (read_string(next, "matchId") != read_string(previous, "matchId")) new_match();
    _view = next;
    const std::string ruleset = read_string(view_record(_view, "options"), "ruleset", "p1");
    _map->apply_ruleset(*_map_root, ruleset == "p2" || ruleset == "all");
    _dressing->update_activity(_view, *_layout);
    const std::string phase = read_string(_view, "phase");
    // In these phases the figures and properties are not synced, so the focus ring has nobody to
    // mark.
    if (phase == "setup" || phase == "characters") {
        _focus_ring->set_visible(false);
        return true;
    }
    // Comes before the rest because the winners below are checked against the number of pieces
    // this view produced.
    _pieces->apply(_view, *_layout, now());
    _dressing->sync_properties(_view, previous, *_layout, reduced_motion, now());
    _dressing->sync_roadblocks(_view, *_layout);
    _dressing->update_link(_view, *_layout, _cam.focused_property(), now());
    if (phase == "finished" && read_whole(_view, "winner", 0, 5)) {
        json winners = read_list(_view, "winners");
        // A view without a winners list names one winner; wrapping it lets the same loop serve
        // both forms.
        if (!field(_view, "winners")) winners = json::array({_view["winner"]});
        for (const json& w : winners) {
            const auto seat = whole_number(w, 0, _pieces->size() - 1);
            // The same finished view can arrive again; a figure that is already celebrating is
            // left alone so that its motion does not start over.
            if (seat && _pieces->piece(int(*seat)).figure->current_motion() != "celebrate")
                _pieces->piece(int(*seat)).figure->play_motion("celebrate");
        }
    }
    _focus_ring->set_visible(phase != "finished");
    return true;
}

void IslandBoard::mark_event_target(int route_index, Rgba color, float arrival) {
    if (!_layout || !_layout->on_route(route_index)) {
        _event_ring->set_visible(false);
        return;
    }
    // Rises from 0 to 1 at arrival 0.5 and returns to 0 at arrival 1. At the peak the ring is 15%
    // wider and its colour 40% of the way to white, so a red of 0.5 becomes 0.7.
    const float k = std::sin(std::numbers::pi_v<float> * arrival);
    _event_ring->set_visible(true);
    _event_ring->set_position(event_anchor(route_index));
    // The height keeps its scale, so the ring swells outwards and stays flat.
    _event_ring->set_scale({1 + 0.15f * k, 1, 1 + 0.15f * k});
    const float w = 0.4f * k;
    set_node_tint(*_event_ring, {color.r + (1 - color.r) * w, color.g + (1 - color.g) * w, color.b + (1 - color.b) * w, color.a});
}

void IslandBoard::hold_event_actor(int seat) { _pieces->hold(seat, now()); }

bool IslandBoard::react_to_event(int seat, const std::string& motion) { return _pieces->react(seat, motion, now()); }

void IslandBoard::clear_event_reactions() {
    _pieces->clear_reactions();
    _event_ring->set_visible(false);
}

void IslandBoard::place_focus_ring(float seconds) {
    const auto seat = read_whole(_view, "currentSeat", 0, _pieces->size() - 1);
    if (!seat) return;
    // Scaled by the elapsed time, so the ring turns equally fast at any frame rate.
    _focus_turn += 0.35f * seconds;
    // The small lift puts the ring just above the piece's own position.
    _focus_ring->set_position(_pieces->piece(int(*seat)).node->position() + Vec3{0, 0.015f, 0});
    _focus_ring->set_rotation(Quat::from_axis_angle({0, 1, 0}, _focus_turn));
}

// Picks the point to look at by rank: a focused property first, then, if the camera follows, one's
// own piece when only that is followed, else the piece whose turn it is. Without own seat the
// current one serves instead. If none applies, the target is the default Vec3.
void IslandBoard::ease_target(float seconds) {
    Vec3 desired;
    const int own = self_seat();
    const auto current = read_whole(_view, "currentSeat", 0, _pieces->size() - 1);
    const int tracked = _cam.follow_self() && own >= 0 ? own : current ? int(*current) : -1;
    if (_cam.focused_property() >= 0) desired = event_anchor(_cam.focused_property());
    else if (_cam.following() && tracked >= 0) desired = _pieces->piece(tracked).node->position() + Vec3{0, 1.5f, 0};
    _cam.ease_target(desired, seconds);
}

void IslandBoard::reset_camera() {
    _cam.reset(now());
    // Otherwise a drag in progress would go on turning the camera that was just reset.
    _pointer.clear();
    update_camera();
}

void IslandBoard::set_follow(bool value, bool only_self) {
    _cam.set_follow(value, only_self, self_seat(), now());
    update_camera();
}

bool IslandBoard::focus_property(const json& index) {
    const json& board = view_list(_view, "board");
    // The size is made signed before the subtraction: an empty board gives an upper bound of -1,
    // which no index meets, instead of a huge number.
    const auto i = whole_number(index, 0, int64_t(board.size()) - 1);
    if (!i || read_string(board[size_t(*i)], "kind") != "property") return false;
    _cam.focus(int(*i), event_anchor(int(*i)), now());
    update_camera();
    return true;
}

void IslandBoard::apply_zoom(float factor) {
    if (_cam.apply_zoom(factor, now())) update_camera();
}

void IslandBoard::begin_dice_shot(int seat) { _cam.begin_dice_shot(seat); }

void IslandBoard::set_dice_shot(float weight, Vec3 target, float frame_size, float shot_yaw) {
    _cam.set_dice_shot(weight, target, frame_size, shot_yaw, self_seat());
    update_camera();
}

void IslandBoard::end_dice_shot() {
    _cam.end_dice_shot(now());
    update_camera();
}

// Does not place the camera itself; the next tick does that through update_camera.
void IslandBoard::interrupt_dice_shot() { _cam.interrupt_dice_shot(now()); }

// Brings everything that depends on the camera in line with it. The rig must be placed first,
// because tags, captions, badges and occlusion are all worked out from its new position. Call it
// after any change to the camera or the viewport's size; tick also runs it each frame.
void IslandBoard::update_camera() {
    OrthoRig& r = rig();
    r.set_viewport(float(_viewport->width()), float(_viewport->height()));
    _cam.place(r, now());
    const float v = _cam.shot_visibility(now());
    const bool close_up = v >= IslandBoardCamera::SHOT_HIDES;
    const int walker = _pieces->moving_seat();
    const json& players = view_list(_view, "players");
    std::optional<Vec3> watched;
    const int own = self_seat();
    const auto current = read_whole(_view, "currentSeat", 0, _pieces->size() - 1);
    // Chosen as in ease_target, so the piece kept clear of scenery is the one the camera would
    // follow.
    const int watched_seat = _cam.follow_self() && own >= 0 ? own : current ? int(*current) : -1;
    for (int seat = 0; seat < _pieces->size(); ++seat) {
        BoardPiece& p = _pieces->piece(seat);
        const bool bankrupt = seat < int(players.size()) && read_bool(players[size_t(seat)], "bankrupt");
        // A bankrupt player's piece leaves the board, but not before its reaction has ended.
        const bool shown = !(bankrupt && !_pieces->reacting(seat));
        // In a close-up, pieces near the walking one would crowd the picture. One 4 units away is
        // hidden, one 7 away stays, and if nobody walks they all count as apart.
        const bool apart = walker < 0 || seat == walker ||
                           (p.node->position() - _pieces->piece(walker).node->position()).length() >= 6.0f;
        p.node->set_visible(shown && (!close_up || apart));
        p.tag->set_visible(!close_up);
        if (!close_up) BillboardText::face(*p.tag, r);
        // A hidden piece is no reason to clear scenery, so it is not passed on as watched.
        if (seat == watched_seat && p.node->visible()) watched = p.node->position();
    }
    _map->place_captions(r, !close_up);
    _dressing->hide_for_close_up(_cam.shot_weight() >= IslandBoardCamera::SHOT_HIDES);
    // Uses the rig placed above. pick_at later tests taps against _badges, so the tap areas match
    // the last camera placement.
    _dressing->place_badges(r, v, _badges);
    // Gathered anew each time because markers come and go with the properties, and the overlay
    // holds plain pointers to their badges.
    std::vector<const OwnerBadge*> badges;
    for (const PropertyEntry& e : _dressing->property_nodes()) badges.push_back(&e.marker->badge());
    _badge_overlay->set_badges(std::move(badges));
    _badge_overlay->refresh();
    _link_overlay->update();
    const bool has_view = !_view.empty();
    std::optional<Vec3> linked;
    if (has_view && _layout) {
        const int cell = _dressing->desired_link_cell(_view, *_layout, _cam.focused_property(), now());
        // A negative cell means that no link is wanted, and then no plot is kept clear for one.
        if (const BoardPlotSpot* plot = cell >= 0 ? _layout->plot_of(cell) : nullptr) linked = plot->position;
    }
    _map->update_occlusion(r, IslandOcclusionTargets::choose(r, {has_view, _pieces->size() > 0, watched, linked,
                                                                 _cam.shot_weight()}));
}

// Takes a point in the viewport's coordinates. The picker weighs the map model, the badges and the
// plots together and returns one result, so a tap emits at most one signal.
void IslandBoard::pick_at(float x, float y) {
    if (!_layout) return;
    std::vector<BoardPlot> plots;
    plots.reserve(_layout->plots().size());
    for (const BoardPlotSpot& p : _layout->plots()) plots.push_back({p.route_index, p.position});
    const BoardPick picked = IslandBoardPicker::pick(camera(), _map_root, _badges, plots, x, y);
    if (picked.kind == BoardPick::FACILITY) emit facility_selected(picked.route_index);
    if (picked.kind == BoardPick::PLOT) emit plot_selected(picked.route_index);
}

void IslandBoard::tick(int64_t now_ms) {
    // The first tick has no earlier one to measure from and counts as 0 seconds, as does a clock
    // that steps back. From 1000 to 1016 ms gives 0.016.
    const float seconds = _last_tick < 0 ? 0 : float(std::max<int64_t>(0, now_ms - _last_tick)) / 1000.0f;
    _last_tick = now_ms;
    _dressing->frame(seconds, reduced_motion, now_ms);
    // Pieces move before the ring and the camera target read their positions; otherwise both would
    // trail a frame behind.
    _pieces->frame(now_ms, seconds);
    if (_pieces->size() > 0 && !_view.empty()) {
        place_focus_ring(seconds);
        ease_target(seconds);
    }
    if (!_view.empty() && _layout) _dressing->update_link(_view, *_layout, _cam.focused_property(), now_ms);
    // Last before rendering, so the picture and the overlays show the same camera.
    update_camera();
    _viewport->render_frame();
}

void IslandBoard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _link_overlay->setGeometry(rect());
    _link_overlay->raise();
    _badge_overlay->setGeometry(rect());
    // Raised after the link overlay, which keeps the badges on top of the link lines.
    _badge_overlay->raise();
    update_camera();
}

bool IslandBoard::eventFilter(QObject* watched, QEvent* event) {
    // Focus left the window: no gesture can finish, so none may linger.
    if (event->type() == QEvent::WindowDeactivate && watched == window()) _pointer.clear();
    return early_input(watched, event);
}

// Continues a gesture that began on the board even when the pointer is now over another widget of
// the same window. Returning true stops the event there, so that widget does not react to the end
// of a drag. Presses are left to late_input.
bool IslandBoard::early_input(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !_screen || widget->window() != _screen->window()) return false;
    switch (event->type()) {
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (from_touch(e) || !_pointer.dragging()) return false;
            // Measured in global coordinates, because events may come from widgets with different
            // origins. Both move handlers and the press update _last_mouse, so each stretch of
            // movement counts once.
            const QPointF d = e->globalPosition() - _last_mouse;
            _last_mouse = e->globalPosition();
            return _pointer.early_mouse_move(float(d.x()), float(d.y()));
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (from_touch(e) || e->button() != Qt::LeftButton || !_pointer.dragging()) return false;
            // The event's own position belongs to whichever widget received it; picking needs the
            // viewport's coordinates.
            const QPointF p = _viewport->mapFromGlobal(e->globalPosition());
            return _pointer.early_left_release(float(p.x()), float(p.y()));
        }
        case QEvent::TouchUpdate: case QEvent::TouchEnd: {
            auto* e = static_cast<QTouchEvent*>(event);
            bool handled = false, pressed = false;
            // One event can carry several fingers, and each is offered to the pointer even if an
            // earlier one was already handled.
            for (const QEventPoint& point : e->points()) {
                const QPointF p = _viewport->mapFromGlobal(point.globalPosition());
                if (point.state() == QEventPoint::State::Pressed) pressed = true;
                else if (point.state() == QEventPoint::State::Released)
                    handled |= _pointer.early_touch_release(point.id(), float(p.x()), float(p.y()), false);
                else if (point.state() == QEventPoint::State::Updated)
                    handled |= _pointer.early_touch_move(point.id(), float(p.x()), float(p.y()));
            }
            // A new finger in the same event still goes on to the board's own press handling.
            return handled && !pressed;
        }
        case QEvent::TouchCancel: {
            // Read before clear() resets the count; a cancel is swallowed only if the board was
            // holding fingers.
            const bool ours = _pointer.touch_count() > 0;
            _pointer.clear();
            return ours;
        }
        default:
            return false;
    }
}

// Handles the events that the viewport passes on. Presses start gestures here, and moves and
// releases of the mouse that early_input did not take end up here too.
void IslandBoard::late_input(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (from_touch(e) || e->button() != Qt::LeftButton) return;
            // Gives the viewport the keyboard, so that the R key below reaches it after a click.
            _viewport->setFocus();
            _last_mouse = e->globalPosition();
            _pointer.left_press();
            return;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (from_touch(e) || e->button() != Qt::LeftButton) return;
            _pointer.left_release(float(e->position().x()), float(e->position().y()));
            return;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (from_touch(e)) return;
            const QPointF d = e->globalPosition() - _last_mouse;
            _last_mouse = e->globalPosition();
            _pointer.mouse_move(float(d.x()), float(d.y()));
            return;
        }
        case QEvent::Wheel: {
            const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // Qt reports 120 for one notch of a common wheel: 240 is two steps one way, -60 half a
            // step the other. Purely sideways scrolling has 0 here and is ignored.
            if (steps != 0) _pointer.wheel(steps > 0, float(std::abs(steps)) / 120.0f);
            return;
        }
        // An update is examined just for newly pressed fingers; moves and releases are dealt with
        // in early_input.
        case QEvent::TouchBegin: case QEvent::TouchUpdate: {
            for (const QEventPoint& point : static_cast<QTouchEvent*>(event)->points())
                if (point.state() == QEventPoint::State::Pressed)
                    _pointer.touch_press(point.id(), float(point.position().x()), float(point.position().y()), false);
            return;
        }
        case QEvent::NativeGesture: {
            auto* e = static_cast<QNativeGestureEvent*>(event);
            // The gesture reports a change relative to the present size, so 0.1 becomes a factor
            // of 1.1 and -0.1 one of 0.9.
            if (e->gestureType() == Qt::ZoomNativeGesture) _pointer.magnify(float(1 + e->value()));
            return;
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_R) _pointer.key_r();
            return;
        default:
            return;
    }
}

}  // namespace jz
