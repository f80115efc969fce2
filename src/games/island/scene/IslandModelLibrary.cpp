/*
 * Keeps one master model per path and hands out clones, so changes to an instance do not reach the
 * master or later copies.
 */
#include "IslandModelLibrary.h"

#include "FileIO.h"
#include "PackagedFiles.h"
#include "GltfReader.h"

namespace jz {

IslandModelLibrary& IslandModelLibrary::shared() {
    static IslandModelLibrary library;
    return library;
}

const SceneNode& IslandModelLibrary::model(const std::string& path) {
    auto found = _models.find(path);
    if (found == _models.end()) {
        ++_loads;
        SceneModel loaded;
        const std::string full = packaged_path(path);
        if (!full.empty())
            if (const auto bytes = read_file(full)) loaded = GltfReader::read(*bytes);
        // Stored whether or not loading worked, which is what stops a retry. Map entries stay put
        // when others are added, so the returned reference remains valid.
        found = _models.emplace(path, std::move(loaded)).first;
    }
    return *found->second.root;
}

std::unique_ptr<SceneNode> IslandModelLibrary::instance(const std::string& path) {
    return model(path).clone();
}

}  // namespace jz
