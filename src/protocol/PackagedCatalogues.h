#pragma once
// The translation catalogues under localization/, built into the program.
#include <string_view>
#include <vector>

namespace jz {

// One catalogue file: localization/<locale>/<area>.json, a flat JSON object {source: translation}.
struct CatalogueFile {
    std::string_view locale;
    std::string_view area;
    std::string_view text;
};

const std::vector<CatalogueFile>& packaged_catalogues();

}  // namespace jz
