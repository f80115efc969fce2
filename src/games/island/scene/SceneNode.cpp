/*
 * Implements a tree in which a parent owns its children and each child points back with a raw
 * pointer that add_child and take_child maintain. Changes to drawn fields renew the node's
 * revision, while adding or removing children renews only its child revision, so a mirror has to
 * check both at every level. Copying runs in two passes, because skins refer to other nodes by id.
 */
#include "SceneNode.h"

#include <algorithm>
#include <atomic>

namespace jz {
namespace {

// One counter serves ids and both revisions, so no two stamps are equal, even across nodes. It is
// incremented before use, so 0 is never handed out, and it is atomic, so threads cannot draw the
// same number.
std::uint64_t next_stamp() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

SceneNode::SceneNode(std::string name)
    : _id(next_stamp()), _revision(next_stamp()), _child_revision(next_stamp()), _name(std::move(name)) {}

SceneNode::~SceneNode() = default;

void SceneNode::touch() { _revision = next_stamp(); }

void SceneNode::set_name(std::string name) {
    if (name == _name) return;
    _name = std::move(name);
    touch();
}

// Writing the same value again leaves the revision alone, so game code can set it every frame at
// no cost to a mirror. Descendants are not stamped, though their global transforms change too.
void SceneNode::set_position(Vec3 p) {
    if (p == _position) return;
    _position = p;
    touch();
}

void SceneNode::set_rotation(Quat r) {
    if (r == _rotation) return;
    _rotation = r;
    touch();
}

void SceneNode::set_scale(Vec3 s) {
    if (s == _scale) return;
    _scale = s;
    touch();
}

// Walks the parent chain on each call; nothing is cached. A child at x = 3 under a parent at x =
// 10 with scale 2 ends up at 10 + 2 × 3 = 16.
Mat4 SceneNode::global_transform() const {
    Mat4 t = local_transform();
    for (const SceneNode* p = _parent; p; p = p->_parent) t = p->local_transform() * t;
    return t;
}

void SceneNode::set_visible(bool v) {
    if (v == _visible) return;
    _visible = v;
    touch();
}

// Compares pointers, not contents, so a mesh edited in place goes unnoticed. Overrides stay and
// apply to the new mesh by index.
void SceneNode::set_mesh(MeshRef mesh) {
    if (mesh == _mesh) return;
    _mesh = std::move(mesh);
    touch();
}

// The list grows with nulls up to `surface` and drops trailing nulls, so it is empty exactly when
// nothing is overridden. Setting surface 2 on an empty list gives three entries; clearing it
// removes all three. Readers must therefore check the index against its size.
void SceneNode::set_material_override(std::size_t surface, MaterialRef material) {
    if (surface >= _overrides.size()) {
        if (!material) return;
        _overrides.resize(surface + 1);
    }
    _overrides[surface] = std::move(material);
    while (!_overrides.empty() && !_overrides.back()) _overrides.pop_back();
    touch();
}

void SceneNode::clear_material_overrides() {
    if (_overrides.empty()) return;
    _overrides.clear();
    touch();
}

MaterialRef SceneNode::surface_material(std::size_t i) const {
    if (i < _overrides.size() && _overrides[i]) return _overrides[i];
    if (_mesh && i < _mesh->surfaces.size()) return _mesh->surfaces[i].material;
    return nullptr;
}

void SceneNode::set_skin(std::shared_ptr<const SceneSkin> skin) {
    _skin = std::move(skin);
    touch();
}

void SceneNode::set_instances(std::vector<SceneInstance> instances) {
    if (instances == _instances) return;
    _instances = std::move(instances);
    touch();
}

void SceneNode::add_tag(const std::string& tag) {
    if (_tags.insert(tag).second) touch();
}

void SceneNode::remove_tag(const std::string& tag) {
    if (_tags.erase(tag)) touch();
}

void SceneNode::set_point_light(std::optional<ScenePointLight> light) {
    if (light == _light) return;
    _light = light;
    touch();
}

// Returning a shared static for a missing key allows a reference without inserting an entry.
const std::string& SceneNode::meta(const std::string& key) const {
    static const std::string none;
    const auto found = _meta.find(key);
    return found == _meta.end() ? none : found->second;
}

// No stamp here: a mirror is not told about meta values.
void SceneNode::set_meta(const std::string& key, std::string value) { _meta[key] = std::move(value); }

void SceneNode::set_collision(std::uint32_t layer, std::optional<Box3> box) {
    _collision_layer = layer;
    _collision_box = box;
    touch();
}

// The rvalue reference is moved from only after the checks, which is what leaves a refused child
// with the caller. Walking up from this node catches a cycle, which would make the subtree own
// itself. The returned pointer survives later additions, as the list holds pointers rather than
// nodes.
SceneNode* SceneNode::add_child(std::unique_ptr<SceneNode>&& child) {
    if (!child) return nullptr;
    for (const SceneNode* p = this; p; p = p->_parent)
        if (p == child.get()) return nullptr;
    child->_parent = this;
    _children.push_back(std::move(child));
    _child_revision = next_stamp();
    return _children.back().get();
}

// The caller becomes the owner; remove_child ignores the result and so destroys the whole subtree,
// leaving pointers into it dangling.
std::unique_ptr<SceneNode> SceneNode::take_child(SceneNode* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == _children.end()) return nullptr;
    std::unique_ptr<SceneNode> out = std::move(*it);
    _children.erase(it);
    out->_parent = nullptr;
    _child_revision = next_stamp();
    return out;
}

void SceneNode::clear_children() {
    if (_children.empty()) return;
    _children.clear();
    _child_revision = next_stamp();
}

SceneNode* SceneNode::find(const std::string& name) {
    if (_name == name) return this;
    for (auto& c : _children)
        if (SceneNode* hit = c->find(name)) return hit;
    return nullptr;
}

SceneNode* SceneNode::find_id(std::uint64_t id) {
    if (_id == id) return this;
    for (auto& c : _children)
        if (SceneNode* hit = c->find_id(id)) return hit;
    return nullptr;
}

std::size_t SceneNode::count() const {
    std::size_t n = 1;
    for (const auto& c : _children) n += c->count();
    return n;
}

std::unique_ptr<SceneNode> SceneNode::clone() const {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ids;
    std::unique_ptr<SceneNode> copy = copy_without_skins(ids);
    // relink_skins looks ids up by binary search and needs them sorted by old id.
    std::sort(ids.begin(), ids.end());
    copy->relink_skins(ids);
    return copy;
}

// Meshes, materials and, for now, skins are shared with the source. The copied skins still name
// the old joints, and a joint may be copied later than the node using it, so relinking waits until
// all id pairs are known.
std::unique_ptr<SceneNode> SceneNode::copy_without_skins(std::vector<std::pair<std::uint64_t, std::uint64_t>>& ids) const {
    auto n = std::make_unique<SceneNode>(_name);
    ids.emplace_back(_id, n->_id);
    n->_position = _position;
    n->_rotation = _rotation;
    n->_scale = _scale;
    n->_visible = _visible;
    n->_mesh = _mesh;
    n->_overrides = _overrides;
    n->_skin = _skin;
    n->_instances = _instances;
    n->_tags = _tags;
    n->_meta = _meta;
    n->_light = _light;
    n->_collision_layer = _collision_layer;
    n->_collision_box = _collision_box;
    for (const auto& c : _children) n->add_child(c->copy_without_skins(ids));
    return n;
}

void SceneNode::relink_skins(const std::vector<std::pair<std::uint64_t, std::uint64_t>>& ids) {
    if (_skin) {
        // The skin is shared with the source tree, so the joints are changed in a copy.
        auto skin = std::make_shared<SceneSkin>(*_skin);
        for (std::uint64_t& j : skin->joints) {
            // Pairing with 0 makes the search land on the entry for `j` itself, if there is one.
            // With pairs (4, 21) and (7, 24), joint 7 becomes 24, while joint 5 lands on 7, does
            // not match and keeps its id.
            auto it = std::lower_bound(ids.begin(), ids.end(), std::make_pair(j, std::uint64_t{0}));
            if (it != ids.end() && it->first == j) j = it->second;
        }
        _skin = std::move(skin);
    }
    for (auto& c : _children) c->relink_skins(ids);
}

}  // namespace jz
