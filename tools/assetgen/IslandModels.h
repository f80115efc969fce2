// The island game's packaged 3D models: items, props, the buildings of the eight families at
// three levels, the die, the wallet, the facilities, and the figures with their shared motions.
// Low-poly, built from the built-in meshes.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace assetgen {

struct ModelFile {
    QString path;   // below assets/
    std::vector<std::uint8_t> bytes;
};

class IslandModels {
public:
    static std::vector<ModelFile> files();
};

}  // namespace assetgen
