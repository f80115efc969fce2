#pragma once
// The built-in shapes, each one surface with normals and texture coordinates, centred on the
// origin, front faces wound counter-clockwise.
#include "island/scene/SceneMesh.h"

namespace jz {

class ProceduralMesh {
public:
    static MeshRef box(Vec3 size, MaterialRef material = nullptr);
    static MeshRef sphere(float radius, int segments = 32, int rings = 16, MaterialRef material = nullptr);
    // Round along y, from −height/2 (bottom radius) to height/2 (top radius), with caps;
    // a radius of 0 makes a cone.
    static MeshRef cylinder(float top_radius, float bottom_radius, float height, int segments = 32,
                            MaterialRef material = nullptr);
    // Flat on the xz plane, facing +y.
    static MeshRef plane(float size_x, float size_z, MaterialRef material = nullptr);
    // A ring around the y axis between the two radii in the xz plane; its tube is round.
    static MeshRef torus(float inner_radius, float outer_radius, int segments = 32, int ring_segments = 12,
                         MaterialRef material = nullptr);
};

}  // namespace jz
