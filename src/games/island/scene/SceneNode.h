#pragma once
// One node of the 3D scene tree: placement, children, and optionally a mesh, a skin, instances
// and a collision box. Plain data the game logic reads and writes; the renderer mirrors it.
// Every change stamps the node with a new revision so a mirror can skip what did not change.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SceneMath.h"
#include "SceneMesh.h"

namespace jz {

// The joints of a skinned mesh, by node id within the same tree, with their inverse bind matrices.
struct SceneSkin {
    std::string name;
    std::vector<std::uint64_t> joints;
    std::vector<Mat4> inverse_binds;    // one per joint
};

// One copy of an instanced mesh, placed relative to its node.
struct SceneInstance {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    Rgba color;
    friend bool operator==(const SceneInstance&, const SceneInstance&) = default;
};

// A light shining from a node in every direction, fading with the square of the distance.
struct ScenePointLight {
    Rgba color;
    float energy = 1;
    float range = 10;   // where it has faded to about a tenth
    friend bool operator==(const ScenePointLight&, const ScenePointLight&) = default;
};

class SceneNode {
public:
    explicit SceneNode(std::string name = {});
    ~SceneNode();
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    // Unique for the run; never reused.
    std::uint64_t id() const { return _id; }
    // Changes whenever this node's own fields change (not its children's).
    std::uint64_t revision() const { return _revision; }
    // Changes whenever a child is added or removed.
    std::uint64_t child_revision() const { return _child_revision; }

    const std::string& name() const { return _name; }
    void set_name(std::string name);

    Vec3 position() const { return _position; }
    Quat rotation() const { return _rotation; }
    Vec3 scale() const { return _scale; }
    void set_position(Vec3 p);
    void set_rotation(Quat r);
    void set_scale(Vec3 s);
    Mat4 local_transform() const { return Mat4::trs(_position, _rotation, _scale); }
    // Parent chain × own transform, up to the tree's root.
    Mat4 global_transform() const;

    bool visible() const { return _visible; }
    void set_visible(bool v);

    const MeshRef& mesh() const { return _mesh; }
    void set_mesh(MeshRef mesh);
    // Per-surface replacements of the mesh's materials; null keeps the mesh's own.
    const std::vector<MaterialRef>& material_overrides() const { return _overrides; }
    void set_material_override(std::size_t surface, MaterialRef material);
    void clear_material_overrides();
    // What surface `i` is drawn with: its override, else the mesh's material.
    MaterialRef surface_material(std::size_t i) const;

    const std::shared_ptr<const SceneSkin>& skin() const { return _skin; }
    void set_skin(std::shared_ptr<const SceneSkin> skin);

    const std::vector<SceneInstance>& instances() const { return _instances; }
    // A mesh node with instances draws its mesh once per instance instead of once.
    void set_instances(std::vector<SceneInstance> instances);

    const std::set<std::string>& tags() const { return _tags; }
    bool has_tag(const std::string& tag) const { return _tags.count(tag) > 0; }
    void add_tag(const std::string& tag);
    void remove_tag(const std::string& tag);

    // A node without a mesh may carry a point light.
    const std::optional<ScenePointLight>& point_light() const { return _light; }
    void set_point_light(std::optional<ScenePointLight> light);

    // Values the game keeps on a node (a facility's route cell, a layer's state); not drawn.
    const std::string& meta(const std::string& key) const;
    void set_meta(const std::string& key, std::string value);

    // A pickable box in this node's space on the given layers (a bit mask; 0: not pickable).
    std::uint32_t collision_layer() const { return _collision_layer; }
    const std::optional<Box3>& collision_box() const { return _collision_box; }
    void set_collision(std::uint32_t layer, std::optional<Box3> box);

    SceneNode* parent() const { return _parent; }
    const std::vector<std::unique_ptr<SceneNode>>& children() const { return _children; }
    // Refused (null, and `child` stays with the caller) when `child` is this node or above it.
    SceneNode* add_child(std::unique_ptr<SceneNode>&& child);
    SceneNode* add_child(std::string name) { return add_child(std::make_unique<SceneNode>(std::move(name))); }
    // Detaches `child` and hands it over; null when it is not a child of this node.
    std::unique_ptr<SceneNode> take_child(SceneNode* child);
    void remove_child(SceneNode* child) { take_child(child); }
    void clear_children();

    // The first node named `name` in depth-first order, this node included; null when none.
    SceneNode* find(const std::string& name);
    // The node with this id in the subtree, or null.
    SceneNode* find_id(std::uint64_t id);
    // The number of nodes in the subtree, this one included.
    std::size_t count() const;
    // A deep copy with new ids; skins that point into the copied subtree point into the copy.
    std::unique_ptr<SceneNode> clone() const;

private:
    std::unique_ptr<SceneNode> copy_without_skins(std::vector<std::pair<std::uint64_t, std::uint64_t>>& ids) const;
    void relink_skins(const std::vector<std::pair<std::uint64_t, std::uint64_t>>& ids);
    void touch();

    std::uint64_t _id;
    std::uint64_t _revision;
    std::uint64_t _child_revision;
    std::string _name;
    Vec3 _position;
    Quat _rotation;
    Vec3 _scale{1, 1, 1};
    bool _visible = true;
    MeshRef _mesh;
    std::vector<MaterialRef> _overrides;
    std::shared_ptr<const SceneSkin> _skin;
    std::vector<SceneInstance> _instances;
    std::set<std::string> _tags;
    std::map<std::string, std::string> _meta;
    std::optional<ScenePointLight> _light;
    std::uint32_t _collision_layer = 0;
    std::optional<Box3> _collision_box;
    SceneNode* _parent = nullptr;
    std::vector<std::unique_ptr<SceneNode>> _children;
};

}  // namespace jz
