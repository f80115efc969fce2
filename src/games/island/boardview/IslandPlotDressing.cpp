/*
 * Matches the scenery of owned plots to the view. The sync methods compare the view with the nodes
 * already standing and change only what differs, while the activity rings and the link are rebuilt
 * when a text key of their inputs changes. `frame` and `place_badges` then carry animations,
 * markers and badges along without a new view. Entries are found by route index, and their nodes
 * belong to the scene layers, so an entry's effect and marker must go before its node does.
 * `sync_properties` also needs the previous view, to tell a change worth animating from a state
 * that is merely being shown.
 */
#include "IslandPlotDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "JsonRead.h"
#include "IslandMapLayout.h"
#include "BoardRing.h"
#include "IslandBoard.h"
#include "ViewRead.h"
#include "IslandBoardCamera.h"
#include "IslandItemVisual.h"
#include "IslandModelLibrary.h"
#include "ProceduralMesh.h"
#include "SceneFlatten.h"

namespace jz {
namespace {

const Rgba TARGET_YELLOW = Rgba::hex("#fff09b");

// Pads to two digits, so "Property_%02d" with 7 gives "Property_07"; a name longer than the buffer
// would be cut short.
std::string numbered(const char* format, int index) {
    char name[32];
    std::snprintf(name, sizeof name, format, index);
    return name;
}

// The bounds of 2^30 either way keep the cast to int from overflowing; a value outside them gives
// the fallback.
int whole_or(const json& record, const char* key, int fallback) {
    const auto v = read_whole(record, key, -(1 << 30), 1 << 30);
    return v ? int(*v) : fallback;
}

Quat turned(float yaw) { return Quat::from_axis_angle({0, 1, 0}, yaw); }

MaterialRef unshaded(const std::string& name, Rgba color) {
    auto m = std::make_shared<SceneMaterial>();
    m->name = name;
    m->color = color;
    m->unshaded = true;
    return m;
}

}  // namespace

IslandPlotDressing::IslandPlotDressing(SceneNode& properties, SceneNode& link, SceneNode& root)
    : _properties_layer(properties), _link_layer(link), _root(root) {
    _targets = _root.add_child("ItemTargets");
}

IslandPlotDressing::~IslandPlotDressing() {
    // Effects and markers hold on to their plot nodes: they go first.
    for (PropertyEntry& e : _properties) {
        e.effect.reset();
        e.marker.reset();
    }
}

// Owner frames and the link stay here; `clear_match` removes those as well.
void IslandPlotDressing::clear_map() {
    while (!_properties.empty()) discard(_properties.back().route_index);
    for (auto& [index, node] : _roadblocks) _root.remove_child(node);
    _roadblocks.clear();
    _targets->clear_children();
}

void IslandPlotDressing::clear_match() {
    clear_map();
    for (auto& [index, frame] : _frames) _properties_layer.remove_child(frame.node);
    _frames.clear();
    _link_pick = -1;
    // The blank key makes the next `update_link` build its nodes again, and the pointers below
    // must be dropped because their nodes went with the layer's children.
    _link_key.clear();
    _link_layer.clear_children();
    _link_dots = _link_ring = nullptr;
}

// The pointer leads into the vector, so adding or discarding a property makes it invalid; look the
// entry up again afterwards.
PropertyEntry* IslandPlotDressing::entry(int route_index) {
    for (PropertyEntry& e : _properties)
        if (e.route_index == route_index) return &e;
    return nullptr;
}

// Follows the destructor's order, effect and marker before the node they were built on. An index
// without an entry is ignored.
void IslandPlotDressing::discard(int route_index) {
    auto it = std::find_if(_properties.begin(), _properties.end(),
                           [&](const PropertyEntry& e) { return e.route_index == route_index; });
    if (it == _properties.end()) return;
    it->effect.reset();
    it->marker.reset();
    _properties_layer.remove_child(it->node);
    _properties.erase(it);
}

// An owner below 0 or a cell off the route means no frame, and one already standing is taken away.
void IslandPlotDressing::sync_frame(int index, int owner, const IslandBoardLayout& layout) {
    auto it = _frames.find(index);
    if (owner < 0 || !layout.on_route(index)) {
        if (it != _frames.end()) {
            _properties_layer.remove_child(it->second.node);
            _frames.erase(it);
        }
        return;
    }
    // Runs for each property cell on each view, so an unchanged owner leaves the node alone and
    // only a change of hands rebuilds it.
    if (it != _frames.end() && it->second.owner == owner) return;
    if (it != _frames.end()) _properties_layer.remove_child(it->second.node);
    const BoardTile& tile = layout.tiles()[size_t(index)];
    SceneNode* frame = _properties_layer.add_child(numbered("TileOwner_%02d", index));
    frame->set_position(tile.position + Vec3{0, 0.05f, 0});
    frame->set_rotation(turned(tile.rotation_y));
    // One unit box drawn four times: the bars of the frame.
    const Rgba colour = IslandBoard::color(owner);
    frame->set_mesh(ProceduralMesh::box({1, 1, 1}, unshaded("tile_frame", colour)));
    const float w = tile.width, d = tile.depth, bar = 0.24f, h = 0.08f;
    // The front and back bars are longer by one bar thickness to close the corners: a tile 4 wide
    // gets bars of 4.24, reaching the outer edges of the side bars.
    frame->set_instances({{{0, 0, -d / 2}, {}, {w + bar, h, bar}, colour},
                          {{0, 0, d / 2}, {}, {w + bar, h, bar}, colour},
                          {{-w / 2, 0, 0}, {}, {bar, h, d}, colour},
                          {{w / 2, 0, 0}, {}, {bar, h, d}, colour}});
    _frames[index] = {frame, owner};
}

// True when the view carries an event explaining this cell's new level. It must be newer than the
// previous view's sequence, so after 40 only ids from 41 count, and not too old. The fallbacks
// make an event without an id or an age fail the test.
bool IslandPlotDressing::fresh_change(const json& view, const json& previous, int index) {
    const double since = read_number(previous, "eventSequence", 0);
    for (const json& e : view_list(view, "events")) {
        if (read_number(e, "id", -1) <= since || read_number(e, "ageMs", 1e18) > FRESH_EVENT_MS) continue;
        const std::string type = read_string(e, "type");
        if ((type == "buy" || type == "upgrade") && whole_or(e, "routeIndex", -1) == index) return true;
        // A build coupon names its cell in `target`, unlike purchases and upgrades, which use
        // `routeIndex`.
        if (type == "item_used" && read_string(e, "itemType") == "build_coupon" && whole_or(e, "target", -1) == index)
            return true;
    }
    return false;
}

void IslandPlotDressing::sync_properties(const json& view, const json& given_previous, const IslandBoardLayout& layout,
                                         bool reduced_motion, std::int64_t now_ms) {
    static const json none = json::object();
    // After `suspend_construction` one view is taken as a starting point: with an empty previous
    // view `same_match` is false, so neither flags nor building effects play. The static object
    // keeps the reference valid.
    const json& previous = _baseline_pending ? none : given_previous;
    _baseline_pending = false;
    const int players = int(view_list(view, "players").size());
    // The field test has to come before the lookup, because indexing a const json object with a
    // missing key is undefined behaviour.
    const bool same_match = !previous.empty() && read_string(previous, "matchId") == read_string(view, "matchId") &&
                            field(previous, "board") && previous["board"].is_array();
    const json& before = view_list(previous, "board");
    const json& board = view_list(view, "board");
    const int self = whole_or(view, "selfSeat", -1);
    for (size_t i = 0; i < board.size(); ++i) {
        const json& cell = board[i];
        if (read_string(cell, "kind") != "property") continue;
        const int index = int(i);
        const int owner_raw = whole_or(cell, "owner", -1);
        // A seat number past the player list counts as unowned, since the owner later indexes
        // `players`.
        const int owner = owner_raw >= 0 && owner_raw < players ? owner_raw : -1;
        const int level = whole_or(cell, "level", 0);
        sync_frame(index, owner, layout);
        if (entry(index) && (owner_raw < 0 || level < 1)) discard(index);
        const std::string group = read_string(cell, "group");
        const int plot_index = whole_or(cell, "plotIndex", -1);
        // Group and level become part of the model's file name and `plot_index` indexes the plots,
        // so an unknown group, a level of 4 or a plot outside the layout ends here.
        if (owner < 0 || level < 1 || level > 3 || IslandMapLayout::family_index(group) < 0 || plot_index < 0 ||
            plot_index >= int(layout.plots().size()))
            continue;
        bool made = false;
        if (!entry(index)) {
            const BoardPlotSpot& plot = layout.plots()[size_t(plot_index)];
            PropertyEntry e;
            e.route_index = index;
            e.node = _properties_layer.add_child(numbered("Property_%02d", index));
            e.node->set_position(plot.position + Vec3{0, 0.025f, 0});
            e.node->set_rotation(turned(plot.rotation_y));
            e.marker = std::make_unique<IslandPropertyMarker>(*e.node);
            // The marker was built on the node and not on the entry, so entries may move when the
            // vector grows.
            _properties.push_back(std::move(e));
            made = true;
        }
        PropertyEntry& e = *entry(index);
        SceneNode *old = nullptr, *fresh = nullptr;
        if (level != e.level) {
            // An effect still running belongs to the previous change of level and is ended before
            // another building is added.
            if (e.effect) e.effect->finish();
            e.effect.reset();
            // For a moment both buildings hang under the node; the old one is handed to the effect
            // or removed at the end of this pass.
            old = e.building ? e.node->find_id(e.building) : nullptr;
            fresh = e.node->add_child(building("assets/island_buildings/" + group + "_level" + std::to_string(level) + ".glb"));
            fresh->set_name("Building");
            fresh->set_position({0, 0.1f, 0});
            IslandBuildEffect::decorate(*fresh, level);
            e.building = fresh->id();
        }
        const json& player = view_list(view, "players")[size_t(owner)];
        // Done before the level check below, because a property can change owner, or its owner's
        // record can change, while the level stays the same.
        e.marker->configure(owner, level, player, owner == self, IslandBoard::color(owner));
        const int was = e.level;
        e.level = level;
        e.owner = owner;
        // The flag needs proof that the plot was unowned in the last view of the same match;
        // otherwise the first view of a running match would plant one on each property.
        if (made && same_match && index < int(before.size()) && whole_or(before[size_t(index)], "owner", -1) < 0 &&
            !reduced_motion)
            e.marker->plant_flag(now_ms);
        if (level == was) continue;
        // Only a rise in level backed by a recent event is animated. A drop, an old change or
        // reduced motion swaps the buildings at once.
        if (same_match && level > was && !reduced_motion && fresh_change(view, previous, index)) {
            e.effect = std::make_unique<IslandBuildEffect>(*e.node);
            e.effect->start(fresh, old, IslandBoard::color(owner), level, reduced_motion);
        } else if (old) {
            e.node->remove_child(old);
        }
    }
}

// Each path is loaded and flattened once; callers get clones, so changing a placed building leaves
// the cached model as it was.
std::unique_ptr<SceneNode> IslandPlotDressing::building(const std::string& path) {
    std::unique_ptr<SceneNode>& baked = _building_cache[path];
    if (!baked) baked = SceneFlatten::flatten(*IslandModelLibrary::shared().instance(path));
    return baked->clone();
}

void IslandPlotDressing::sync_roadblocks(const json& view, const IslandBoardLayout& layout) {
    std::map<int, int> listed;
    for (const json& block : view_list(view, "roadblocks")) {
        const int index = whole_or(block, "index", -1);
        // The first entry for a cell wins, and cells off the route are dropped because the index
        // later reads `tiles`.
        if (layout.on_route(index) && !listed.count(index)) listed[index] = whole_or(block, "owner", 0);
    }
    // Blocks no longer listed go first; the loop after this one adds only those that have no node
    // yet.
    for (auto it = _roadblocks.begin(); it != _roadblocks.end();) {
        if (listed.count(it->first)) {
            ++it;
            continue;
        }
        _root.remove_child(it->second);
        it = _roadblocks.erase(it);
    }
    for (const auto& [index, owner] : listed) {
        if (_roadblocks.count(index)) continue;
        auto model = IslandItemVisual::model("roadblock", 1.65f);
        model->set_name("Roadblock_" + std::to_string(index));
        model->set_position(layout.tiles()[size_t(index)].position + Vec3{0, 0.1f, 0});
        model->add_child(make_board_ring("RoadblockRing", 1.0f, IslandBoard::color(owner)))->set_position({0, 0.03f, 0});
        _roadblocks[index] = _root.add_child(std::move(model));
    }
}

// The rings are replaced as a whole on each call, so anything that is not an array simply clears
// them.
void IslandPlotDressing::show_item_targets(const json& indices, const IslandBoardLayout& layout) {
    _targets->clear_children();
    if (!indices.is_array()) return;
    for (const json& v : indices) {
        if (!v.is_number_integer() || !layout.on_route(v.get<int>())) continue;
        _targets->add_child(make_board_ring("ItemTargetRing", 1.7f, TARGET_YELLOW))
            ->set_position(layout.event_anchor(v.get<int>()));
    }
}

void IslandPlotDressing::update_activity(const json& view, const IslandBoardLayout& layout) {
    const std::string phase = read_string(view, "phase");
    const bool quiet = phase == "setup" || phase == "characters" || phase == "finished";
    const json& active = view_record(view, "activeEvent");
    // Only `quiet` enters the signature, not the phase itself, so moving between phases of running
    // play keeps the rings.
    const std::string signature = read_string(view, "matchId") + dump(active) + (quiet ? "true" : "false");
    if (_activity && signature == _activity_signature) return;
    _activity_signature = signature;
    if (_activity) _root.remove_child(_activity);
    _activity = _root.add_child("ActivityHighlights");
    // A rebuilt node has to take over the close-up state, since `hide_for_close_up` reached only
    // the node it replaces.
    _activity->set_visible(!_hidden_for_close_up);
    if (quiet || read_string(active, "type") != "tourism") return;
    const std::string group = read_string(active, "group");
    for (const BoardPlotSpot& plot : layout.plots())
        if (plot.group == group)
            _activity->add_child(make_board_ring("ActivityRing", 2.6f, Rgba::hex("#ffe37a")))
                ->set_position(plot.position + Vec3{0, 0.22f, 0});
}

// Running effects end now, and the flag makes the next `sync_properties` show whatever changed
// meanwhile without animation.
void IslandPlotDressing::suspend_construction() {
    _baseline_pending = true;
    for (PropertyEntry& e : _properties)
        if (e.effect) {
            e.effect->finish();
            e.effect.reset();
        }
}

// The focused cell comes first, then a picked one until its time runs out, then the current
// player's cell, which is not used during a move. The result is -1 unless that cell is a property
// with a valid plot.
int IslandPlotDressing::desired_link_cell(const json& view, const IslandBoardLayout& layout, int focused,
                                          std::int64_t now_ms) const {
    if (view.empty()) return -1;
    const std::string phase = read_string(view, "phase");
    if (phase == "setup" || phase == "characters" || phase == "finished") return -1;
    int cell = -1;
    if (focused >= 0) cell = focused;
    else if (_link_pick >= 0 && now_ms < _link_pick_until) cell = _link_pick;
    else if (phase == "moving") return -1;
    else {
        const int seat = whole_or(view, "currentSeat", -1);
        const json& players = view_list(view, "players");
        if (seat < 0 || seat >= int(players.size())) return -1;
        cell = whole_or(players[size_t(seat)], "position", -1);
    }
    const json& board = view_list(view, "board");
    if (cell < 0 || cell >= int(board.size()) || read_string(board[size_t(cell)], "kind") != "property") return -1;
    const int plot = whole_or(board[size_t(cell)], "plotIndex", -1);
    // `update_link` relies on this check when it indexes the plots.
    return plot >= 0 && plot < int(layout.plots().size()) ? cell : -1;
}

void IslandPlotDressing::update_link(const json& view, const IslandBoardLayout& layout, int focused,
                                     std::int64_t now_ms) {
    const int cell = desired_link_cell(view, layout, focused, now_ms);
    const json& board = view_list(view, "board");
    const int owner = cell >= 0 ? std::max(-1, whole_or(board[size_t(cell)], "owner", -1)) : -1;
    const std::string key = read_string(view, "matchId") + ":" + std::to_string(cell) + ":" + std::to_string(owner);
    // Match, cell and owner, such as "m1:5:2", decide what the link looks like; while they hold,
    // only the dot sizes below change.
    if (key != _link_key) {
        _link_key = key;
        _link_layer.clear_children();
        _link_dots = _link_ring = nullptr;
        _dot_phases.clear();
        if (cell >= 0) {
            const BoardPlotSpot& plot = layout.plots()[size_t(whole_or(board[size_t(cell)], "plotIndex", 0))];
            const Vec3 from = layout.tiles()[size_t(cell)].position + Vec3{0, 0.3f, 0};
            const Vec3 to = plot.position + Vec3{0, 0.3f, 0};
            const Rgba colour = owner >= 0 ? IslandBoard::color(owner) : TARGET_YELLOW;
            // Segments of roughly 0.9, at least three. A distance of 5 gives 5 segments and so 4
            // dots, at 0.2, 0.4, 0.6 and 0.8 of the way; neither end gets one.
            const int n = std::max(3, int((to - from).length() / 0.9f));
            // The dots are one sphere drawn once per dot.
            _link_dots = _link_layer.add_child("LinkDots");
            _link_dots->set_mesh(ProceduralMesh::sphere(0.3f, 10, 5, unshaded("link", colour)));
            std::vector<SceneInstance> dots;
            for (int i = 1; i < n; ++i) {
                const float phase = float(i) / float(n);
                dots.push_back({from + (to - from) * phase, {}, {1, 1, 1}, colour});
                // Kept in the same order as the instances, because the pulse below pairs them by
                // index.
                _dot_phases.push_back(phase);
            }
            _link_dots->set_instances(std::move(dots));
            _link_ring = _link_layer.add_child(make_board_ring("LinkRing", 2.6f, colour));
            _link_ring->set_position(to - Vec3{0, 0.2f, 0});
        }
    }
    if (!_link_dots) return;
    std::vector<SceneInstance> dots = _link_dots->instances();
    const double t = double(now_ms) / 700.0;
    for (size_t i = 0; i < dots.size(); ++i) {
        // Sizes run from 0.7 to 1.2 in a 700 ms cycle, resting at 0.7 for the half where the sine
        // is negative. Subtracting the phase delays dots further along, so the swelling travels
        // from tile to plot: the dot at 0.5 peaks when t is 0.75.
        const float k = 0.7f + 0.5f * float(std::max(0.0, std::sin(2 * std::numbers::pi * (t - _dot_phases[i]))));
        dots[i].scale = {k, k, k};
    }
    _link_dots->set_instances(std::move(dots));
}

void IslandPlotDressing::frame(float seconds, bool reduced_motion, std::int64_t now_ms) {
    for (PropertyEntry& e : _properties) {
        if (e.effect) {
            // Reduced motion switched on in the middle of a build ends the effect on the next
            // frame.
            if (reduced_motion) e.effect->finish();
            else e.effect->advance(seconds);
            if (e.effect->settled()) e.effect.reset();
        }
        e.marker->update(now_ms);
    }
}

void IslandPlotDressing::place_badges(const OrthoRig& rig, float shot_visibility, std::vector<BoardBadge>& out) {
    out.clear();
    for (PropertyEntry& e : _properties) {
        const bool building = e.effect && !e.effect->settled();
        // A camera shot weighted above `SHOT_HIDES` and a building still under construction reach
        // the marker as one flag. The badge is read after this update so that its rectangle
        // belongs to the current camera.
        e.marker->update_camera(rig, shot_visibility > IslandBoardCamera::SHOT_HIDES || building);
        const OwnerBadge& badge = e.marker->badge();
        const QRectF r = badge.screen_rect();
        out.push_back({e.route_index, badge.visible(), float(r.x()), float(r.y()), float(r.width()), float(r.height())});
    }
}

void IslandPlotDressing::hide_for_close_up(bool hide) {
    // Remembered because `update_activity` may replace its node during a close-up; the link layer
    // itself stays, so setting it once is enough.
    _hidden_for_close_up = hide;
    if (_activity) _activity->set_visible(!hide);
    _link_layer.set_visible(!hide);
}

}  // namespace jz
