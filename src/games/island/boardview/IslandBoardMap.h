#pragma once
// What the board asks of the island map: its definition and layout, the map model, its
// facilities (rule-set visibility, captions, hit boxes on the facility layer) and the fading of
// its landmarks. `PackagedIslandMap` reads the map table and the packaged layout; the stand-in
// draws the route tiles and plots of the layout alone until the full map model takes its place.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OrthoRig.h"
#include "SceneNode.h"

namespace jz {

using json = nlohmann::json;

class IslandBoardMap {
public:
    virtual ~IslandBoardMap() = default;
    // The map table's row for the id, empty when there is none.
    virtual json definition(const std::string& map_id) = 0;
    // The parsed layout file of a definition, nothing when unreadable.
    virtual std::optional<json> layout(const json& definition) = 0;
    // The model of a map, or null when it cannot be loaded.
    virtual std::unique_ptr<SceneNode> load(const json& definition, const json& layout) = 0;
    // The model has become the board's: attach facilities and gather its landmarks.
    virtual void attach(SceneNode& model, const std::string& map_id) = 0;
    // Facilities of the second rule set show when `active`.
    virtual void apply_ruleset(SceneNode& model, bool active) = 0;
    virtual void show_captions(bool visible) = 0;
    virtual void update_occlusion(const OrthoRig& rig, const std::vector<Vec3>& targets) = 0;
};

class PackagedIslandMap : public IslandBoardMap {
public:
    json definition(const std::string& map_id) override;
    std::optional<json> layout(const json& definition) override;
};

class IslandMapStandIn final : public PackagedIslandMap {
public:
    std::unique_ptr<SceneNode> load(const json& definition, const json& layout) override;
    void attach(SceneNode&, const std::string&) override {}
    void apply_ruleset(SceneNode&, bool) override {}
    void show_captions(bool) override {}
    void update_occlusion(const OrthoRig&, const std::vector<Vec3>&) override {}
};

}  // namespace jz
