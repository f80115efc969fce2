#pragma once
// Reads a glTF binary file (.glb) into a model. Untrusted bytes: anything malformed — a bad
// header, an accessor outside its buffer, an index past its vertices, a node cycle or a node with
// two parents — gives an empty model. Only embedded data is read; references to other files
// are refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "island/scene/SceneModel.h"

namespace jz {

class GltfReader {
public:
    static SceneModel read(const std::uint8_t* data, std::size_t size);
    static SceneModel read(const std::string& bytes) {
        return read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
};

}  // namespace jz
