#pragma once
// Where the island's developer captures and previews save their pictures: beside the packaged
// data, so a checkout keeps them next to its assets.
#include <filesystem>

#include "PackagedFiles.h"

namespace jz {

inline std::filesystem::path island_artifacts_folder() {
    return std::filesystem::path(packaged_root()).parent_path() / "artifacts" / "kuloo-island";
}

}  // namespace jz
