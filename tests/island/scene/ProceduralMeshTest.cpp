/*
 * Checks generated meshes by their bounding boxes and by the make-up of their triangles. Two tests
 * place a shape on a node and measure it through scene_bounds(); the third reads bounds and
 * surface arrays straight from the mesh.
 */
#include "island/scene/ProceduralMesh.h"

#include <gtest/gtest.h>

#include "island/scene/SceneBounds.h"

namespace jz {
namespace {

void expect_box(const Box3& b, Vec3 lo, Vec3 hi, float tol = 1e-4f) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min[i], lo[i], tol) << "min axis " << i;
        EXPECT_NEAR(b.max[i], hi[i], tol) << "max axis " << i;
    }
}

TEST(ProceduralMesh, BaseDiscCylinderSpansItsHeight) {
    SceneNode disc;
    // The wider radius of 1.38 sets the sideways extent. The height is centred on the node: -0.09
    // ± 0.065 gives -0.155 to -0.025.
    disc.set_mesh(ProceduralMesh::cylinder(1.33f, 1.38f, 0.13f, 32));
    disc.set_position({0, -0.09f, 0});
    expect_box(scene_bounds(disc), {-1.38f, -0.155f, -1.38f}, {1.38f, -0.025f, 1.38f});
}

TEST(ProceduralMesh, RingSpansItsOuterRadiusAndHalfItsWidth) {
    SceneNode ring;
    // The arguments are the inner and outer radius, 1.29 and 1.5. The tube is 0.21 thick, so the
    // ring, lying flat, reaches 0.105 up and down.
    ring.set_mesh(ProceduralMesh::torus(0.86f * 1.5f, 1.5f, 64, 16));
    expect_box(scene_bounds(ring), {-1.5f, -0.105f, -1.5f}, {1.5f, 0.105f, 1.5f});
}

TEST(ProceduralMesh, ShapesHaveTheirSizesAndValidTriangles) {
    struct Case { const char* name; MeshRef mesh; Vec3 lo, hi; };
    const Case cases[] = {
        {"box", ProceduralMesh::box({2, 1, 4}), {-1, -0.5f, -2}, {1, 0.5f, 2}},
        {"sphere", ProceduralMesh::sphere(0.5f, 32, 16), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"cone", ProceduralMesh::cylinder(0, 1, 2, 16), {-1, -1, -1}, {1, 1, 1}},
        {"plane", ProceduralMesh::plane(3, 2), {-1.5f, 0, -1}, {1.5f, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_box(c.mesh->bounds(), c.lo, c.hi);
        const SceneSurface& s = c.mesh->surfaces.at(0);
        EXPECT_EQ(s.normals.size(), s.positions.size());
        EXPECT_EQ(s.uvs.size(), s.positions.size());
        // The loop reads three indices at a time, so a leftover index must stop the test first.
        ASSERT_EQ(s.indices.size() % 3, 0u);
        // Front faces are counter-clockwise: each triangle's winding agrees with its normals.
        for (std::size_t t = 0; t < s.indices.size(); t += 3) {
            const Vec3 a = s.positions[s.indices[t]], b = s.positions[s.indices[t + 1]], d = s.positions[s.indices[t + 2]];
            const Vec3 face = (b - a).cross(d - a);
            if (face.length() < 1e-9f) continue;  // a pole's collapsed triangle
            // The sum need not be normalised, since just the sign of the dot product matters.
            const Vec3 n = s.normals[s.indices[t]] + s.normals[s.indices[t + 1]] + s.normals[s.indices[t + 2]];
            EXPECT_GT(face.dot(n), 0) << "triangle " << t / 3;
        }
    }
}

}  // namespace
}  // namespace jz
