/*
 * Grows boxes from vertex positions per surface, then merges them; surfaces without vertices
 * change nothing.
 */
#include "island/scene/SceneMesh.h"

namespace jz {

Box3 SceneSurface::bounds() const {
    Box3 box;
    for (const Vec3& p : positions) box.add(p);
    return box;
}

Box3 SceneMesh::bounds() const {
    Box3 box;
    for (const SceneSurface& s : surfaces) box.merge(s.bounds());
    return box;
}

}  // namespace jz
