#pragma once
// Keeps Quick 3D objects in step with a scene tree. `sync` runs once a frame: nodes that are
// new get objects, changed nodes (by revision) get their fields again, moved nodes their new
// parent, and objects of nodes that left the tree are deleted. Meshes, materials and textures
// become Quick 3D resources shared by every node that uses them, freed with their last user.
#include <memory>
#include <unordered_map>
#include <vector>

#include "island/scene/SceneNode.h"

class QObject;
class QQuick3DObject;

namespace jz {

class Quick3DFactory;

class SceneMirror {
public:
    // Objects go under `parent` (a Quick 3D node of the view's scene).
    SceneMirror(Quick3DFactory& factory, QQuick3DObject* parent);
    ~SceneMirror();
    SceneMirror(const SceneMirror&) = delete;
    SceneMirror& operator=(const SceneMirror&) = delete;

    void sync(const SceneNode& root);
    // Deletes every object made for the tree.
    void clear();

    // The Quick 3D object of a node after the last sync (a Node, or a Model for a mesh node).
    QQuick3DObject* object_of(std::uint64_t node_id) const;
    // Quick 3D objects this mirror made that are still alive.
    int live_objects() const { return *_live; }

private:
    struct Entry;
    struct Resource;
    void visit(const SceneNode& node, QQuick3DObject* parent, bool& structure_changed);
    void apply(const SceneNode& node, Entry& e);
    void apply_skin(const SceneNode& node, Entry& e);
    QQuick3DObject* make(const char* type, QQuick3DObject* parent);
    void count(QObject* made);
    QQuick3DObject* geometry(const MeshRef& mesh);
    QQuick3DObject* material(const MaterialRef& material);
    QQuick3DObject* texture(const std::shared_ptr<const SceneTexture>& texture);
    void release(const void* key);
    void drop(Entry& e);
    void sweep();

    Quick3DFactory& _factory;
    QQuick3DObject* _parent;
    QQuick3DObject* _resources;     // holds materials and textures so the scene knows them
    std::shared_ptr<int> _live;
    std::uint64_t _pass = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> _entries;
    std::unordered_map<const void*, std::unique_ptr<Resource>> _shared;
    std::vector<std::pair<const SceneNode*, Entry*>> _pending_skins;
};

}  // namespace jz
