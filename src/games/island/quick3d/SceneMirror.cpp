/*
 * Brings a tree of Quick 3D objects in step with a SceneNode tree, writing only what changed since
 * the last pass. A sync walks the nodes, makes or moves their objects and copies properties where
 * a revision differs; then it binds skins, and finally drops the entries the walk did not reach.
 * Geometries, materials and textures sit in one table keyed by address and counted by users, so
 * each key taken has to be released exactly once. Nodes are matched to their objects by node id.
 */
#include "SceneMirror.h"

#include <QColor>
#include <QImage>
#include <QMatrix4x4>
#include <QQmlListReference>
#include <QQuaternion>
#include <QQuick3DGeometry>
#include <QQuick3DObject>
#include <QQuick3DTextureData>
#include <QVector3D>

#include "MeshGeometry.h"
#include "NodeInstancing.h"
#include "Quick3DFactory.h"

namespace jz {

// The Quick 3D side of one scene node. The skin and instancing objects belong to this entry alone
// and are deleted with it; what `held` lists is shared and only released.
struct SceneMirror::Entry {
    QQuick3DObject* object = nullptr;   // a Node, a Model for a node with a mesh, or a PointLight
    bool model = false;
    bool light = false;
    QQuick3DObject* parent = nullptr;
    std::uint64_t revision = 0;
    std::uint64_t child_revision = 0;
    // Number of the last sync that reached the node; sweep() drops entries with any other number.
    std::uint64_t pass = 0;
    std::vector<const void*> held;      // the mesh, then each surface's material
    QQuick3DObject* skin = nullptr;
    NodeInstancing* instancing = nullptr;
    std::vector<SceneInstance> instances;
};

struct SceneMirror::Resource {
    QQuick3DObject* object = nullptr;
    // Uses by model surfaces, by meshes or, for a texture, by materials; at zero release() deletes
    // the objects.
    int users = 0;
    std::shared_ptr<const void> keep;   // keeps the key's address from being reused
    std::vector<const void*> held;      // a material's texture
    QObject* data = nullptr;            // a texture's pixels, deleted after the texture
};

namespace {

QColor color(Rgba c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a); }

QMatrix4x4 matrix(const Mat4& m) {
    QMatrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out(r, c) = m.at(r, c);
    return out;
}

// Only the address matters: it is the table key shared by all surfaces without a material.
const int kDefaultMaterial = 0;

// A sheet, ring or frame lying flat would only darken what it lies on with its own outline, and
// each caster costs a draw in the shadow pass.
bool casts_shadow(const SceneMesh& mesh) {
    const Box3 b = mesh.bounds();
    if (b.empty()) return false;
    const Vec3 size = b.max - b.min;
    // A mesh 4 units across has to be more than 0.2 high to cast a shadow.
    return size.y > 0.05f * std::max(size.x, size.z);
}

}  // namespace

SceneMirror::SceneMirror(Quick3DFactory& factory, QQuick3DObject* parent)
    : _factory(factory), _parent(parent), _live(std::make_shared<int>(0)) {
    _resources = _factory.make("Node", _parent);
}

SceneMirror::~SceneMirror() {
    // The entries go first, because their skins and shared resources hang under _resources, which
    // is deleted last.
    clear();
    delete _resources;
}

QQuick3DObject* SceneMirror::make(const char* type, QQuick3DObject* parent) {
    QQuick3DObject* o = _factory.make(type, parent);
    if (o) count(o);
    return o;
}

void SceneMirror::count(QObject* made) {
    ++*_live;
    // The lambda holds the counter itself and not the mirror, so an object destroyed after the
    // mirror still counts down valid memory.
    QObject::connect(made, &QObject::destroyed, [live = _live] { --*live; });
}

QQuick3DObject* SceneMirror::object_of(std::uint64_t node_id) const {
    // Null for an id that has no entry; apply_skin() relies on this to spot joints outside the
    // tree.
    auto it = _entries.find(node_id);
    return it == _entries.end() ? nullptr : it->second->object;
}

void SceneMirror::sync(const SceneNode& root) {
    ++_pass;
    bool structure_changed = false;
    visit(root, _parent, structure_changed);
    // Skins wait until the walk is over, since a joint may come later in the tree than the model
    // that uses it. They are bound before the sweep, while the queued entry pointers are still
    // good.
    for (auto [node, entry] : _pending_skins) apply_skin(*node, *entry);
    _pending_skins.clear();
    if (structure_changed) sweep();
}

void SceneMirror::visit(const SceneNode& node, QQuick3DObject* parent, bool& structure_changed) {
    auto& slot = _entries[node.id()];
    if (!slot) slot = std::make_unique<Entry>();
    // Refers to the heap object and not to the map's slot, so it holds while the visits to the
    // children add entries.
    Entry& e = *slot;
    // A node with both a mesh and a point light is shown as a model.
    const bool light = !node.mesh() && node.point_light();
    // An object's type is fixed when it is made, so a node that gains or loses its mesh or light
    // needs a new one.
    if (e.object && (e.model != bool(node.mesh()) || e.light != light)) {
        drop(e);
        structure_changed = true;
    }
    if (!e.object) {
        e.model = bool(node.mesh());
        e.light = light;
        e.object = make(e.model ? "Model" : light ? "PointLight" : "Node", parent);
        e.parent = parent;
        // Zero differs from the revision of a node that has been numbered, so the new object gets
        // all its properties below.
        e.revision = 0;
        structure_changed = true;
    }
    if (e.parent != parent) {
        e.object->setParentItem(parent);
        e.parent = parent;
        structure_changed = true;
    }
    e.pass = _pass;
    if (e.revision != node.revision()) {
        apply(node, e);
        e.revision = node.revision();
    }
    // Children added or taken away show up here; a removed child is never visited, so its parent
    // has to call for the sweep.
    if (e.child_revision != node.child_revision()) {
        e.child_revision = node.child_revision();
        structure_changed = true;
    }
    // Children are visited even when nothing changed here: each compares its own revisions and
    // needs this pass's number to survive a sweep.
    for (const auto& child : node.children()) visit(*child, e.object, structure_changed);
}

void SceneMirror::apply(const SceneNode& node, Entry& e) {
    QQuick3DObject* o = e.object;
    const Vec3 p = node.position(), s = node.scale();
    const Quat r = node.rotation();
    o->setProperty("position", QVector3D(p.x, p.y, p.z));
    o->setProperty("rotation", QQuaternion(r.w, r.x, r.y, r.z));
    o->setProperty("scale", QVector3D(s.x, s.y, s.z));
    o->setProperty("visible", node.visible());
    if (e.light) {
        const ScenePointLight& l = *node.point_light();
        o->setProperty("color", color(l.color));
        o->setProperty("brightness", l.energy);
        o->setProperty("constantFade", 1.0);
        o->setProperty("linearFade", 0.0);
        // 1 / (1 + q d²) is a tenth at the range; Quick 3D scales its quadratic fade by 1e-4.
        const double range = std::max(0.01, double(l.range));
        // For a range of 3 this gives 10000, which Quick 3D scales to q = 1; at distance 3 the
        // light is then 1 / (1 + 9), a tenth. The lower bound on the range prevents a division by
        // zero.
        o->setProperty("quadraticFade", 9.0 / (range * range) * 1e4);
        return;
    }
    if (!e.model) return;
    // Compared by address: changed contents reach Quick 3D only through a new mesh or material
    // object.
    std::vector<const void*> keys{node.mesh().get()};
    for (std::size_t i = 0; i < node.mesh()->surfaces.size(); ++i) {
        const MaterialRef m = node.surface_material(i);
        keys.push_back(m ? static_cast<const void*>(m.get()) : &kDefaultMaterial);
    }
    if (keys != e.held) {
        // New resources are taken before the old ones are let go, so a shared one is kept.
        o->setProperty("geometry", QVariant::fromValue(qobject_cast<QQuick3DGeometry*>(geometry(node.mesh()))));
        o->setProperty("castsShadows", casts_shadow(*node.mesh()));
        QQmlListReference list(o, "materials");
        list.clear();
        for (std::size_t i = 0; i < node.mesh()->surfaces.size(); ++i) list.append(material(node.surface_material(i)));
        // When only a material changed, the geometry's users went from 1 to 2 above and return to
        // 1 here. Released first, it would have been deleted and rebuilt.
        for (const void* key : e.held) release(key);
        e.held = std::move(keys);
    }
    if (node.instances() != e.instances) {
        e.instances = node.instances();
        if (e.instances.empty()) {
            // The model lets go of the instancing object before it is deleted.
            o->setProperty("instancing", QVariant::fromValue(static_cast<QQuick3DInstancing*>(nullptr)));
            delete e.instancing;
            e.instancing = nullptr;
        } else {
            if (!e.instancing) {
                e.instancing = new NodeInstancing;
                count(e.instancing);
                e.instancing->setParentItem(_resources);
                o->setProperty("instancing", QVariant::fromValue(static_cast<QQuick3DInstancing*>(e.instancing)));
            }
            // Later changes go into the same object, so the model's property is set only when that
            // object is made.
            e.instancing->set_instances(e.instances);
        }
    }
    if (node.skin()) {
        _pending_skins.emplace_back(&node, &e);
    } else if (e.skin) {
        o->setProperty("skin", QVariant::fromValue<QObject*>(nullptr));
        delete e.skin;
        e.skin = nullptr;
    }
}

void SceneMirror::apply_skin(const SceneNode& node, Entry& e) {
    if (!e.skin) e.skin = make("Skin", _resources);
    QQmlListReference joints(e.skin, "joints");
    joints.clear();
    QList<QMatrix4x4> binds;
    const SceneSkin& skin = *node.skin();
    for (std::size_t i = 0; i < skin.joints.size(); ++i) {
        QQuick3DObject* joint = object_of(skin.joints[i]);
        joints.append(joint ? joint : _resources);  // a joint outside the tree stays put
        // Joints and matrices must stay paired by position; with three joints and two matrices,
        // the third joint gets the identity.
        binds.append(i < skin.inverse_binds.size() ? matrix(skin.inverse_binds[i]) : QMatrix4x4());
    }
    e.skin->setProperty("inverseBindPoses", QVariant::fromValue(binds));
    e.object->setProperty("skin", QVariant::fromValue(e.skin));
}

// Returns the shared geometry with one more user; the caller owes one release() of the mesh's
// address.
QQuick3DObject* SceneMirror::geometry(const MeshRef& mesh) {
    auto& r = _shared[mesh.get()];
    if (!r) {
        r = std::make_unique<Resource>();
        auto* g = new MeshGeometry(*mesh);
        count(g);
        g->setParentItem(_resources);
        r->object = g;
        r->keep = mesh;
    }
    ++r->users;
    return r->object;
}

QQuick3DObject* SceneMirror::material(const MaterialRef& material) {
    // Surfaces without a material share one entry, filled from a default SceneMaterial.
    const void* key = material ? static_cast<const void*>(material.get()) : &kDefaultMaterial;
    auto& r = _shared[key];
    if (!r) {
        r = std::make_unique<Resource>();
        r->object = make("PrincipledMaterial", _resources);
        r->keep = material;
        const SceneMaterial m = material ? *material : SceneMaterial{};
        QQuick3DObject* o = r->object;
        o->setProperty("baseColor", color(m.color));
        o->setProperty("emissiveFactor", QVector3D(m.emission.x, m.emission.y, m.emission.z));
        o->setProperty("metalness", m.metallic);
        o->setProperty("roughness", m.roughness);
        Quick3DFactory::set_enum(o, "lighting", m.unshaded ? "NoLighting" : "FragmentLighting");
        Quick3DFactory::set_enum(o, "alphaMode", m.alpha_blend ? "Blend" : m.alpha_scissor ? "Mask" : "Opaque");
        if (m.texture) {
            o->setProperty("baseColorMap", QVariant::fromValue(texture(m.texture)));
            // The material, not the model, is the texture's user: two materials with one picture
            // count as two, however many models show them. release() gives the use back when the
            // material goes.
            r->held.push_back(m.texture.get());
        }
    }
    ++r->users;
    return r->object;
}

QQuick3DObject* SceneMirror::texture(const std::shared_ptr<const SceneTexture>& texture) {
    auto& r = _shared[texture.get()];
    if (!r) {
        r = std::make_unique<Resource>();
        r->object = make("Texture", _resources);
        r->keep = texture;
        auto* data = new QQuick3DTextureData;
        count(data);
        data->setParentItem(_resources);
        r->data = data;
        // Raw pixels count only if their size fits exactly, 16 bytes for a 2 by 2 picture;
        // otherwise the encoded bytes are decoded.
        const bool raw = !texture->rgba.empty() &&
                         texture->rgba.size() == std::size_t(texture->width) * std::size_t(texture->height) * 4;
        QImage image = raw ? QImage(texture->rgba.data(), texture->width, texture->height, QImage::Format_RGBA8888).copy()
                           : QImage::fromData(texture->bytes.data(), static_cast<int>(texture->bytes.size()))
                                 .convertToFormat(QImage::Format_RGBA8888);
        // A picture that can't be decoded becomes one white pixel, which leaves the material's
        // base colour as it is.
        if (image.isNull()) {
            image = QImage(1, 1, QImage::Format_RGBA8888);
            image.fill(Qt::white);
        }
        // Rows go in top row first: with texture coordinates whose v runs down the picture (as
        // in glTF files), that is what Quick 3D samples upright.
        data->setSize(image.size());
        data->setFormat(QQuick3DTextureData::RGBA8);
        // Opaque pixels keep their surfaces in the opaque pass.
        bool clear = false;
        // One pixel with alpha below 255 settles it, and both loops stop there.
        for (int y = 0; y < image.height() && !clear; ++y)
            for (int x = 0; x < image.width() && !clear; ++x) clear = qAlpha(image.pixel(x, y)) < 255;
        data->setHasTransparency(clear);
        // At four bytes a pixel QImage rows need no padding, so the picture can be passed as one
        // block. QByteArray takes its own copy.
        data->setTextureData(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        r->object->setProperty("textureData", QVariant::fromValue(data));
    }
    ++r->users;
    return r->object;
}

// Gives back one use; an unknown key is ignored.
void SceneMirror::release(const void* key) {
    auto it = _shared.find(key);
    if (it == _shared.end() || --it->second->users > 0) return;
    // The entry leaves the table before the releases below, which change the table themselves. `r`
    // lives to the end of the function, so a material still holds its texture while that key is
    // released.
    std::unique_ptr<Resource> r = std::move(it->second);
    _shared.erase(it);
    delete r->object;
    delete r->data;
    for (const void* k : r->held) release(k);
}

// The model is deleted before its shared resources are released, so it never outlives its
// geometry. The reset to an empty entry lets visit() build a new object in the same slot.
void SceneMirror::drop(Entry& e) {
    delete e.skin;
    delete e.instancing;
    delete e.object;
    for (const void* key : e.held) release(key);
    e = Entry{};
}

// A removed subtree needs no walk of its own, since none of its nodes carries the current pass
// number.
void SceneMirror::sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second->pass != _pass) {
            if (it->second->object) it->second->object->setParentItem(nullptr);
            drop(*it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneMirror::clear() {
    for (auto& [id, e] : _entries) {
        if (e->object) e->object->setParentItem(nullptr);
        drop(*e);
    }
    _entries.clear();
    // The queue points into the entries just destroyed, so it has to be emptied with them.
    _pending_skins.clear();
}

}  // namespace jz
