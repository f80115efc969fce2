#pragma once
// The island match's 3D board: the map, a piece per seat, the dressing of owned plots, and an
// orbit camera steered by mouse, wheel, touch and trackpad. It draws the view it is given and
// changes nothing in the match; taps come out as `plot_selected` and `facility_selected`.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrameNode.h"
#include "IslandBoardCamera.h"
#include "IslandBoardLayout.h"
#include "IslandBoardMap.h"
#include "IslandBoardPieces.h"
#include "IslandPlotDressing.h"
#include "IslandBoardPicker.h"
#include "IslandBoardPointer.h"

namespace jz {

using json = nlohmann::json;
class BoardViewport;
class LinkOverlay;
class OwnerBadgeOverlay;

class IslandBoard : public QWidget, public FrameNode {
    Q_OBJECT
public:
    // Seat colours; anything that is not surely a seat is clamped to 0..5 first.
    static constexpr std::array<const char*, 6> COLORS{"#ff706e", "#58b5ff", "#76d7aa",
                                                      "#c093f8", "#ffbd5c", "#4fe2dd"};
    static Rgba color(int64_t seat);

    // `map` draws the island (null: the packaged island with its facilities); `samples` of multisampling, 4 on
    // desktops and 2 on phones.
    explicit IslandBoard(FrameClock& clock, std::unique_ptr<IslandBoardMap> map = nullptr, QWidget* parent = nullptr,
                         int samples = 4);
    ~IslandBoard() override;

    // The gestures that began on the board reach it before any widget of `screen`'s window.
    void watch_screen(QWidget* screen);

    // Camera.
    void reset_camera();
    void set_follow(bool value, bool only_self = false);
    // True for a cell of kind "property" on the view's board.
    bool focus_property(const json& index);
    void apply_zoom(float factor);
    void begin_dice_shot(int seat = -1);
    void set_dice_shot(float weight, Vec3 target, float frame_size, float shot_yaw);
    void end_dice_shot();
    void interrupt_dice_shot();
    bool following() const { return _cam.following(); }
    bool follow_self() const { return _cam.follow_self(); }
    const IslandBoardCamera& orbit() const { return _cam; }
    const OrthoRig& camera() const;
    // The own seat when its piece exists, else −1.
    int self_seat() const;

    // Shows a view the shape check accepts; false (the last good view stays) for anything else.
    bool set_view(const json& next);
    const json& view() const { return _view; }
    bool reduced_motion = false;

    // Pieces and the event effect's hooks.
    IslandBoardPieces& characters() { return *_pieces; }
    float move_elapsed() const { return _pieces->move_elapsed(); }
    void mark_event_target(int route_index, Rgba color, float arrival);
    void hold_event_actor(int seat);
    bool react_to_event(int seat, const std::string& motion);
    void clear_event_reactions();
    SceneNode* focus_ring() const { return _focus_ring; }
    SceneNode* event_ring() const { return _event_ring; }
    // How sound cues are played (the app's sound by default).
    std::function<void(const char* cue, double volume_db)> play_sound;

    // Plot dressing.
    void suspend_construction() { _dressing->suspend_construction(); }
    void show_item_targets(const json& indices);
    void link_property(int index) { _dressing->link_property(index, now()); }
    const std::vector<PropertyEntry>& property_nodes() const { return _dressing->property_nodes(); }
    IslandPlotDressing& dressing() { return *_dressing; }

    // The map.
    const std::string& map_id() const { return _map_id; }
    const IslandBoardLayout* layout() const { return _layout ? &*_layout : nullptr; }
    Vec3 event_anchor(int route_index) const;
    static Vec3 vector(const json& values) { return IslandBoardLayout::point(values); }

    SceneNode& world();
    BoardViewport* viewport() const { return _viewport; }
    const IslandBoardPointer& pointer() const { return _pointer; }
    // Owner badges as drawn, in the order their properties were made; the markers fill it.
    std::vector<BoardBadge>& owner_badges() { return _badges; }

    // One frame at the clock's time.
    void tick(int64_t now_ms) override;

signals:
    void plot_selected(int route_index);
    void facility_selected(int route_index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool load_map(const std::string& map_id);
    void refresh_language();
    void late_input(QEvent* event);
    bool early_input(QObject* watched, QEvent* event);
    void pick_at(float x, float y);
    void update_camera();
    void new_match();
    void place_focus_ring(float seconds);
    void ease_target(float seconds);
    OrthoRig& rig();
    int64_t now() const { return now_ms(); }

    BoardViewport* _viewport;
    std::unique_ptr<IslandBoardMap> _map;
    SceneNode _fallback_world;
    OrthoRig _fallback_rig;
    SceneNode* _board_root = nullptr;
    SceneNode* _map_root = nullptr;
    std::string _map_id;
    std::optional<IslandBoardLayout> _layout;
    json _view = json::object();
    IslandBoardCamera _cam;
    IslandBoardPointer _pointer;
    std::vector<BoardBadge> _badges;
    std::unique_ptr<IslandBoardPieces> _pieces;
    std::unique_ptr<IslandPlotDressing> _dressing;
    OwnerBadgeOverlay* _badge_overlay = nullptr;
    // The link is painted over the 3D view rather than drawn in it, so scenery never hides it.
    SceneNode _link_layer{"PropertyLink"};
    LinkOverlay* _link_overlay = nullptr;
    SceneNode* _pieces_layer = nullptr;
    SceneNode* _focus_ring = nullptr;
    SceneNode* _event_ring = nullptr;
    float _focus_turn = 0;
    QWidget* _screen = nullptr;
    QPointF _last_mouse;
    int64_t _last_tick = -1;
};

}  // namespace jz
