# cmake -DROOT=<localization folder> -DOUT=<file.cpp> -P EmbedCatalogues.cmake
# Writes the definition of jz::packaged_catalogues() holding every <locale>/<area>.json below ROOT.
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*/*.json")
list(SORT files)
set(arrays "")
set(rows "")
set(index 0)
foreach(rel IN LISTS files)
  string(REGEX MATCH "^([^/]+)/([^/]+)\\.json$" matched "${rel}")
  if(NOT matched)
    continue()
  endif()
  set(locale "${CMAKE_MATCH_1}")
  set(area "${CMAKE_MATCH_2}")
  file(READ "${ROOT}/${rel}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "const char data_${index}[] = {${bytes} 0};\n")
  string(APPEND rows "        {\"${locale}\", \"${area}\", std::string_view(data_${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUT}.new" "// Generated from localization/ at build time; edit the JSON files there.
#include \"PackagedCatalogues.h\"

namespace jz {
namespace {
${arrays}}  // namespace

const std::vector<CatalogueFile>& packaged_catalogues() {
    static const std::vector<CatalogueFile> files{
${rows}    };
    return files;
}

}  // namespace jz
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
