/*
 * Turns a binary glTF container held in memory into a SceneModel. tinygltf parses the container,
 * then Reader builds the nodes from the scene's roots, with meshes, materials and textures made on
 * first use and shared by index. Skins and clips come after the nodes, because they look up node
 * indices in `_ids`, which the node walk fills. Indices, sizes and numbers are checked where they
 * are used, and a refusal travels up as null or nullopt, so the caller gets a full model or an
 * empty one.
 */
#include "GltfReader.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>

namespace jz {
namespace {

// Bounds the recursion of node(). Roots have depth 0, so 129 levels pass and the next is refused.
constexpr int kMaxDepth = 128;

// Pictures stay encoded: the renderer decodes them, so the loader never does.
bool keep_encoded(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Reports success without decoding; texture() later takes the encoded bytes from the image's
    // buffer view.
    return true;
}
// The loader asks these four when a model names an outside file. They find, read and write
// nothing, so such a model can't pull in data from disk.
bool no_file(const std::string&, void*) { return false; }
std::string same_path(const std::string& path, void*) { return path; }
bool no_read(std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; }
bool no_write(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

bool finite(float v) { return std::isfinite(v); }

class Reader {
public:
    explicit Reader(const tinygltf::Model& g) : _g(g) {}

    std::optional<SceneModel> run() {
        std::vector<int> parents(_g.nodes.size(), -1);
        for (std::size_t i = 0; i < _g.nodes.size(); ++i)
            for (int c : _g.nodes[i].children) {
                // A second parent is refused: with 0 → [1, 2] and 1 → [2], node 2 is claimed
                // twice. Every node in a loop has a parent and can't pass as a root, so a walk
                // from a root never runs in circles.
                if (c < 0 || std::size_t(c) >= _g.nodes.size() || parents[c] != -1) return std::nullopt;
                parents[c] = static_cast<int>(i);
            }
        std::vector<int> roots;
        if (!_g.scenes.empty()) {
            // A file that names no default scene gets its first one.
            const int s = _g.defaultScene >= 0 ? _g.defaultScene : 0;
            if (std::size_t(s) >= _g.scenes.size()) return std::nullopt;
            roots = _g.scenes[s].nodes;
        } else {
            // Without any scene, every node that has no parent becomes a root.
            for (std::size_t i = 0; i < parents.size(); ++i)
                if (parents[i] == -1) roots.push_back(static_cast<int>(i));
        }
        _ids.assign(_g.nodes.size(), 0);
        SceneModel model;
        // A single root becomes the model's root itself; none or several go under the root that a
        // new SceneModel brings along.
        if (roots.size() == 1) {
            auto root = node(roots[0], 0, parents);
            if (!root) return std::nullopt;
            model.root = std::move(root);
        } else {
            for (int r : roots) {
                auto child = node(r, 0, parents);
                if (!child) return std::nullopt;
                model.root->add_child(std::move(child));
            }
        }
        if (!attach_skins()) return std::nullopt;
        for (const tinygltf::Animation& a : _g.animations) {
            auto clip = this->clip(a);
            if (!clip) return std::nullopt;
            model.clips.push_back(std::move(*clip));
        }
        return model;
    }

private:
    // The bytes of an accessor's elements, checked against its view and buffer.
    struct Elements {
        // Points into the parsed model's buffer, so it is good only as long as that model lives.
        const unsigned char* first = nullptr;
        std::size_t count = 0, stride = 0;
        int component = 0, components = 0;
        bool normalized = false;
    };

    static int component_bytes(int type) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_BYTE: case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
            case TINYGLTF_COMPONENT_TYPE_SHORT: case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
            // Zero marks an unknown type, which elements() refuses.
            default: return 0;
        }
    }

    static int type_components(int type) {
        switch (type) {
            case TINYGLTF_TYPE_SCALAR: return 1;
            case TINYGLTF_TYPE_VEC2: return 2;
            case TINYGLTF_TYPE_VEC3: return 3;
            case TINYGLTF_TYPE_VEC4: return 4;
            case TINYGLTF_TYPE_MAT4: return 16;
            // Types not listed give 0, which matches no component count asked for here, so
            // elements() refuses them.
            default: return 0;
        }
    }

    std::optional<std::pair<const unsigned char*, std::size_t>> view_bytes(int index) const {
        if (index < 0 || std::size_t(index) >= _g.bufferViews.size()) return std::nullopt;
        const tinygltf::BufferView& v = _g.bufferViews[index];
        if (v.buffer < 0 || std::size_t(v.buffer) >= _g.buffers.size()) return std::nullopt;
        const auto& data = _g.buffers[v.buffer].data;
        // Written as a subtraction because offset plus length could wrap around. In a buffer of
        // 100 bytes, offset 60 leaves 40, so a length of 50 is refused.
        if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset) return std::nullopt;
        return std::make_pair(data.data() + v.byteOffset, std::size_t(v.byteLength));
    }

    // Finds an accessor's bytes and proves that all its elements lie inside the view, so the
    // readers below can index without further tests. Missing attributes arrive as -1 and are
    // refused here as well.
    std::optional<Elements> elements(int index, int components) const {
        if (index < 0 || std::size_t(index) >= _g.accessors.size()) return std::nullopt;
        const tinygltf::Accessor& a = _g.accessors[index];
        // A sparse accessor replaces some values from a second place, which the readers here don't
        // look at.
        if (a.sparse.isSparse || type_components(a.type) != components) return std::nullopt;
        const int cb = component_bytes(a.componentType);
        const auto bytes = view_bytes(a.bufferView);
        if (!cb || !bytes) return std::nullopt;
        const std::size_t elem = std::size_t(cb) * components;
        // view_bytes() has already accepted this view index. A stride of 0 means that elements
        // follow each other directly.
        const int declared = _g.bufferViews[a.bufferView].byteStride;
        const std::size_t stride = declared > 0 ? std::size_t(declared) : elem;
        const auto [base, length] = *bytes;
        Elements e{base, a.count, stride, a.componentType, components, a.normalized};
        // An empty accessor passes before the range checks, as the loops over it read nothing.
        if (a.count == 0) return e;
        // Every element needs at least one byte, so a count above the view's length is refused
        // before any product that could overflow.
        if (stride < elem || a.count > length || a.byteOffset > length) return std::nullopt;
        // The last element needs its own bytes but not a full stride: three elements of 12 bytes
        // at stride 16 need 2 * 16 + 12 = 44 bytes, not 48. The offset was checked above, so the
        // subtraction can't wrap.
        if ((a.count - 1) * stride + elem > length - a.byteOffset) return std::nullopt;
        e.first = base + a.byteOffset;
        return e;
    }

    // Reads one number as a float. memcpy is used because nothing ensures that the bytes are
    // aligned for their type.
    static float component(const Elements& e, std::size_t i, int k) {
        const unsigned char* p = e.first + i * e.stride + std::size_t(k) * component_bytes(e.component);
        switch (e.component) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: { float f; std::memcpy(&f, p, 4); return f; }
            // A normalized byte maps 0 to 255 onto 0 to 1, so 51 reads as 0.2.
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return e.normalized ? p[0] / 255.0f : p[0];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v; std::memcpy(&v, p, 2); return e.normalized ? v / 65535.0f : v;
            }
            // Signed and 32-bit integers end here; floats() refuses the NaN like any other number
            // that is not finite.
            default: return NAN;
        }
    }

    // All elements as one flat list, `components` numbers each. One value that is not finite
    // refuses the accessor, so callers need no such test.
    std::optional<std::vector<float>> floats(int index, int components) const {
        const auto e = elements(index, components);
        // Plain integers are refused; they count as real numbers only when marked normalized.
        if (!e || (e->component != TINYGLTF_COMPONENT_TYPE_FLOAT && !e->normalized)) return std::nullopt;
        std::vector<float> out;
        out.reserve(e->count * components);
        for (std::size_t i = 0; i < e->count; ++i)
            for (int k = 0; k < components; ++k) {
                const float v = component(*e, i, k);
                if (!finite(v)) return std::nullopt;
                out.push_back(v);
            }
        return out;
    }

    std::optional<std::vector<std::uint32_t>> uints(int index, int components) const {
        const auto e = elements(index, components);
        // Normalized integers stand for fractions and can't serve as indices.
        if (!e || e->normalized) return std::nullopt;
        std::vector<std::uint32_t> out;
        out.reserve(e->count * components);
        for (std::size_t i = 0; i < e->count; ++i)
            for (int k = 0; k < components; ++k) {
                const unsigned char* p = e->first + i * e->stride + std::size_t(k) * component_bytes(e->component);
                if (e->component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) out.push_back(p[0]);
                else if (e->component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                    std::uint16_t v; std::memcpy(&v, p, 2); out.push_back(v);
                } else if (e->component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
                    std::uint32_t v; std::memcpy(&v, p, 4); out.push_back(v);
                } else return std::nullopt;
            }
        return out;
    }

    std::unique_ptr<SceneNode> node(int index, int depth, const std::vector<int>& parents) {
        // A non-zero id means that the node was already built, so a root listed twice is refused.
        if (index < 0 || std::size_t(index) >= _g.nodes.size() || depth > kMaxDepth || _ids[index]) return nullptr;
        // A scene may only start at nodes that have no parent; otherwise the node could turn up
        // twice in the tree.
        if (depth == 0 && parents[index] != -1) return nullptr;
        const tinygltf::Node& n = _g.nodes[index];
        auto out = std::make_unique<SceneNode>(n.name);
        _ids[index] = out->id();
        if (!n.matrix.empty()) return nullptr;  // placements are written as translation, rotation, scale
        // A missing or odd-sized array leaves the new node's own default.
        if (n.translation.size() == 3) out->set_position({float(n.translation[0]), float(n.translation[1]), float(n.translation[2])});
        if (n.scale.size() == 3) out->set_scale({float(n.scale[0]), float(n.scale[1]), float(n.scale[2])});
        if (n.rotation.size() == 4) {
            // Kept as written when already of unit length, so a model reads back bit for bit.
            const Quat q{float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]), float(n.rotation[3])};
            const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
            // A length of 1.00005 is kept as it is; 1.01 is normalized.
            out->set_rotation(std::abs(len - 1) < 1e-4f ? q : q.normalized());
        }
        const Vec3 p = out->position(), s = out->scale();
        const Quat r = out->rotation();
        // Checked after the change to float, since a finite double such as 1e300 is too large for
        // one and turns infinite.
        for (float v : {p.x, p.y, p.z, s.x, s.y, s.z, r.x, r.y, r.z, r.w})
            if (!finite(v)) return nullptr;
        if (n.mesh >= 0) {
            auto m = mesh(n.mesh);
            if (!m) return nullptr;
            out->set_mesh(m);
        }
        if (n.skin >= 0) {
            if (std::size_t(n.skin) >= _g.skins.size()) return nullptr;
            // Only noted for attach_skins(), as the joints may not be built yet. The pointer stays
            // good when the node moves into its parent, because only the owning pointer moves.
            _skinned.emplace_back(out.get(), n.skin);
        }
        for (int c : n.children) {
            auto child = node(c, depth + 1, parents);
            if (!child) return nullptr;
            out->add_child(std::move(child));
        }
        return out;
    }

    // Callers pass only indices of 0 or more. Nodes naming the same mesh get the same object.
    MeshRef mesh(int index) {
        if (std::size_t(index) >= _g.meshes.size()) return nullptr;
        if (auto it = _meshes.find(index); it != _meshes.end()) return it->second;
        const tinygltf::Mesh& m = _g.meshes[index];
        auto out = std::make_shared<SceneMesh>();
        out->name = m.name;
        for (const tinygltf::Primitive& p : m.primitives) {
            auto s = surface(p);
            if (!s) return nullptr;
            out->surfaces.push_back(std::move(*s));
        }
        return _meshes[index] = out;
    }

    // Builds one triangle list. Each attribute present must have as many elements as there are
    // positions, so that one index serves them all.
    std::optional<SceneSurface> surface(const tinygltf::Primitive& p) {
        // -1 is a mode left unset, which glTF takes as triangles.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return std::nullopt;
        SceneSurface s;
        const auto attr = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        // A primitive without positions fails here, since attr() gives -1 and floats() refuses it.
        const auto pos = floats(attr("POSITION"), 3);
        if (!pos) return std::nullopt;
        const std::size_t n = pos->size() / 3;
        for (std::size_t i = 0; i < n; ++i) s.positions.push_back({(*pos)[i * 3], (*pos)[i * 3 + 1], (*pos)[i * 3 + 2]});
        if (attr("NORMAL") >= 0) {
            const auto v = floats(attr("NORMAL"), 3);
            if (!v || v->size() != n * 3) return std::nullopt;
            for (std::size_t i = 0; i < n; ++i) s.normals.push_back({(*v)[i * 3], (*v)[i * 3 + 1], (*v)[i * 3 + 2]});
        }
        if (attr("TEXCOORD_0") >= 0) {
            const auto v = floats(attr("TEXCOORD_0"), 2);
            if (!v || v->size() != n * 2) return std::nullopt;
            for (std::size_t i = 0; i < n; ++i) s.uvs.push_back({(*v)[i * 2], (*v)[i * 2 + 1]});
        }
        if (attr("COLOR_0") >= 0) {
            // Only four-part colours are taken; a three-part accessor refuses the model.
            const auto v = floats(attr("COLOR_0"), 4);
            if (!v || v->size() != n * 4) return std::nullopt;
            for (std::size_t i = 0; i < n; ++i) s.colors.push_back({(*v)[i * 4], (*v)[i * 4 + 1], (*v)[i * 4 + 2], (*v)[i * 4 + 3]});
        }
        // Either attribute alone is refused, because the missing one comes back empty from its
        // reader.
        if (attr("JOINTS_0") >= 0 || attr("WEIGHTS_0") >= 0) {
            const auto j = uints(attr("JOINTS_0"), 4);
            const auto w = floats(attr("WEIGHTS_0"), 4);
            if (!j || !w || j->size() != n * 4 || w->size() != n * 4) return std::nullopt;
            for (std::size_t i = 0; i < n; ++i) {
                std::array<std::uint16_t, 4> joint{};
                for (int k = 0; k < 4; ++k) {
                    // Tested before the cast, which would turn 65536 into joint 0.
                    if ((*j)[i * 4 + k] > 0xffff) return std::nullopt;
                    joint[k] = static_cast<std::uint16_t>((*j)[i * 4 + k]);
                }
                s.joints.push_back(joint);
                s.weights.push_back({(*w)[i * 4], (*w)[i * 4 + 1], (*w)[i * 4 + 2], (*w)[i * 4 + 3]});
            }
        }
        if (p.indices >= 0) {
            auto idx = uints(p.indices, 1);
            if (!idx) return std::nullopt;
            s.indices = std::move(*idx);
        } else {
            // Without indices the vertices are used in order, three to a triangle.
            for (std::size_t i = 0; i < n; ++i) s.indices.push_back(static_cast<std::uint32_t>(i));
        }
        // Seven indices would leave a triangle incomplete, so the surface is refused.
        if (s.indices.size() % 3) return std::nullopt;
        // After this test an index can be used on the positions, and on each attribute present,
        // without a bounds check.
        for (std::uint32_t i : s.indices)
            if (i >= n) return std::nullopt;
        if (p.material >= 0) {
            s.material = material(p.material);
            if (!s.material) return std::nullopt;
        }
        return s;
    }

    // Surfaces naming the same material get the same object, so code that compares materials by
    // address sees them as one.
    MaterialRef material(int index) {
        if (std::size_t(index) >= _g.materials.size()) return nullptr;
        if (auto it = _materials.find(index); it != _materials.end()) return it->second;
        const tinygltf::Material& m = _g.materials[index];
        auto out = std::make_shared<SceneMaterial>();
        out->name = m.name;
        const auto& c = m.pbrMetallicRoughness.baseColorFactor;
        // Without a full set of four the material's default colour stays.
        if (c.size() == 4) out->color = {float(c[0]), float(c[1]), float(c[2]), float(c[3])};
        if (m.emissiveFactor.size() == 3)
            out->emission = {float(m.emissiveFactor[0]), float(m.emissiveFactor[1]), float(m.emissiveFactor[2])};
        out->metallic = float(m.pbrMetallicRoughness.metallicFactor);
        out->roughness = float(m.pbrMetallicRoughness.roughnessFactor);
        for (float v : {out->color.r, out->color.g, out->color.b, out->color.a, out->emission.x, out->emission.y,
                        out->emission.z, out->metallic, out->roughness})
            if (!finite(v)) return nullptr;
        // Any other mode, such as "OPAQUE", leaves both flags false.
        out->alpha_blend = m.alphaMode == "BLEND";
        out->alpha_scissor = m.alphaMode == "MASK";
        out->unshaded = m.extensions.count("KHR_materials_unlit") > 0;
        const int t = m.pbrMetallicRoughness.baseColorTexture.index;
        if (t >= 0) {
            out->texture = texture(t);
            // A texture that is named but can't be taken refuses the material, and with it the
            // model.
            if (!out->texture) return nullptr;
        }
        return _materials[index] = out;
    }

    std::shared_ptr<const SceneTexture> texture(int index) {
        if (std::size_t(index) >= _g.textures.size()) return nullptr;
        const int source = _g.textures[index].source;
        if (source < 0 || std::size_t(source) >= _g.images.size()) return nullptr;
        // Looked up by image and not by texture index, so two textures over one image share an
        // object.
        if (auto it = _textures.find(source); it != _textures.end()) return it->second;
        const tinygltf::Image& image = _g.images[source];
        // Only pictures stored in a buffer view are taken; an image without one has a negative
        // index and is refused.
        const auto bytes = view_bytes(image.bufferView);
        if (!bytes) return nullptr;
        auto out = std::make_shared<SceneTexture>();
        out->name = image.name;
        out->mime_type = image.mimeType;
        // Copied, because the parsed model is gone once read() returns.
        out->bytes.assign(bytes->first, bytes->first + bytes->second);
        return _textures[source] = out;
    }

    // Runs after all nodes are built, so a joint whose id is still 0 lies outside the loaded
    // scene; that refuses the model.
    bool attach_skins() {
        for (auto [node, index] : _skinned) {
            const tinygltf::Skin& s = _g.skins[index];
            auto skin = std::make_shared<SceneSkin>();
            skin->name = s.name;
            for (int j : s.joints) {
                if (j < 0 || std::size_t(j) >= _ids.size() || !_ids[j]) return false;
                skin->joints.push_back(_ids[j]);
            }
            if (s.inverseBindMatrices >= 0) {
                const auto m = floats(s.inverseBindMatrices, 16);
                if (!m || m->size() != s.joints.size() * 16) return false;
                for (std::size_t i = 0; i < s.joints.size(); ++i) {
                    Mat4 mat;
                    // Sixteen floats for each joint, in file order: joint 2 takes floats 32 to 47.
                    std::copy(m->begin() + i * 16, m->begin() + (i + 1) * 16, mat.m.begin());
                    skin->inverse_binds.push_back(mat);
                }
            } else {
                skin->inverse_binds.assign(s.joints.size(), Mat4::identity());
            }
            // With 20 joints the highest number allowed is 19. The check is made here and not in
            // surface(), because a mesh is built without knowing its skin and may hang on nodes
            // with different ones.
            if (node->mesh())
                for (const SceneSurface& surface : node->mesh()->surfaces)
                    for (const auto& joint : surface.joints)
                        for (std::uint16_t k : joint)
                            if (k >= skin->joints.size()) return false;
            node->set_skin(std::move(skin));
        }
        return true;
    }

    // Broken channels refuse the model, while channels of a kind not used here are just left out,
    // so a clip may end up with fewer channels or none.
    std::optional<SceneClip> clip(const tinygltf::Animation& a) const {
        SceneClip clip;
        clip.name = a.name;
        for (const tinygltf::AnimationChannel& c : a.channels) {
            if (c.sampler < 0 || std::size_t(c.sampler) >= a.samplers.size()) return std::nullopt;
            if (c.target_node < 0 || std::size_t(c.target_node) >= _ids.size()) return std::nullopt;
            if (!_ids[c.target_node]) continue;  // a node outside the loaded scene
            ClipChannel out;
            if (c.target_path == "translation") out.path = ClipPath::Translation;
            else if (c.target_path == "rotation") out.path = ClipPath::Rotation;
            else if (c.target_path == "scale") out.path = ClipPath::Scale;
            else continue;  // morph weights are not used here
            const tinygltf::AnimationSampler& s = a.samplers[c.sampler];
            if (s.interpolation == "STEP") out.interpolation = ClipInterpolation::Step;
            else if (s.interpolation == "LINEAR" || s.interpolation.empty()) out.interpolation = ClipInterpolation::Linear;
            else continue;  // cubic splines are not used here
            auto times = floats(s.input, 1);
            // The path has to be chosen before this, as the width is the number of floats in each
            // key.
            auto values = floats(s.output, out.width());
            // Five translation keys need exactly 15 values, and a channel without keys is refused.
            if (!times || !values || times->empty() || values->size() != times->size() * out.width()) return std::nullopt;
            // Equal neighbouring times pass; a step back is refused, so playback can rely on times
            // that never fall.
            for (std::size_t i = 1; i < times->size(); ++i)
                if ((*times)[i] < (*times)[i - 1]) return std::nullopt;
            // The id served only to test that the node was loaded; the channel stores the node's
            // name.
            out.target = _g.nodes[c.target_node].name;
            out.times = std::move(*times);
            out.values = std::move(*values);
            clip.channels.push_back(std::move(out));
        }
        return clip;
    }

    // A reference, so the parsed model has to outlive the Reader.
    const tinygltf::Model& _g;
    std::vector<std::uint64_t> _ids;    // glTF node index → our node id (0: not loaded)
    // Nodes that wait for their skin, each with its checked skin index.
    std::vector<std::pair<SceneNode*, int>> _skinned;
    std::map<int, MeshRef> _meshes;
    std::map<int, MaterialRef> _materials;
    // Keyed by image index, unlike the two maps above, which use the mesh's or material's own.
    std::map<int, std::shared_ptr<const SceneTexture>> _textures;
};

}  // namespace

SceneModel GltfReader::read(const std::uint8_t* data, std::size_t size) {
    // The lower bound covers the header bytes read below; the upper one is there because the
    // loader takes its length as an unsigned int.
    if (!data || size < 20 || size > std::numeric_limits<unsigned int>::max()) return {};
    // The container header: magic, version 2 and a length that matches what arrived.
    std::uint32_t version = 0, length = 0;
    std::memcpy(&version, data + 4, 4);
    std::memcpy(&length, data + 8, 4);
    // Data cut short and data with extra bytes at the end both fail the length test.
    if (std::memcmp(data, "glTF", 4) != 0 || version != 2 || length != size) return {};
    tinygltf::TinyGLTF loader;
    // The callbacks have to be in place before the load, which is when the loader calls them.
    loader.SetImageLoader(&keep_encoded, nullptr);
    loader.SetFsCallbacks({&no_file, &same_path, &no_read, &no_write, nullptr});
    tinygltf::Model g;
    std::string err, warn;
    // The loader's messages are not passed on; a caller learns of a failure only by the empty
    // model.
    if (!loader.LoadBinaryFromMemory(&g, &err, &warn, data, static_cast<unsigned int>(size), "")) return {};
    auto model = Reader(g).run();
    return model ? std::move(*model) : SceneModel{};
}

}  // namespace jz
