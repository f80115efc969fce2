/*
 * Points JZ_DATA_DIR at a scratch directory and checks that a relative path resolves when it names
 * an existing file under that root, and gives an empty string otherwise.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PackagedFiles.h"

namespace fs = std::filesystem;

TEST(PackagedFiles, FindsFilesUnderTheRootOnly) {
    const fs::path root = fs::temp_directory_path() / "jz_packaged_files_test";
    fs::create_directories(root / "assets/icons");
    std::ofstream(root / "assets/icons/gear.png") << "x";
    // Lies beside the root, so both "../" cases name a file that exists: they are refused for
    // leaving the root, not for being absent.
    std::ofstream(root.parent_path() / "jz_outside.txt") << "x";
    // The slash added here must not show up in packaged_root().
    setenv("JZ_DATA_DIR", (root.string() + "/").c_str(), 1);

    EXPECT_EQ(jz::packaged_root(), root.string());
    EXPECT_EQ(jz::packaged_path("assets/icons/gear.png"), (root / "assets/icons/gear.png").string());
    EXPECT_EQ(jz::packaged_path("assets/icons/./gear.png"), (root / "assets/icons/gear.png").string());
    for (const char* refused : {"assets/icons/none.png", "assets/icons", "", "../jz_outside.txt",
                                "assets/../../jz_outside.txt", "/etc/hostname"})
        EXPECT_EQ(jz::packaged_path(refused), "") << refused;

    unsetenv("JZ_DATA_DIR");
    if (const char* source = std::getenv("JZ_SOURCE_DIR")) EXPECT_EQ(jz::packaged_root(), source);
    fs::remove_all(root);
    fs::remove(root.parent_path() / "jz_outside.txt");
}
