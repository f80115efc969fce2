/*
 * Finds the data root and resolves relative names beneath it, answering with an empty string when
 * there is no such regular file.
 */
#include "PackagedFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace jz {

std::string packaged_root() {
    // A variable that is set but empty counts as unset.
    const char* env = std::getenv("JZ_DATA_DIR");
    std::string root = (env && *env) ? env : JZ_DEFAULT_DATA_DIR;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

std::string packaged_path(std::string_view relative) {
    namespace fs = std::filesystem;
    if (relative.empty()) return {};
    // Normalising first brings a climb to the front: "a/../../x" becomes "../x" and is refused,
    // while "a/../b" becomes "b".
    const fs::path rel = fs::path(relative).lexically_normal();
    if (rel.is_absolute() || rel.empty() || *rel.begin() == "..") return {};
    const fs::path full = fs::path(packaged_root()) / rel;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) return {};
    return full.string();
}

}  // namespace jz
