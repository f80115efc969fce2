#pragma once
// Buildings and props as 3D nodes and as the scenes of their still pictures: a whitelist of the
// models that may be loaded, their bounds, a picture on a tinted base disc in which the three
// levels of a family share one scale (the level-3 one crowned), and the curve of a picture's bounce.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "IslandPreviewScene.h"

namespace jz {

struct IslandProp {
    std::string_view id;
    std::string_view path;
};

class IslandModelPreview {
public:
    static constexpr std::array<IslandProp, 3> PROPS{{{"crown", "assets/island_tycoon/crown.glb"},
                                                      {"gavel", "assets/island_tycoon/gavel.glb"},
                                                      {"contract", "assets/island_tycoon/contract.glb"}}};
    // The building families, each with a model per level 1 to 3.
    static constexpr std::array<std::string_view, 8> FAMILIES{"bay_house",       "resort_estate", "forest_house",
                                                              "lake_house",      "finance_estate", "hitech_estate",
                                                              "creative_office", "seaside_commercial"};
    static constexpr float PULSE_SECONDS = 0.42f;

    // "" for a family outside the eight or a level outside 1..3.
    static std::string building_path(std::string_view family, int level);
    static std::string prop_path(std::string_view id);
    // A copy of a whitelisted model, or an empty node (nothing is loaded).
    static std::unique_ptr<SceneNode> instantiate(const std::string& path);
    // The merged mesh bounds in the frame of the node's parent; 1 × 1 × 1 at the origin without meshes.
    static Box3 bounds(const SceneNode& node);
    // The size every level of the family is drawn at, measured once for the run.
    static float family_size(std::string_view family);
    static int family_measures() { return _family_measures; }

    // The 280 × 240 picture of a model standing on a disc in `tint` darkened by 35 %.
    static IslandPreviewScene preview_scene(const std::string& path, Rgba tint = Rgba::hex("#71c7bc"));
    // The model's scale during a bounce, as a factor of its resting scale, `t` seconds in.
    static float pulse_factor(float t);

private:
    static std::map<std::string, float, std::less<>> _family_sizes;
    static int _family_measures;
};

}  // namespace jz
