/*
 * Turns a SceneModel into the bytes of a binary glTF 2.0 file through tinygltf. One walk numbers
 * the nodes, a second writes them in the same order and pulls in the meshes, materials, textures
 * and skins they use, and the clips come last. Vertex, index, image, skin and animation data is
 * appended to buffer 0 and reached through buffer views. glTF parts refer to one another by index,
 * so the methods append an item and return its position.
 */
#include "GltfWriter.h"

#include <tiny_gltf.h>

#include <cstring>
#include <map>
#include <sstream>

namespace jz {
namespace {

// Vertex and index views carry these targets; images, bind matrices and animation data pass 0,
// which tinygltf leaves out of the JSON.
constexpr int kArrayBuffer = TINYGLTF_TARGET_ARRAY_BUFFER;
constexpr int kElementBuffer = TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER;

// Good for one run(), since the model under construction and the caches are never cleared. The
// caches are keyed by address, so the SceneModel must stay alive and unchanged meanwhile.
class Writer {
public:
    // view() writes to buffers[0] without checking, so that buffer has to exist from the start.
    explicit Writer(const SceneModel& model) : _model(model) { _g.buffers.emplace_back(); }

    std::vector<std::uint8_t> run() {
        _g.asset.version = "2.0";
        _g.asset.generator = "JorviZet";
        // Numbering must be finished before any node is written, because a skin may name joints
        // that come later in the tree.
        number_nodes(*_model.root);
        write_node(*_model.root);
        for (const SceneClip& clip : _model.clips) write_clip(clip);
        tinygltf::Scene scene;
        // The root is numbered first, so its index is 0.
        scene.nodes.push_back(0);
        _g.scenes.push_back(scene);
        _g.defaultScene = 0;
        // Only material() sets the flag, so this test has to follow write_node().
        if (_unlit) _g.extensionsUsed.push_back("KHR_materials_unlit");
        std::ostringstream out;
        // The last two arguments turn pretty printing off and binary output on.
        tinygltf::TinyGLTF().WriteGltfSceneToStream(&_g, out, false, true);
        const std::string bytes = out.str();
        return {bytes.begin(), bytes.end()};
    }

private:
    // Numbers in pre-order: a root with children A and C, where A has a child B, gives root 0, A
    // 1, B 2, C 3. write_node() must visit in the same order, or joints and animation targets
    // would point at the wrong nodes.
    void number_nodes(const SceneNode& node) {
        _index[node.id()] = static_cast<int>(_order.size());
        _order.push_back(&node);
        for (const auto& c : node.children()) number_nodes(*c);
    }

    int write_node(const SceneNode& node) {
        const int index = static_cast<int>(_g.nodes.size());
        // Reserves the slot before the children take theirs. The node is built in a local because
        // the recursion can reallocate the vector and leave a reference into it dangling.
        _g.nodes.emplace_back();
        tinygltf::Node n;
        n.name = node.name();
        const Vec3 p = node.position(), s = node.scale();
        const Quat r = node.rotation();
        // Parts equal to the glTF defaults are omitted; a reader fills them in.
        if (p != Vec3{}) n.translation = {p.x, p.y, p.z};
        if (r != Quat{}) n.rotation = {r.x, r.y, r.z, r.w};
        if (s != Vec3{1, 1, 1}) n.scale = {s.x, s.y, s.z};
        if (node.mesh()) n.mesh = mesh(*node.mesh());
        if (node.skin()) n.skin = skin(*node.skin());
        for (const auto& c : node.children()) n.children.push_back(write_node(*c));
        _g.nodes[index] = std::move(n);
        return index;
    }

    // Appends a block to buffer 0, starting at a multiple of 4 so that floats and 32-bit indices
    // are aligned. After 6 bytes of 16-bit indices, two zeros are added and the next view starts
    // at 8; the padding counts in neither view's length.
    int view(const void* data, std::size_t bytes, int target) {
        std::vector<unsigned char>& bin = _g.buffers[0].data;
        while (bin.size() % 4) bin.push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = bin.size();
        v.byteLength = bytes;
        v.target = target;
        const auto* p = static_cast<const unsigned char*>(data);
        bin.insert(bin.end(), p, p + bytes);
        _g.bufferViews.push_back(v);
        return static_cast<int>(_g.bufferViews.size() - 1);
    }

    // Each accessor gets a view of its own with tightly packed elements, so neither a stride nor
    // an accessor offset is needed.
    int accessor(const void* data, std::size_t count, std::size_t elem_bytes, int component, int type, int target) {
        tinygltf::Accessor a;
        a.bufferView = view(data, count * elem_bytes, target);
        a.componentType = component;
        a.type = type;
        a.count = count;
        _g.accessors.push_back(a);
        return static_cast<int>(_g.accessors.size() - 1);
    }

    // The width is the number of floats in one element: 12 floats at width 3 make 4 elements of 12
    // bytes.
    int floats(const std::vector<float>& values, int type, int width, int target) {
        return accessor(values.data(), values.size() / width, sizeof(float) * width, TINYGLTF_COMPONENT_TYPE_FLOAT,
                        type, target);
    }

    int positions(const std::vector<Vec3>& points) {
        std::vector<float> flat;
        Box3 box;
        for (const Vec3& p : points) {
            flat.insert(flat.end(), {p.x, p.y, p.z});
            box.add(p);
        }
        const int index = floats(flat, TINYGLTF_TYPE_VEC3, 3, kArrayBuffer);
        // glTF requires bounds on POSITION accessors; with no points there are none to give.
        if (!box.empty()) {
            _g.accessors[index].minValues = {box.min.x, box.min.y, box.min.z};
            _g.accessors[index].maxValues = {box.max.x, box.max.y, box.max.z};
        }
        return index;
    }

    // Nodes that share a SceneMesh object share one glTF mesh. Equal meshes at different addresses
    // are written separately.
    int mesh(const SceneMesh& mesh) {
        if (auto it = _meshes.find(&mesh); it != _meshes.end()) return it->second;
        tinygltf::Mesh m;
        m.name = mesh.name;
        for (const SceneSurface& s : mesh.surfaces) {
            tinygltf::Primitive p;
            p.mode = TINYGLTF_MODE_TRIANGLES;
            p.attributes["POSITION"] = positions(s.positions);
            // Empty arrays leave their attribute out. A filled one must be as long as the
            // positions, as glTF wants equal counts within a primitive.
            if (!s.normals.empty()) {
                std::vector<float> flat;
                for (const Vec3& n : s.normals) flat.insert(flat.end(), {n.x, n.y, n.z});
                p.attributes["NORMAL"] = floats(flat, TINYGLTF_TYPE_VEC3, 3, kArrayBuffer);
            }
            if (!s.uvs.empty()) {
                std::vector<float> flat;
                for (const auto& uv : s.uvs) flat.insert(flat.end(), {uv[0], uv[1]});
                p.attributes["TEXCOORD_0"] = floats(flat, TINYGLTF_TYPE_VEC2, 2, kArrayBuffer);
            }
            if (!s.colors.empty()) {
                std::vector<float> flat;
                for (const Rgba& c : s.colors) flat.insert(flat.end(), {c.r, c.g, c.b, c.a});
                p.attributes["COLOR_0"] = floats(flat, TINYGLTF_TYPE_VEC4, 4, kArrayBuffer);
            }
            // Joints and weights are copied as raw memory, so their elements must be exactly four
            // 16-bit integers and four floats.
            if (!s.joints.empty())
                p.attributes["JOINTS_0"] = accessor(s.joints.data(), s.joints.size(), sizeof(s.joints[0]),
                                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4,
                                                    kArrayBuffer);
            if (!s.weights.empty())
                p.attributes["WEIGHTS_0"] = accessor(s.weights.data(), s.weights.size(), sizeof(s.weights[0]),
                                                     TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, kArrayBuffer);
            // With 65535 vertices the highest index is 65534, which fits 16 bits and keeps clear
            // of 65535, a value glTF reserves. From 65536 vertices on, indices take 4 bytes each.
            if (s.positions.size() <= 65535) {
                std::vector<std::uint16_t> small(s.indices.begin(), s.indices.end());
                p.indices = accessor(small.data(), small.size(), 2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                     TINYGLTF_TYPE_SCALAR, kElementBuffer);
            } else {
                p.indices = accessor(s.indices.data(), s.indices.size(), 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                     TINYGLTF_TYPE_SCALAR, kElementBuffer);
            }
            if (s.material) p.material = material(*s.material);
            m.primitives.push_back(std::move(p));
        }
        _g.meshes.push_back(std::move(m));
        return _meshes[&mesh] = static_cast<int>(_g.meshes.size() - 1);
    }

    int material(const SceneMaterial& mat) {
        if (auto it = _materials.find(&mat); it != _materials.end()) return it->second;
        tinygltf::Material m;
        m.name = mat.name;
        m.pbrMetallicRoughness.baseColorFactor = {mat.color.r, mat.color.g, mat.color.b, mat.color.a};
        m.pbrMetallicRoughness.metallicFactor = mat.metallic;
        m.pbrMetallicRoughness.roughnessFactor = mat.roughness;
        m.emissiveFactor = {mat.emission.x, mat.emission.y, mat.emission.z};
        // Blending wins when both alpha flags are set.
        m.alphaMode = mat.alpha_blend ? "BLEND" : mat.alpha_scissor ? "MASK" : "OPAQUE";
        if (mat.unshaded) {
            // The extension has no settings, so an empty object is enough to switch it on.
            m.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object());
            _unlit = true;
        }
        if (mat.texture) m.pbrMetallicRoughness.baseColorTexture.index = texture(*mat.texture);
        _g.materials.push_back(std::move(m));
        return _materials[&mat] = static_cast<int>(_g.materials.size() - 1);
    }

    int texture(const SceneTexture& tex) {
        if (auto it = _textures.find(&tex); it != _textures.end()) return it->second;
        tinygltf::Image image;
        image.name = tex.name;
        image.mimeType = tex.mime_type;
        // The image bytes are embedded as they are, still encoded, which is why glTF needs the
        // MIME type beside them.
        image.bufferView = view(tex.bytes.data(), tex.bytes.size(), 0);
        _g.images.push_back(std::move(image));
        tinygltf::Texture t;
        t.source = static_cast<int>(_g.images.size() - 1);
        _g.textures.push_back(t);
        return _textures[&tex] = static_cast<int>(_g.textures.size() - 1);
    }

    int skin(const SceneSkin& skin) {
        tinygltf::Skin s;
        s.name = skin.name;
        std::vector<float> matrices;
        for (std::size_t i = 0; i < skin.joints.size(); ++i) {
            auto it = _index.find(skin.joints[i]);
            // Returning here leaves no trace in the output, as nothing has been added to it yet;
            // the node then keeps -1, tinygltf's value for no skin.
            if (it == _index.end()) return -1;  // a joint outside the written tree: no skin
            s.joints.push_back(it->second);
            // Identity stands in for absent matrices, so there is one matrix per joint as glTF
            // requires.
            const Mat4 m = i < skin.inverse_binds.size() ? skin.inverse_binds[i] : Mat4::identity();
            matrices.insert(matrices.end(), m.m.begin(), m.m.end());
        }
        s.inverseBindMatrices = floats(matrices, TINYGLTF_TYPE_MAT4, 16, 0);
        _g.skins.push_back(std::move(s));
        return static_cast<int>(_g.skins.size() - 1);
    }

    // Duplicate names resolve to the first node in pre-order, and the position in _order is also
    // the glTF node index.
    int node_named(const std::string& name) const {
        for (std::size_t i = 0; i < _order.size(); ++i)
            if (_order[i]->name() == name) return static_cast<int>(i);
        return -1;
    }

    void write_clip(const SceneClip& clip) {
        tinygltf::Animation a;
        a.name = clip.name;
        for (const ClipChannel& c : clip.channels) {
            const int target = node_named(c.target);
            // Skips a channel with no target node, no keys or a wrong value count: 5 keys of width
            // 4 need exactly 20 values.
            if (target < 0 || c.times.empty() || c.values.size() != c.times.size() * c.width()) continue;
            tinygltf::AnimationSampler sampler;
            sampler.input = floats(c.times, TINYGLTF_TYPE_SCALAR, 1, 0);
            // glTF requires bounds on key times. Taking the first and last relies on the times
            // being in ascending order.
            _g.accessors[sampler.input].minValues = {c.times.front()};
            _g.accessors[sampler.input].maxValues = {c.times.back()};
            sampler.output = floats(c.values, c.width() == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, c.width(), 0);
            sampler.interpolation = c.interpolation == ClipInterpolation::Step ? "STEP" : "LINEAR";
            a.samplers.push_back(sampler);
            tinygltf::AnimationChannel channel;
            // Sampler indices count within this animation, not across the file.
            channel.sampler = static_cast<int>(a.samplers.size() - 1);
            channel.target_node = target;
            channel.target_path = c.path == ClipPath::Rotation ? "rotation" : c.path == ClipPath::Scale ? "scale"
                                                                                                       : "translation";
            a.channels.push_back(channel);
        }
        _g.animations.push_back(std::move(a));
    }

    const SceneModel& _model;
    tinygltf::Model _g;
    // Maps a node id to its glTF index, for resolving skin joints.
    std::map<std::uint64_t, int> _index;
    std::vector<const SceneNode*> _order;
    std::map<const SceneMesh*, int> _meshes;
    std::map<const SceneMaterial*, int> _materials;
    std::map<const SceneTexture*, int> _textures;
    bool _unlit = false;
};

}  // namespace

std::vector<std::uint8_t> GltfWriter::write(const SceneModel& model) { return Writer(model).run(); }

}  // namespace jz
