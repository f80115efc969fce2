#pragma once
// Where the app's packaged data lives (assets/, localization/): the folder named by the
// environment variable JZ_DATA_DIR when set, else the source tree the app was built from.
// Packaged files are optional everywhere, so a lookup answers "absent" instead of failing.
#include <string>
#include <string_view>

namespace jz {

// The data root, without a trailing slash.
std::string packaged_root();
// The full path of `relative` (e.g. "assets/icons/gear.png") when that file exists, else "".
// Paths that climb out of the root ("..") or are absolute are refused with "".
std::string packaged_path(std::string_view relative);

}  // namespace jz
