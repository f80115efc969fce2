/*
 * Answers from packaged data: the definition comes straight from the options table, and the layout
 * is read from the file its `layoutPath` names, with no result when that path is blank or
 * unresolved.
 */
#include "IslandBoardMap.h"

#include "FileIO.h"
#include "JsonRead.h"
#include "PackagedFiles.h"
#include "IslandOptions.h"

namespace jz {

json PackagedIslandMap::definition(const std::string& map_id) { return IslandOptions::map_definition(map_id); }

std::optional<json> PackagedIslandMap::layout(const json& definition) {
    const std::string relative = read_string(definition, "layoutPath");
    const std::string path = relative.empty() ? "" : packaged_path(relative);
    if (path.empty()) return std::nullopt;
    const auto text = read_file(path);
    return text ? parse_json(*text) : std::nullopt;
}

}  // namespace jz
