// Loads arbitrary bytes as a glTF binary model: it must answer (possibly an empty model) without
// crashing, reading out of bounds or allocating beyond the input's size.
#include <cstddef>
#include <cstdint>

#include "island/scene/GltfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const jz::SceneModel model = jz::GltfReader::read(data, size);
    (void)model.root->count();
    return 0;
}
