#pragma once
// What the board asks of the island map: its definition and layout, the map model, its
// facilities (rule-set visibility, captions, hit boxes on the facility layer) and the fading of
// its landmarks. `PackagedIslandMap` reads the map table and the packaged layout; a map without
// facilities or landmarks keeps the hooks' defaults, which do nothing.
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
    // The model has become the board's (and stays in place until the next attach): attach
    // facilities and gather its landmarks.
    virtual void attach(SceneNode&, const std::string&) {}
    // Facilities of the second rule set show when `active`.
    virtual void apply_ruleset(SceneNode&, bool) {}
    // Turns the facility captions toward the camera, or hides them.
    virtual void place_captions(const OrthoRig&, bool) {}
    // Renders the captions again in the current language.
    virtual void refresh_language() {}
    virtual void update_occlusion(const OrthoRig&, const std::vector<Vec3>&) {}
};

class PackagedIslandMap : public IslandBoardMap {
public:
    json definition(const std::string& map_id) override;
    std::optional<json> layout(const json& definition) override;
};

}  // namespace jz
