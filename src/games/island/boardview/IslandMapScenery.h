#pragma once
// The packaged island map as the board shows it: the map model of the definition, dressed with
// its facilities, and the fading of its landmarks in front of what the player watches.
#include "IslandBoardMap.h"
#include "IslandSceneryOcclusion.h"

namespace jz {

class Stage3D;

class IslandMapScenery final : public PackagedIslandMap {
public:
    static constexpr const char* SKY = "#129dd2";
    // The island's light: a soft blue ambient and a low warm sun casting shadows.
    static void light(Stage3D& stage);

    std::unique_ptr<SceneNode> load(const json& definition, const json& layout) override;
    void attach(SceneNode& model, const std::string& map_id) override;
    void apply_ruleset(SceneNode& model, bool active) override;
    void place_captions(const OrthoRig& rig, bool visible) override;
    void refresh_language() override;
    void update_occlusion(const OrthoRig& rig, const std::vector<Vec3>& targets) override;

    const IslandSceneryOcclusion& occlusion() const { return _occlusion; }

private:
    SceneNode* _model = nullptr;
    std::vector<SceneNode*> _captions;
    IslandSceneryOcclusion _occlusion;
};

}  // namespace jz
