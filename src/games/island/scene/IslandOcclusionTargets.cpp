/*
 * Lists world points 1.5 above the watched piece and the linked plot, or none when the view is far
 * or has nothing to show.
 */
#include "IslandOcclusionTargets.h"

#include "IslandBoardCamera.h"

namespace jz {

std::vector<Vec3> IslandOcclusionTargets::choose(const OrthoRig& rig, const OcclusionInputs& in) {
    std::vector<Vec3> out;
    if (rig.view_height() >= FAR_VIEW_HEIGHT || !in.has_view || !in.has_pieces) return out;
    const Vec3 lift{0, 1.5f, 0};
    if (in.watched_piece) out.push_back(*in.watched_piece + lift);
    if (in.linked_plot && in.shot_weight < IslandBoardCamera::SHOT_HIDES) {
        Vec3 right = rig.right();
        // Flattened and made unit length again, so the three points lie level and 1.3 apart.
        right.y = 0;
        right = right.normalized();
        for (float k : {-1.3f, 0.0f, 1.3f}) out.push_back(*in.linked_plot + lift + right * k);
    }
    return out;
}

}  // namespace jz
