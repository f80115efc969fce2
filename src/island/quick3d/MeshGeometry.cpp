/*
 * Packs the surfaces of a scene mesh into one vertex buffer and one index buffer for Quick 3D. A
 * first pass adds up sizes and notes which optional data occurs, and a second writes the rows, the
 * shifted indices and one subset per surface. The attributes declared afterwards must match the
 * byte layout of those rows.
 */
#include "island/quick3d/MeshGeometry.h"

#include <QVector3D>
#include <cstring>

namespace jz {
namespace {

// position 3, normal 3, uv 2, colour 4, joints 4 (integers), weights 4: 20 four-byte values
constexpr int kFloats = 20;

QVector3D q(Vec3 v) { return {v.x, v.y, v.z}; }

}  // namespace

MeshGeometry::MeshGeometry(const SceneMesh& mesh) {
    // One surface with joints or colours turns that attribute on for the whole mesh, because the
    // surfaces share one vertex layout.
    bool skinned = false, coloured = false;
    std::size_t vertices = 0, indices = 0;
    for (const SceneSurface& s : mesh.surfaces) {
        skinned = skinned || !s.joints.empty();
        coloured = coloured || !s.colors.empty();
        vertices += s.positions.size();
        indices += s.indices.size();
    }
    // Uninitialized memory is fine here because the loops below fill exactly the number of rows
    // and indices counted above.
    QByteArray vertex(static_cast<qsizetype>(vertices * kFloats * sizeof(float)), Qt::Uninitialized);
    QByteArray index(static_cast<qsizetype>(indices * sizeof(std::uint32_t)), Qt::Uninitialized);
    auto* v = reinterpret_cast<float*>(vertex.data());
    auto* ix = reinterpret_cast<std::uint32_t*>(index.data());
    std::uint32_t base = 0;
    std::size_t index_at = 0;
    for (const SceneSurface& s : mesh.surfaces) {
        for (std::size_t i = 0; i < s.positions.size(); ++i) {
            const Vec3 p = s.positions[i];
            // Attribute arrays may be shorter than the positions or empty; the missing entries get
            // defaults, here a normal pointing up the y axis.
            const Vec3 n = i < s.normals.size() ? s.normals[i] : Vec3{0, 1, 0};
            const auto uv = i < s.uvs.size() ? s.uvs[i] : std::array<float, 2>{0, 0};
            const Rgba c = i < s.colors.size() ? s.colors[i] : Rgba{};
            const auto j = i < s.joints.size() ? s.joints[i] : std::array<std::uint16_t, 4>{};
            const auto w = i < s.weights.size() ? s.weights[i] : std::array<float, 4>{};
            const float row[kFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, uv[0], uv[1], c.r, c.g, c.b, c.a,
                                        0, 0, 0, 0, w[0], w[1], w[2], w[3]};
            std::memcpy(v, row, sizeof row);
            // Joint indices are 32-bit integers in the same row.
            const std::int32_t joints[4] = {j[0], j[1], j[2], j[3]};
            // Written over the four zero placeholders as integers, because the attribute is
            // declared I32Type: a float 1.0 would be read there as a huge index. Float 12 is byte
            // 48, the joint offset declared below.
            std::memcpy(v + 12, joints, sizeof joints);
            v += kFloats;
        }
        const Box3 b = s.bounds();
        // Subset offsets count indices, not bytes: surfaces with 6 and 3 indices give the ranges
        // (0, 6) and (6, 3).
        addSubset(static_cast<int>(index_at), static_cast<int>(s.indices.size()), b.empty() ? QVector3D() : q(b.min),
                  b.empty() ? QVector3D() : q(b.max));
        // Indices are local to their surface, while the vertices share one array. If the first
        // surface has 4 vertices, index 0 of the second becomes 4.
        for (std::uint32_t i : s.indices) *ix++ = i + base;
        index_at += s.indices.size();
        base += static_cast<std::uint32_t>(s.positions.size());
    }
    // A row is 20 * 4 = 80 bytes. The offsets below are bytes into it, and they stay the same when
    // colours or joints are not declared, since the row always has room for them.
    setStride(kFloats * sizeof(float));
    setPrimitiveType(PrimitiveType::Triangles);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    addAttribute(Attribute::NormalSemantic, 12, Attribute::F32Type);
    addAttribute(Attribute::TexCoord0Semantic, 24, Attribute::F32Type);
    if (coloured) addAttribute(Attribute::ColorSemantic, 32, Attribute::F32Type);
    if (skinned) {
        addAttribute(Attribute::JointSemantic, 48, Attribute::I32Type);
        addAttribute(Attribute::WeightSemantic, 64, Attribute::F32Type);
    }
    addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
    setVertexData(vertex);
    setIndexData(index);
    const Box3 b = mesh.bounds();
    if (!b.empty()) setBounds(q(b.min), q(b.max));
}

}  // namespace jz
