#pragma once
// Makes the island's tall landmarks see-through while they stand between the camera and what the
// player watches (the followed piece, the current piece, the linked plot). A landmark is every
// mesh node under the map model named "06_Landmarks…". The test is a segment against the mesh's
// own box, and nothing is tested again while the camera and the targets stay the same.
#include <cstdint>
#include <vector>

#include "OrthoRig.h"
#include "SceneNode.h"

namespace jz {

class IslandSceneryOcclusion {
public:
    static constexpr float SEE_THROUGH = 0.12f;

    // A mesh node named "06_Landmarks…".
    static bool is_landmark(const SceneNode& node);
    // Forgets the previous map and gathers the landmarks of this one (which must outlive them).
    void collect(SceneNode& map_root);
    // Fades or restores every landmark for these targets (world points).
    void update(const OrthoRig& camera, const std::vector<Vec3>& targets);

    std::size_t landmarks() const { return _landmarks.size(); }
    SceneNode* landmark(std::size_t i) const { return _landmarks[i].node; }
    bool faded(std::size_t i) const { return _landmarks[i].faded; }
    // Segment-against-box tests so far.
    std::uint64_t box_tests() const { return _box_tests; }

private:
    struct Landmark {
        SceneNode* node;
        bool faded = false;
        std::vector<MaterialRef> kept;          // its own overrides, one per surface (null: none)
        std::vector<MaterialRef> see_through;   // made on its first fade
    };
    void gather(SceneNode& node);
    bool blocked(const Landmark& l, const OrthoRig& camera, const std::vector<Vec3>& targets);
    static void prepare(Landmark& l);

    std::vector<Landmark> _landmarks;
    bool _valid = false;
    Vec3 _eye;
    Quat _turn;
    std::vector<Vec3> _targets;
    std::uint64_t _box_tests = 0;
};

}  // namespace jz
