#pragma once
// Small files in the per-user data folder: read whole, replaced atomically.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace jz {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);

// Writes `data` to a temporary file beside `path`, flushes it to disk and renames it over `path`,
// so a crash mid-write leaves either the old or the new file. Creates the folder when missing.
// False (and `path` untouched) when any step fails.
bool write_file_atomic(const std::filesystem::path& path, std::string_view data);

}  // namespace jz
