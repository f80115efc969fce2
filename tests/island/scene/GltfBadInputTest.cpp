/*
 * Builds a small valid glTF binary in memory, damages it in one way at a time and expects
 * GltfReader::read to answer with an empty model. The JSON part and the binary part are made
 * separately and joined by one helper, so a test can edit either before the container's lengths
 * are computed. One test loads the undamaged file; without it, the others would pass even if the
 * reader refused everything.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "island/scene/GltfReader.h"

namespace jz {
namespace {

using nlohmann::json;

void put32(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

// A glTF binary container around `doc` and `bin`, padded as the format requires.
std::string glb(const json& doc, std::string bin, std::uint32_t version = 2) {
    // Both parts are padded to multiples of 4, with spaces so the JSON still parses and with zeros
    // for the data. The triangle's 42 bytes become 44, the byteLength its document declares.
    std::string text = doc.dump();
    while (text.size() % 4) text += ' ';
    while (bin.size() % 4) bin += '\0';
    std::string out = "glTF";
    put32(out, version);
    put32(out, static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    put32(out, static_cast<std::uint32_t>(text.size()));
    put32(out, 0x4E4F534A);
    out += text;
    put32(out, static_cast<std::uint32_t>(bin.size()));
    put32(out, 0x004E4942);
    out += bin;
    return out;
}

// One triangle (three positions, then three 16-bit indices) under a named node with a child.
std::string triangle_bin() {
    const float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::uint16_t i[3] = {0, 1, 2};
    std::string bin(reinterpret_cast<const char*>(p), sizeof p);
    bin.append(reinterpret_cast<const char*>(i), sizeof i);
    return bin;
}

json triangle_doc() {
    return json::parse(R"({
      "asset": {"version": "2.0"},
      "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"name": "root", "children": [1]}, {"name": "leaf", "mesh": 0}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
        {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
      "buffers": [{"byteLength": 44}]
    })");
}

SceneModel load(const std::string& bytes) { return GltfReader::read(bytes); }

TEST(GltfBadInput, TheFixtureItselfLoads) {
    const SceneModel m = load(glb(triangle_doc(), triangle_bin()));
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.root->name(), "root");
    EXPECT_EQ(m.root->find("leaf")->mesh()->surfaces.at(0).indices.size(), 3u);
}

TEST(GltfBadInput, BrokenContainersGiveAnEmptyModel) {
    const std::string good = glb(triangle_doc(), triangle_bin());
    // The first cuts end inside or right after the 12-byte header, 20 leaves the JSON chunk's
    // header with no data, and the last two lose the end of the binary chunk.
    for (std::size_t cut : {0ul, 4ul, 11ul, 12ul, 20ul, good.size() / 2, good.size() - 8, good.size() - 1})
        EXPECT_TRUE(load(good.substr(0, cut)).empty()) << "cut at " << cut;
    std::string magic = good;
    magic[0] = 'G';
    EXPECT_TRUE(load(magic).empty());
    EXPECT_TRUE(load(glb(triangle_doc(), triangle_bin(), 1)).empty());
    EXPECT_TRUE(GltfReader::read(nullptr, 100).empty());
}

TEST(GltfBadInput, MappingChecksWhatTheFileFormatAllows) {
    struct Case { const char* name; void (*edit)(json&); };
    // Three positions of 12 bytes fill their 36-byte view, so a count of 4 needs 48. The huge
    // count is 2^62; times 12 it wraps to 0 in 64 bits, so a size check made after a plain
    // multiplication would let it through. With only two vertices left, index 2 points past them.
    const Case cases[] = {
        {"accessor past its view", [](json& d) { d["accessors"][0]["count"] = 4; }},
        {"view past its buffer", [](json& d) { d["bufferViews"][1]["byteLength"] = 600; }},
        {"overflowing count", [](json& d) { d["accessors"][0]["count"] = 4611686018427387904ull; }},
        {"overflowing offset", [](json& d) { d["accessors"][1]["byteOffset"] = 18446744073709551000ull; }},
        {"stride below the element", [](json& d) { d["bufferViews"][0]["byteStride"] = 4; }},
        {"index past the vertices", [](json& d) { d["accessors"][1]["count"] = 3; d["accessors"][0]["count"] = 2; }},
        {"triangle list not in threes", [](json& d) { d["accessors"][1]["count"] = 2; }},
        {"node cycle", [](json& d) { d["nodes"][1]["children"] = {0}; }},
        {"child listed twice", [](json& d) { d["nodes"][0]["children"] = {1, 1}; }},
        {"child under two parents", [](json& d) {
             // The new node is made a root as well, so the leaf is reached from two trees without
             // any cycle.
             d["nodes"].push_back({{"name", "x"}, {"children", {1}}});
             d["scenes"][0]["nodes"] = {0, 2};
         }},
        {"root that is also a child", [](json& d) { d["scenes"][0]["nodes"] = {0, 1}; }},
        {"child index out of range", [](json& d) { d["nodes"][0]["children"] = {7}; }},
        {"mesh index out of range", [](json& d) { d["nodes"][1]["mesh"] = 3; }},
        {"material index out of range", [](json& d) { d["meshes"][0]["primitives"][0]["material"] = 0; }},
        {"sparse accessor", [](json& d) {
             d["accessors"][0]["sparse"] = {{"count", 1}, {"indices", {{"bufferView", 1}, {"componentType", 5123}}},
                                            {"values", {{"bufferView", 0}}}};
         }},
        {"positions of the wrong type", [](json& d) { d["accessors"][0]["type"] = "VEC2"; }},
        {"lines, not triangles", [](json& d) { d["meshes"][0]["primitives"][0]["mode"] = 1; }},
        {"buffer read from a file", [](json& d) { d["buffers"].push_back({{"byteLength", 4}, {"uri", "/etc/hostname"}}); }},
        {"skin joint out of range", [](json& d) {
             d["skins"] = {{{"joints", {9}}}};
             d["nodes"][1]["skin"] = 0;
         }},
        {"animation aimed at a missing node", [](json& d) {
             d["animations"] = {{{"samplers", {{{"input", 1}, {"output", 0}}}},
                                 {"channels", {{{"sampler", 0}, {"target", {{"node", 9}, {"path", "translation"}}}}}}}};
         }},
    };
    for (const Case& c : cases) {
        // A fresh document for each case, so an empty result comes from that case's edit alone.
        json doc = triangle_doc();
        c.edit(doc);
        EXPECT_TRUE(load(glb(doc, triangle_bin())).empty()) << c.name;
    }
}

TEST(GltfBadInput, NonFiniteValuesAreRefused) {
    std::string bin = triangle_bin();
    const float nan = NAN;
    // Offset 4 is the y of the first vertex.
    std::memcpy(bin.data() + 4, &nan, 4);
    EXPECT_TRUE(load(glb(triangle_doc(), bin)).empty());
    json doc = triangle_doc();
    // JSON has no NaN, so here the bad value is a number that is finite as a double and overflows
    // only when narrowed to float.
    doc["nodes"][1]["translation"] = {0, 1e39, 0};  // beyond float
    EXPECT_TRUE(load(glb(doc, triangle_bin())).empty());
}

TEST(GltfBadInput, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    json doc = triangle_doc();
    doc["nodes"] = json::array();
    // Builds a chain of 5001 nodes, each the parent of the next, with valid indices, no cycle and
    // at most one parent per node, so its depth is what the reader has to refuse.
    for (int i = 0; i < 5000; ++i) doc["nodes"].push_back({{"children", {i + 1}}});
    doc["nodes"].push_back(json::object());
    EXPECT_TRUE(load(glb(doc, triangle_bin())).empty());
}

}  // namespace
}  // namespace jz
