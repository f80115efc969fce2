#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "FileIO.h"

namespace {

namespace fs = std::filesystem;

TEST(FileIO, AtomicWritesUseTemporariesOfTheirOwnAndLeaveNoneBehind) {
    const fs::path folder = fs::temp_directory_path() / ("jz-fileio-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const fs::path target = folder / "session.json";
    // Something already holds the name a fixed temporary would take: the write is not stopped.
    fs::create_directories(folder / "session.json.tmp");
    ASSERT_TRUE(jz::write_file_atomic(target, "first"));
    ASSERT_TRUE(jz::write_file_atomic(target, "second"));
    EXPECT_EQ(jz::read_file(target).value_or(""), "second");
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) entries += entry.path() != folder / "session.json.tmp";
    EXPECT_EQ(entries, 1);  // the target alone
    fs::remove_all(folder);
}

}  // namespace
