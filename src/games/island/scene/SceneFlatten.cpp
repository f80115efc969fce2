/*
 * Copies a model and moves the geometry of its plain parts into one mesh on the copy's root. The
 * Baker first walks the tree with take, which feeds add and prunes emptied nodes, and add appends
 * vertices to one group per look and vertex layout. Only after the whole walk does surfaces turn
 * the groups into the final list, joining those that differ just in colour through a small palette
 * texture. It moves groups out, so it can run once per Baker.
 */
#include "SceneFlatten.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace jz {
namespace {

// Parts whose materials look the same share a surface, whichever object holds the material.
using Look = std::tuple<float, float, float, float, float, float, float, float, float, bool, bool, const void*>;
using Layout = std::tuple<Look, bool, bool, bool>;

// Textures compare by address, so two objects holding equal pixels count as different looks. No
// material gives the all-default tuple.
Look look(const SceneMaterial* m) {
    if (!m) return {};
    return {m->color.r, m->color.g,  m->color.b,     m->color.a,   m->emission.x,    m->emission.y,
            m->emission.z, m->metallic, m->roughness, m->unshaded, m->alpha_blend, m->texture.get()};
}

struct Baker {
    std::function<bool(const SceneNode&)> keep;
    std::map<Layout, SceneSurface> groups;
    // First-seen order of the groups. The map sorts by key, which includes a texture address, so
    // its own order could differ between runs.
    std::vector<Layout> order;

    // These nodes need to stay separate because something beyond their geometry refers to them:
    // joints, instance lists, tags or picking. `keep` may be empty, and calling an empty
    // std::function throws, hence the test before the call.
    bool keeps_own_node(const SceneNode& n) const {
        return n.skin() || !n.instances().empty() || !n.tags().empty() || n.collision_layer() != 0 || (keep && keep(n));
    }

    void add(const SceneSurface& s, const MaterialRef& material, const Mat4& to_root) {
        if (!s.joints.empty() || s.positions.empty()) return;
        // The layout flags keep the vertex arrays parallel: mixing parts with and without normals
        // in one group would pair normals with the wrong positions.
        const Layout key{look(material.get()), !s.normals.empty(), !s.uvs.empty(), !s.colors.empty()};
        auto [it, fresh] = groups.try_emplace(key);
        SceneSurface& out = it->second;
        if (fresh) {
            out.material = material;
            order.push_back(key);
        }
        // Indices count from the part's own first vertex, so they shift by what the group already
        // holds: after 4 vertices, 0, 1, 2 become 4, 5, 6.
        const auto base = std::uint32_t(out.positions.size());
        for (const Vec3& p : s.positions) out.positions.push_back(to_root.map_point(p));
        for (const Vec3& n : s.normals) out.normals.push_back(to_root.map_vector(n).normalized());
        out.uvs.insert(out.uvs.end(), s.uvs.begin(), s.uvs.end());
        out.colors.insert(out.colors.end(), s.colors.begin(), s.colors.end());
        for (std::uint32_t i : s.indices) out.indices.push_back(base + i);
    }

    // The baked surfaces in their order. Untextured surfaces without vertex colours whose looks
    // differ only in colour become one surface over a palette of those colours, a texel each.
    std::vector<SceneSurface> surfaces() {
        std::map<Layout, std::vector<Layout>> families;
        for (const Layout& key : order)
            if (paletted(key)) families[colourless(key)].push_back(key);
        std::vector<SceneSurface> out;
        // A family of two or more is written once, at the place of its first member, and its later
        // members are skipped. Red, textured, blue gives two surfaces: the red and blue palette,
        // then the textured one.
        for (const Layout& key : order) {
            const auto family = paletted(key) ? families.find(colourless(key)) : families.end();
            if (family == families.end() || family->second.size() < 2) {
                out.push_back(std::move(groups[key]));
            } else if (family->second.front() == key) {
                out.push_back(merge(family->second));
            }
        }
        return out;
    }

    // The all-default look is excluded because it can mean no material, and merge reads the
    // material's colour.
    static bool paletted(const Layout& key) {
        return std::get<0>(key) != Look{} && !std::get<11>(std::get<0>(key)) && !std::get<3>(key);
    }
    // Opacity stays in the key, so parts of different opacity never share a palette; merge relies
    // on this when it takes alpha from the first material.
    static Layout colourless(Layout key) {
        Look& look = std::get<0>(key);
        std::get<0>(look) = std::get<1>(look) = std::get<2>(look) = 0;
        std::get<2>(key) = false;  // an untextured surface reads no texture coordinates
        return key;
    }

    SceneSurface merge(const std::vector<Layout>& keys) {
        auto palette = std::make_shared<SceneTexture>();
        palette->name = "palette";
        palette->width = int(keys.size());
        palette->height = 1;
        SceneSurface out;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            SceneSurface& s = groups[keys[i]];
            const Rgba c = s.material->color;
            for (float channel : {c.r, c.g, c.b})
                palette->rgba.push_back(std::uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)));
            palette->rgba.push_back(255);
            // Aims at the middle of the texel, so filtering does not bleed in a neighbouring
            // colour. With two colours the coordinates are 0.25 and 0.75.
            const std::array<float, 2> texel{(float(i) + 0.5f) / float(keys.size()), 0.5f};
            const auto base = std::uint32_t(out.positions.size());
            out.positions.insert(out.positions.end(), s.positions.begin(), s.positions.end());
            out.normals.insert(out.normals.end(), s.normals.begin(), s.normals.end());
            out.uvs.insert(out.uvs.end(), s.positions.size(), texel);
            for (std::uint32_t k : s.indices) out.indices.push_back(base + k);
        }
        auto material = std::make_shared<SceneMaterial>(*groups[keys.front()].material);
        material->name = "palette";
        material->color = {1, 1, 1, material->color.a};
        material->texture = std::move(palette);
        out.material = std::move(material);
        return out;
    }

    // Takes the meshes of still, visible parts under `node`; true when `node` may be dropped.
    bool take(SceneNode& node, const Mat4& to_root, bool is_root) {
        if (!node.visible() || keeps_own_node(node)) return false;
        // The root's own transform is left out because the baked mesh hangs on the root and gets
        // that transform when drawn; baking it in would apply it twice.
        const Mat4 here = is_root ? Mat4::identity() : to_root * node.local_transform();
        if (const MeshRef mesh = node.mesh()) {
            bool all = true;
            for (size_t i = 0; i < mesh->surfaces.size(); ++i) {
                all = all && mesh->surfaces[i].joints.empty();
                add(mesh->surfaces[i], node.surface_material(i), here);
            }
            if (!all) return false;  // a skinned surface keeps its mesh (none here in practice)
            node.set_mesh(nullptr);
            // Overrides go by surface index, so ones left on the root would replace materials of
            // the baked mesh put there later.
            node.clear_material_overrides();
        }
        // Children are removed after the loop, since removing one erases from the list being
        // walked.
        std::vector<SceneNode*> empty;
        for (const auto& child : node.children())
            if (take(*child, here, false)) empty.push_back(child.get());
        for (SceneNode* child : empty) node.remove_child(child);
        return node.children().empty();
    }
};

}  // namespace

// The caller's model stays as it was. `keep` is asked about nodes of the copy, which have new ids
// and addresses, so it has to judge by name, tags or other copied values.
std::unique_ptr<SceneNode> SceneFlatten::flatten(const SceneNode& model,
                                                 const std::function<bool(const SceneNode&)>& keep) {
    auto out = model.clone();
    Baker baker{keep};
    if (baker.keeps_own_node(*out)) return out;
    baker.take(*out, Mat4::identity(), true);
    if (baker.order.empty()) return out;
    auto mesh = std::make_shared<SceneMesh>();
    mesh->name = out->name();
    mesh->surfaces = baker.surfaces();
    out->set_mesh(std::move(mesh));
    return out;
}

}  // namespace jz
