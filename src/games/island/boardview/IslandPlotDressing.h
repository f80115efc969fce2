#pragma once
// What the board puts on the route and plots from the view: owned plots with their building and
// owner marker, owner frames around route tiles, roadblocks, item target rings, the tourism
// rings and the pulsing link from a route tile to its plot.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "IslandBuildEffect.h"
#include "IslandPropertyMarker.h"
#include "IslandBoardLayout.h"
#include "IslandBoardPicker.h"

namespace jz {

using json = nlohmann::json;

struct PropertyEntry {
    int route_index = -1;
    SceneNode* node = nullptr;
    int level = 0;
    int owner = -1;
    std::uint64_t building = 0;    // the building's node id under `node`; an effect may free nodes
    std::unique_ptr<IslandPropertyMarker> marker;
    std::unique_ptr<IslandBuildEffect> effect;
};

struct TileFrame {
    SceneNode* node = nullptr;
    int owner = -1;
};

class IslandPlotDressing {
public:
    static constexpr int LINK_PICK_MS = 5000;
    static constexpr int FRESH_EVENT_MS = 1800;

    // `properties` holds plots and frames, `link` the link, `root` the other layers.
    IslandPlotDressing(SceneNode& properties, SceneNode& link, SceneNode& root);
    ~IslandPlotDressing();

    // A new match: every plot, frame, roadblock and target ring goes, and the link pick.
    void clear_match();
    // A new map: plots, roadblocks and target rings go.
    void clear_map();

    void sync_properties(const json& view, const json& previous, const IslandBoardLayout& layout, bool reduced_motion,
                         std::int64_t now_ms);
    void sync_roadblocks(const json& view, const IslandBoardLayout& layout);
    void show_item_targets(const json& indices, const IslandBoardLayout& layout);
    void update_activity(const json& view, const IslandBoardLayout& layout);
    void suspend_construction();
    void link_property(int index, std::int64_t now_ms) {
        _link_pick = index;
        _link_pick_until = now_ms + LINK_PICK_MS;
    }
    // The cell the link shows, −1 for none.
    int desired_link_cell(const json& view, const IslandBoardLayout& layout, int focused, std::int64_t now_ms) const;
    // Rebuilds the link when its key changed, then pulses its dots.
    void update_link(const json& view, const IslandBoardLayout& layout, int focused, std::int64_t now_ms);
    // Construction effects and flag claims move on; reduced motion finishes them.
    void frame(float seconds, bool reduced_motion, std::int64_t now_ms);
    // Places the owner badges; suppressed during a close-up and while a plot is still building.
    void place_badges(const OrthoRig& rig, float shot_visibility, std::vector<BoardBadge>& out);
    // The close-up hides the tourism rings and the link.
    void hide_for_close_up(bool hide);

    // In the order the entries were made.
    const std::vector<PropertyEntry>& property_nodes() const { return _properties; }
    const std::map<int, TileFrame>& tile_frames() const { return _frames; }
    const std::map<int, SceneNode*>& roadblock_nodes() const { return _roadblocks; }
    SceneNode* activity_layer() const { return _activity; }
    SceneNode* item_targets() const { return _targets; }
    SceneNode* link_dots() const { return _link_dots; }
    SceneNode* link_ring() const { return _link_ring; }
    const std::string& link_key() const { return _link_key; }

private:
    PropertyEntry* entry(int route_index);
    void discard(int route_index);
    void sync_frame(int index, int owner, const IslandBoardLayout& layout);
    static bool fresh_change(const json& view, const json& previous, int index);
    // A new copy of a building, baked once per file so each draws in a few calls.
    std::unique_ptr<SceneNode> building(const std::string& path);

    SceneNode& _properties_layer;
    SceneNode& _link_layer;
    SceneNode& _root;
    std::vector<PropertyEntry> _properties;
    std::map<int, TileFrame> _frames;
    std::map<int, SceneNode*> _roadblocks;
    std::map<std::string, std::unique_ptr<SceneNode>> _building_cache;
    SceneNode* _targets = nullptr;
    SceneNode* _activity = nullptr;
    std::string _activity_signature;
    bool _baseline_pending = false;
    bool _hidden_for_close_up = false;
    int _link_pick = -1;
    std::int64_t _link_pick_until = 0;
    std::string _link_key;
    SceneNode* _link_dots = nullptr;
    SceneNode* _link_ring = nullptr;
    std::vector<float> _dot_phases;
};

}  // namespace jz
