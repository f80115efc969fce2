/*
 * Joins the map, the camera and the pointer handling into the board widget. Input arrives by two
 * routes: an application-wide filter sees moves and releases first, so that a gesture can go on
 * over other widgets of the window, and the viewport then reports the events that reach it,
 * including the presses that start a gesture. Both feed the same pointer object, whose callbacks
 * orbit, zoom, pick or reset. Each tick places the camera and then renders a frame. Without a 3D
 * stage, a fallback world and rig take its place, so the remaining code runs unchanged.
 */
#include "island/boardview/IslandBoard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "common/FileIO.h"
#include "common/JsonRead.h"
#include "common/PackagedFiles.h"
#include "island/IslandOptions.h"
#include "island/quick3d/BoardViewport.h"
#include "island/quick3d/Stage3D.h"

namespace jz {
namespace {

// Mouse events synthesized from a touch are skipped by the handlers, since the touch events
// already report the same finger and a drag would otherwise count twice.
bool from_touch(const QMouseEvent* e) { return e->source() != Qt::MouseEventNotSynthesized; }

// An empty name, a path that is not found and an unreadable file all come back as no value, so the
// caller has a single failure to test.
std::optional<json> packaged_json(const std::string& relative) {
    const std::string path = relative.empty() ? "" : packaged_path(relative);
    if (path.empty()) return std::nullopt;
    const auto text = read_file(path);
    return text ? parse_json(*text) : std::nullopt;
}

}  // namespace

// Seats outside 0 to 5 take the nearest end of the palette: -1 gets the first colour and 9 the
// last.
Rgba IslandBoard::color(int64_t seat) { return Rgba::hex(COLORS[size_t(std::clamp<int64_t>(seat, 0, 5))]); }

IslandBoard::IslandBoard(FrameClock& clock, std::unique_ptr<IslandBoardMap> map, QWidget* parent)
    : QWidget(parent),
      FrameNode(clock),
      _viewport(new BoardViewport(Rgba::hex("#129dd2"), 4, this)),
      _map(map ? std::move(map) : std::make_unique<IslandMapStandIn>()),
      _pointer({[this](float dx, float dy) {
                    if (_cam.orbit(dx, dy, now())) update_camera();
                },
                [this](float factor) { apply_zoom(factor); }, [this](float x, float y) { pick_at(x, y); },
                [this] { reset_camera(); }}) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_viewport);
    connect(_viewport, &BoardViewport::input, this, &IslandBoard::late_input);
    // Once the application is inactive the releases may go elsewhere, so a gesture in progress is
    // dropped instead of sticking.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) _pointer.clear();
    });
    _board_root = world().add_child("IslandBoard");
    if (Stage3D* stage = _viewport->stage()) {
        stage->set_ambient(Rgba::hex("#d8edff"), 0.17f);
        stage->add_sun(Quat::from_euler_degrees(-62, -30, 0), Rgba::hex("#fff4e1"), 0.38f, 200);
    }
    // The map comes last because its model is hung under the board root created above.
    load_map(std::string(IslandOptions::DEFAULT_MAP));
    update_camera();
}

IslandBoard::~IslandBoard() {
    if (_screen) qApp->removeEventFilter(this);
}

SceneNode& IslandBoard::world() { return _viewport->stage() ? _viewport->stage()->world() : _fallback_world; }

OrthoRig& IslandBoard::rig() { return _viewport->stage() ? _viewport->stage()->rig() : _fallback_rig; }

const OrthoRig& IslandBoard::camera() const {
    return _viewport->stage() ? _viewport->stage()->rig() : _fallback_rig;
}

void IslandBoard::watch_screen(QWidget* screen) {
    // Being installed on the application, the filter sees events before the widgets they are meant
    // for. It is added only when no screen is set yet; a later call just changes which window is
    // watched.
    if (!_screen) qApp->installEventFilter(this);
    _screen = screen;
}

// Each step that can fail comes before the first change to the board's members, so a false result
// leaves the current layout, model root and map id in place. Asking for the map already shown
// succeeds without reloading.
bool IslandBoard::load_map(const std::string& map_id) {
    if (_layout && map_id == _map_id) return true;
    const json definition = IslandOptions::map_definition(map_id);
    if (definition.empty()) return false;
    const auto record = packaged_json(read_string(definition, "layoutPath"));
    auto layout = record ? IslandBoardLayout::read(*record) : std::nullopt;
    if (!layout) return false;
    std::unique_ptr<SceneNode> model = _map->load(definition, *record);
    if (!model) return false;
    // The old model goes before the new one is added, so the board root never holds two maps.
    if (_map_root) _board_root->remove_child(_map_root);
    _layout = std::move(layout);
    _map_root = _board_root->add_child(std::move(model));
    _map->attach(*_map_root, map_id);
    _map_id = map_id;
    // The stored view described the cells of the previous map, so its indices must not be used
    // with the new layout.
    _view = json::object();
    return true;
}

Vec3 IslandBoard::event_anchor(int route_index) const { return _layout ? _layout->event_anchor(route_index) : Vec3{}; }

int IslandBoard::self_seat() const { return -1; }

void IslandBoard::reset_camera() {
    // A reset also ends the gesture in progress, so a finger still down cannot go on turning the
    // restored camera.
    _cam.reset(now());
    _pointer.clear();
    update_camera();
}

void IslandBoard::set_follow(bool value, bool only_self) {
    _cam.set_follow(value, only_self, self_seat(), now());
    update_camera();
}

bool IslandBoard::focus_property(const json& index) {
    const json board = read_list(_view, "board");
    // The index arrives as JSON and must be a whole number within the board of the current view:
    // with 40 cells, 39 is accepted and 40 refused. Cells that are not properties are refused as
    // well, and the camera stays where it was.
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

// Unlike the normal end of a shot, this does not place the camera at once; the next tick or other
// camera update does.
void IslandBoard::interrupt_dice_shot() { _cam.interrupt_dice_shot(now()); }

void IslandBoard::update_camera() {
    OrthoRig& r = rig();
    // The rig gets the widget's present size before the camera is placed, so a resize takes effect
    // in the same update.
    r.set_viewport(float(_viewport->width()), float(_viewport->height()));
    _cam.place(r, now());
}

// The coordinates are relative to the viewport. A pick emits at most one signal, and one that hits
// neither a facility nor a plot emits none; before a layout is loaded nothing can be picked.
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
    const float seconds = _last_tick < 0 ? 0 : float(std::max<int64_t>(0, now_ms - _last_tick)) / 1000.0f;
    _last_tick = now_ms;
    (void)seconds;
    // Placing the camera first lets the frame show this tick's position; the other order would
    // draw it one tick late.
    update_camera();
    _viewport->render_frame();
}

void IslandBoard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update_camera();
}

bool IslandBoard::eventFilter(QObject* watched, QEvent* event) {
    // Focus left the window: no gesture can finish, so none may linger.
    if (event->type() == QEvent::WindowDeactivate && watched == window()) _pointer.clear();
    return early_input(watched, event);
}

// Returning true consumes the event, so the widget under the pointer does not see it. Objects that
// are not widgets, and widgets in other windows, are passed over untouched.
bool IslandBoard::early_input(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !_screen || widget->window() != _screen->window()) return false;
    switch (event->type()) {
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (from_touch(e) || !_pointer.dragging()) return false;
            // Global positions are compared because the widget receiving the moves can change
            // during a drag, and local coordinates would jump with it.
            const QPointF d = e->globalPosition() - _last_mouse;
            _last_mouse = e->globalPosition();
            return _pointer.early_mouse_move(float(d.x()), float(d.y()));
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (from_touch(e) || e->button() != Qt::LeftButton || !_pointer.dragging()) return false;
            // The receiver may be any widget of the window, so the point is converted to the
            // viewport's coordinates, the ones picking works in.
            const QPointF p = _viewport->mapFromGlobal(e->globalPosition());
            return _pointer.early_left_release(float(p.x()), float(p.y()));
        }
        case QEvent::TouchUpdate: case QEvent::TouchEnd: {
            auto* e = static_cast<QTouchEvent*>(event);
            bool handled = false, pressed = false;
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
            // The count is read before clearing, which would lose it. The cancel is consumed only
            // if the board was following a finger.
            const bool ours = _pointer.touch_count() > 0;
            _pointer.clear();
            return ours;
        }
        default:
            return false;
    }
}

void IslandBoard::late_input(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (from_touch(e) || e->button() != Qt::LeftButton) return;
            _viewport->setFocus();
            // The drag is measured from here. Without it, the first move would include the
            // distance from wherever the pointer was last recorded.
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
            // A usual wheel notch is 120 units, so 240 gives two steps and a fine-grained 30 gives
            // a quarter. The direction goes separately, and purely horizontal scrolling is
            // ignored.
            if (steps != 0) _pointer.wheel(steps > 0, float(std::abs(steps)) / 120.0f);
            return;
        }
        case QEvent::TouchBegin: case QEvent::TouchUpdate: {
            // Only new fingers are taken here, also from an update, which is how a second finger
            // joins a first. Moves and releases are handled by the early route.
            for (const QEventPoint& point : static_cast<QTouchEvent*>(event)->points())
                if (point.state() == QEventPoint::State::Pressed)
                    _pointer.touch_press(point.id(), float(point.position().x()), float(point.position().y()), false);
            return;
        }
        case QEvent::NativeGesture: {
            auto* e = static_cast<QNativeGestureEvent*>(event);
            // The gesture reports a relative change, so 0.1 becomes a factor of 1.1 and -0.1 a
            // factor of 0.9.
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
