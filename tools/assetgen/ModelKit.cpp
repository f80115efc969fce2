/*
 * Builds models as trees of named nodes and turns them into glTF bytes that repeat from build to
 * build. ModelKit adds nodes and reuses materials by name while a model is put together;
 * encode_model then copies the finished tree through Rounder, which rounds the floats and keeps
 * sharing intact, and hands the copy to GltfWriter. The copy takes two passes, node() for the
 * whole tree and finish() for the skins, and the source model stays as it was.
 */
#include "ModelKit.h"

#include <cmath>

#include "island/scene/GltfWriter.h"

namespace assetgen {
namespace {

// For example 0.1 becomes 6554 / 65536, about 0.100006. Multiples of 2^-16 below 256 fit a float's
// 24-bit significand, so the cast back loses nothing.
float q(float v) { return static_cast<float>(std::round(double(v) * 65536.0) / 65536.0); }
Vec3 q(Vec3 v) { return {q(v.x), q(v.y), q(v.z)}; }
Rgba q(Rgba c) { return {q(c.r), q(c.g), q(c.b), q(c.a)}; }

// Rounds a copy of a tree, keeping shared meshes and materials shared.
class Rounder {
public:
    std::unique_ptr<SceneNode> node(const SceneNode& n) {
        auto out = std::make_unique<SceneNode>(n.name());
        out->set_position(q(n.position()));
        const Quat r = n.rotation();
        out->set_rotation({q(r.x), q(r.y), q(r.z), q(r.w)});
        out->set_scale(q(n.scale()));
        out->set_visible(n.visible());
        if (n.mesh()) out->set_mesh(mesh(n.mesh()));
        _ids[n.id()] = out->id();
        _skinned.emplace_back(&n, out.get());
        for (const auto& c : n.children()) out->add_child(node(*c));
        return out;
    }

    // Must run after node() has returned for the root, since a joint may name a node that is
    // copied later than the skinned one. Joints with no entry in _ids keep their old id.
    void finish() {
        for (auto [from, to] : _skinned) {
            if (!from->skin()) continue;
            auto skin = std::make_shared<jz::SceneSkin>(*from->skin());
            for (auto& j : skin->joints) j = _ids.count(j) ? _ids[j] : j;
            for (auto& m : skin->inverse_binds)
                for (float& v : m.m) v = q(v);
            to->set_skin(skin);
        }
    }

private:
    // Keyed by the source pointer, so nodes that shared a mesh share its one rounded copy.
    // Rounding in place would change the caller's model.
    MeshRef mesh(const MeshRef& m) {
        auto& slot = _meshes[m.get()];
        if (slot) return slot;
        auto out = std::make_shared<jz::SceneMesh>(*m);
        for (jz::SceneSurface& s : out->surfaces) {
            for (Vec3& p : s.positions) p = q(p);
            for (Vec3& n : s.normals) n = q(n);
            for (auto& uv : s.uvs) uv = {q(uv[0]), q(uv[1])};
            for (Rgba& c : s.colors) c = q(c);
            for (auto& w : s.weights)
                for (float& v : w) v = q(v);
            if (s.material) s.material = material(s.material);
        }
        return slot = out;
    }

    MaterialRef material(const MaterialRef& m) {
        auto& slot = _materials[m.get()];
        if (slot) return slot;
        auto out = std::make_shared<jz::SceneMaterial>(*m);
        out->color = q(out->color);
        out->emission = q(out->emission);
        out->metallic = q(out->metallic);
        out->roughness = q(out->roughness);
        return slot = out;
    }

    std::map<const jz::SceneMesh*, MeshRef> _meshes;
    std::map<const jz::SceneMaterial*, MaterialRef> _materials;
    std::map<std::uint64_t, std::uint64_t> _ids;
    std::vector<std::pair<const SceneNode*, SceneNode*>> _skinned;
};

}  // namespace

// A later call with a known name ignores its colour, roughness and metallic values and returns the
// first material, so a different look needs a different name.
MaterialRef ModelKit::material(const std::string& name, const char* hex, float roughness, float metallic) {
    auto& slot = _materials[name];
    if (!slot) {
        auto m = std::make_shared<jz::SceneMaterial>();
        m->name = name;
        m->color = Rgba::hex(hex);
        m->roughness = roughness;
        m->metallic = metallic;
        slot = m;
    }
    return slot;
}

SceneNode* ModelKit::part(const std::string& name, MeshRef mesh, Vec3 at, SceneNode* parent, Quat turn, Vec3 scale) {
    SceneNode* n = (parent ? parent : root())->add_child(name);
    n->set_mesh(std::move(mesh));
    n->set_position(at);
    n->set_rotation(turn);
    n->set_scale(scale);
    return n;
}

SceneNode* ModelKit::group(const std::string& name, Vec3 at, SceneNode* parent, Quat turn) {
    SceneNode* n = (parent ? parent : root())->add_child(name);
    n->set_position(at);
    n->set_rotation(turn);
    return n;
}

Quat turn_x(float degrees) { return Quat::from_euler_degrees(degrees, 0, 0); }
Quat turn_y(float degrees) { return Quat::from_euler_degrees(0, degrees, 0); }
Quat turn_z(float degrees) { return Quat::from_euler_degrees(0, 0, degrees); }

std::vector<std::uint8_t> encode_model(const jz::SceneModel& model) {
    Rounder r;
    jz::SceneModel rounded;
    rounded.root = r.node(*model.root);
    r.finish();
    // Taken by value so that rounding the key times and values leaves the model's own clip alone.
    for (jz::SceneClip clip : model.clips) {
        for (auto& c : clip.channels) {
            for (float& t : c.times) t = q(t);
            for (float& v : c.values) v = q(v);
        }
        rounded.clips.push_back(std::move(clip));
    }
    return jz::GltfWriter::write(rounded);
}

}  // namespace assetgen
