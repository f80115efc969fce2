/*
 * Generates triangle meshes by appending vertices to a `Builder`, joining them by index and
 * handing the finished surface over as a shared mesh. The round shapes walk a grid whose last
 * column repeats the first position, because the texture coordinate there must be 1 rather than 0.
 * Index arithmetic relies on the exact order in which vertices were appended, so the vertex loops
 * and the index loops must change together.
 */
#include "island/scene/ProceduralMesh.h"

#include <algorithm>
#include <cmath>

namespace jz {
namespace {

constexpr float kTau = 6.28318530717958f;

// Collects one surface for one mesh. `done` moves the surface out, so a builder serves a single
// shape.
struct Builder {
    SceneSurface s;
    std::uint32_t vertex(Vec3 p, Vec3 n, float u, float v) {
        s.positions.push_back(p);
        s.normals.push_back(n);
        s.uvs.push_back({u, v});
        return static_cast<std::uint32_t>(s.positions.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { s.indices.insert(s.indices.end(), {a, b, c}); }
    // Corners go around the outline, counter-clockwise seen from the front; both triangles share
    // the diagonal a to c and keep that winding.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    MeshRef done(const char* name, MaterialRef material) {
        s.material = std::move(material);
        auto mesh = std::make_shared<SceneMesh>();
        mesh->name = name;
        mesh->surfaces.push_back(std::move(s));
        return mesh;
    }
};

}  // namespace

MeshRef ProceduralMesh::box(Vec3 size, MaterialRef material) {
    Builder b;
    const Vec3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes whose cross product is the normal.
    const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                              {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                              {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    // Stretches a unit axis to the half size. For size (2, 4, 6) the +x face has its centre at (1,
    // 0, 0) and its first corner at (1, -2, 3).
    auto scaled = [&](Vec3 v) { return Vec3{v.x * h.x, v.y * h.y, v.z * h.z}; };
    for (const auto& f : faces) {
        const Vec3 c = scaled(f[0]), u = scaled(f[1]), v = scaled(f[2]);
        // Each face gets four vertices of its own, since corners shared between faces could not
        // carry flat normals.
        const auto a = b.vertex(c - u - v, f[0], 0, 1), b1 = b.vertex(c + u - v, f[0], 1, 1),
                   c1 = b.vertex(c + u + v, f[0], 1, 0), d = b.vertex(c - u + v, f[0], 0, 0);
        b.quad(a, b1, c1, d);
    }
    return b.done("box", std::move(material));
}

MeshRef ProceduralMesh::sphere(float radius, int segments, int rings, MaterialRef material) {
    Builder b;
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / rings, phi = v * kTau / 2;
        // The sine of a rounded half turn is not exactly 0, so the pole rows are set by hand to
        // make their vertices coincide.
        const float ring = r == 0 || r == rings ? 0 : std::sin(phi);
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / segments, theta = u * kTau;
            // A unit vector that is both the normal and, times the radius, the position.
            const Vec3 n{ring * std::sin(theta), r == rings ? -1 : std::cos(phi), ring * std::cos(theta)};
            b.vertex(n * radius, n, u, v);
        }
    }
    // Rows are segments + 1 long: with 32 segments, row 2, column 3 is vertex 69.
    const auto at = [&](int r, int s) { return std::uint32_t(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The pole rows keep only the triangle that is not collapsed into the pole.
            if (r > 0) b.triangle(at(r, s), at(r + 1, s + 1), at(r, s + 1));
            if (r < rings - 1) b.triangle(at(r, s), at(r + 1, s), at(r + 1, s + 1));
        }
    return b.done("sphere", std::move(material));
}

MeshRef ProceduralMesh::cylinder(float top_radius, float bottom_radius, float height, int segments,
                                 MaterialRef material) {
    Builder b;
    segments = std::max(3, segments);
    const float h = height / 2;
    // The side's normal leans by the slope between the two radii.
    const float slope = (bottom_radius - top_radius) / std::max(height, 1e-6f);
    for (int s = 0; s <= segments; ++s) {
        const float u = float(s) / segments, t = u * kTau;
        const Vec3 dir{std::sin(t), 0, std::cos(t)};
        const Vec3 n = Vec3{dir.x, slope, dir.z}.normalized();
        // Vertices alternate top and bottom, so column s owns indices 2s and 2s + 1, which the
        // side quads below count on.
        b.vertex(dir * top_radius + Vec3{0, h, 0}, n, u, 0);
        b.vertex(dir * bottom_radius + Vec3{0, -h, 0}, n, u, 1);
    }
    for (int s = 0; s < segments; ++s) {
        const auto top = std::uint32_t(s * 2), bottom = top + 1;
        b.quad(top, bottom, bottom + 2, top + 2);
    }
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? h : -h, r = side == 0 ? top_radius : bottom_radius;
        // A cone's tip needs no cap.
        if (r <= 0) continue;
        const Vec3 n{0, side == 0 ? 1.0f : -1.0f, 0};
        // The caps repeat the rim positions because their normals point straight up or down,
        // unlike the side's.
        const auto centre = b.vertex({0, y, 0}, n, 0.5f, 0.5f);
        for (int s = 0; s <= segments; ++s) {
            const float t = float(s) / segments * kTau;
            b.vertex({std::sin(t) * r, y, std::cos(t) * r}, n, 0.5f + std::sin(t) / 2, 0.5f + std::cos(t) / 2);
        }
        for (int s = 0; s < segments; ++s) {
            const auto a = centre + 1 + s;
            // Increasing angle runs counter-clockwise seen from above, so the bottom cap swaps two
            // corners to face down.
            if (side == 0) b.triangle(centre, a, a + 1);
            else b.triangle(centre, a + 1, a);
        }
    }
    return b.done("cylinder", std::move(material));
}

MeshRef ProceduralMesh::plane(float size_x, float size_z, MaterialRef material) {
    Builder b;
    const float x = size_x / 2, z = size_z / 2;
    const Vec3 up{0, 1, 0};
    const auto a = b.vertex({-x, 0, z}, up, 0, 1), c = b.vertex({x, 0, z}, up, 1, 1), d = b.vertex({x, 0, -z}, up, 1, 0),
               e = b.vertex({-x, 0, -z}, up, 0, 0);
    b.quad(a, c, d, e);
    return b.done("plane", std::move(material));
}

MeshRef ProceduralMesh::torus(float inner_radius, float outer_radius, int segments, int ring_segments,
                              MaterialRef material) {
    Builder b;
    segments = std::max(3, segments);
    ring_segments = std::max(3, ring_segments);
    // Radii 1 and 3 give a tube of radius 1 around a circle of radius 2; passing them in the
    // opposite order gives the same ring.
    const float tube = std::abs(outer_radius - inner_radius) / 2, centre = (outer_radius + inner_radius) / 2;
    for (int s = 0; s <= segments; ++s) {
        const float u = float(s) / segments, t = u * kTau;
        const Vec3 dir{std::sin(t), 0, std::cos(t)};
        for (int r = 0; r <= ring_segments; ++r) {
            const float v = float(r) / ring_segments, a = v * kTau;
            const Vec3 n = dir * std::cos(a) + Vec3{0, std::sin(a), 0};
            b.vertex(dir * centre + n * tube, n, u, v);
        }
    }
    // The stride is one tube circle, including its repeated seam vertex.
    const auto at = [&](int s, int r) { return std::uint32_t(s * (ring_segments + 1) + r); };
    for (int s = 0; s < segments; ++s)
        for (int r = 0; r < ring_segments; ++r) b.quad(at(s, r), at(s + 1, r), at(s + 1, r + 1), at(s, r + 1));
    return b.done("torus", std::move(material));
}

}  // namespace jz
