// The committed island models are exactly what the generator builds, build after build, and
// every one of them loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "IslandModels.h"
#include "common/FileIO.h"
#include "common/PackagedFiles.h"
#include "island/scene/GltfReader.h"

namespace {

// Builds the models twice in memory, compares both runs byte for byte and the first with the
// committed files, then searches the committed island_ folders for .glb files the generator does
// not make. That search relies on the names gathered by the first loop.
TEST(IslandModelFiles, CommittedModelsEqualTheGeneratorsOutput) {
    const auto made = assetgen::IslandModels::files();
    const auto again = assetgen::IslandModels::files();
    // One index serves both lists below, so unequal lengths must stop the test here.
    ASSERT_EQ(made.size(), again.size());
    std::set<std::string> named;
    std::size_t total = 0;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const std::string rel = "assets/" + made[i].path.toStdString();
        SCOPED_TRACE(rel);
        named.insert(rel);
        EXPECT_EQ(made[i].bytes, again[i].bytes) << "two runs differ";
        const auto kept = jz::read_file(jz::packaged_root() + "/" + rel);
        ASSERT_TRUE(kept) << "not committed: run jz_assetgen";
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole binary files.
        EXPECT_TRUE(*kept == std::string(made[i].bytes.begin(), made[i].bytes.end()))
            << "regenerate the models: jz_assetgen";
        EXPECT_FALSE(jz::GltfReader::read(*kept).empty());
        total += kept->size();
    }
    // 3 << 20 is 3,145,728 bytes, a limit on all models together.
    EXPECT_LT(total, 3u << 20) << "the models stay small";
    // No committed model is left over from an older generator.
    for (const auto& folder : std::filesystem::directory_iterator(jz::packaged_root() + "/assets")) {
        // rfind from position 0 can match only at the start, making this a prefix test.
        if (folder.path().filename().string().rfind("island_", 0) != 0) continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path()))
            if (file.path().extension() == ".glb")
                EXPECT_TRUE(named.count("assets/" + folder.path().filename().string() + "/" + file.path().filename().string()))
                    << file.path();
    }
}

}  // namespace
