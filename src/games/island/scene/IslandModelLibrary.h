#pragma once
// The packaged island models, each file read once for the whole run and instanced from then on.
// A file that is missing or fails to load is remembered as an empty model, so it is not read again.
#include <map>
#include <memory>
#include <string>

#include "SceneModel.h"

namespace jz {

class IslandModelLibrary {
public:
    // The one library of the run.
    static IslandModelLibrary& shared();

    // A new copy of the model at the packaged path ("assets/…glb"); an empty node when the file
    // is absent or unreadable.
    std::unique_ptr<SceneNode> instance(const std::string& path);
    // How many files have been read so far.
    int loads() const { return _loads; }

private:
    const SceneNode& model(const std::string& path);

    std::map<std::string, SceneModel> _models;
    int _loads = 0;
};

}  // namespace jz
