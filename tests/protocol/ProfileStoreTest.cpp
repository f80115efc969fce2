/*
 * Checks how ProfileStore loads, cleans and saves the profile.json in the folder it is given. The
 * fixture makes a new temporary folder for each test and removes it afterwards; write() puts
 * chosen text there before a store loads it. The loading tests expect defaults or cleaned values
 * in place of bad ones, and the saving tests compare the exact file text and expect a failed save
 * to leave the old file as it was.
 */
#include "ProfileStore.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "FileIO.h"
#include "SecureRandom.h"

namespace {

using jz::ProfileStore;
namespace fs = std::filesystem;

class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps tests that run at the same time out of each other's folders.
        folder = fs::temp_directory_path() / ("jz-profile-" + jz::secure_hex(8));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // The assertion returns from write() alone; the calling test is marked as failed but runs on.
    void write(const std::string& text) { ASSERT_TRUE(jz::write_file_atomic(folder / "profile.json", text)); }
    // The default nickname may be any entry of NAMES, so tests check membership, not one fixed
    // name.
    static bool is_name(const std::string& name) {
        return std::find(ProfileStore::NAMES.begin(), ProfileStore::NAMES.end(), name) != ProfileStore::NAMES.end();
    }
    fs::path folder;
};

TEST_F(ProfileStoreTest, WithoutAFileDefaultsApplyAndNothingIsWritten) {
    ProfileStore profile(folder);
    profile.load_or_create();
    EXPECT_TRUE(is_name(profile.nickname)) << profile.nickname;
    EXPECT_EQ(profile.avatar, "C01");
    EXPECT_EQ(profile.avatar_data, "");
    EXPECT_TRUE(profile.sound && profile.music && profile.vibration);
    EXPECT_EQ(profile.language, "");
    EXPECT_FALSE(fs::exists(folder / "profile.json"));
}

TEST_F(ProfileStoreTest, BadFilesGiveDefaults) {
    for (const char* text : {"", "{", "[1,2]", "\"text\"", "null", "\xff\xfe", "{\"nickname\": {\"a\": 1}}"}) {
        write(text);
        ProfileStore profile(folder);
        profile.load_or_create();
        EXPECT_TRUE(is_name(profile.nickname)) << text;
        EXPECT_EQ(profile.avatar, "C01") << text;
        EXPECT_TRUE(profile.sound) << text;
    }
}

TEST_F(ProfileStoreTest, LoadingSanitisesEveryValue) {
    write(R"({"nickname": " \t汉字汉字汉字汉字汉字😀😀😀😀😀😀😀😀😀😀\n", "avatar": "C25", "avatarData": 5,
              "sound": "yes", "music": false, "vibration": 0, "language": "fr"})");
    ProfileStore profile(folder);
    profile.load_or_create();
    // Outer whitespace goes first, then the limit of 16 counts code points, not bytes: 10 Han
    // characters leave room for 6 of the 10 emoji.
    EXPECT_EQ(profile.nickname, "汉字汉字汉字汉字汉字😀😀😀😀😀😀");
    EXPECT_TRUE(ProfileStore::is_preset_avatar(profile.avatar)) << profile.avatar;
    EXPECT_EQ(profile.avatar_data, "");
    // "yes" and 0 are not JSON booleans, so sound and vibration stay true; only the real false
    // given for music is taken.
    EXPECT_TRUE(profile.sound);
    EXPECT_FALSE(profile.music);
    EXPECT_TRUE(profile.vibration);
    EXPECT_EQ(profile.language, "");

    write(R"({"nickname": " \u0001\u0085 ", "avatar": "", "language": "zh_CN"})");
    // Emptied so that the name checked below has to come from this load.
    profile.nickname.clear();
    profile.load_or_create();
    EXPECT_TRUE(is_name(profile.nickname)) << profile.nickname;
    EXPECT_TRUE(ProfileStore::is_preset_avatar(profile.avatar));
    EXPECT_EQ(profile.language, "zh_CN");
}

TEST_F(ProfileStoreTest, SanitizeNicknameRemovesControlsAndSeparators) {
    // The bytes c2 85 are U+0085 in UTF-8. The literal is split before "B" because \x7f would
    // otherwise take the B as a further hex digit.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"  Ann  ", "Ann"},
        {"A\tn\nn\r", "Ann"},
        {"A\u2028n\u2029n", "Ann"},
        {"A\xc2\x85\x7f" "B", "AB"},
        {"12345678901234567890", "1234567890123456"},
        {"   ", ""},
        {"a\xffz", "a\uFFFDz"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProfileStore::sanitize_nickname(c.in), c.out) << c.in;
}

TEST_F(ProfileStoreTest, PresetAvatarIds) {
    for (const char* id : {"C01", "C09", "C10", "C24"}) EXPECT_TRUE(ProfileStore::is_preset_avatar(id)) << id;
    for (const char* id : {"C00", "C25", "C1", "c01", "C001", "", "D01", "C0x"})
        EXPECT_FALSE(ProfileStore::is_preset_avatar(id)) << id;
}

TEST_F(ProfileStoreTest, SaveWritesTheSevenKeysInOrderAndReloads) {
    // The nested folder does not exist yet, so save() has to create it.
    ProfileStore profile(folder / "nested");
    profile.nickname = "Ann";
    profile.avatar = "C07";
    profile.avatar_data = "QUJD";
    profile.sound = false;
    profile.language = "en";
    ASSERT_TRUE(profile.save());
    auto text = jz::read_file(folder / "nested" / "profile.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, R"({"nickname":"Ann","avatar":"C07","avatarData":"QUJD","sound":false,"music":true,)"
                     R"("vibration":true,"language":"en"})");
    EXPECT_FALSE(fs::exists(folder / "nested" / "profile.json.tmp"));

    ProfileStore again(folder / "nested");
    again.load_or_create();
    EXPECT_EQ(again.to_dict(), profile.to_dict());
}

TEST_F(ProfileStoreTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    // A plain file stands where the store expects its folder.
    std::ofstream(folder / "blocker") << "not a folder";
    ProfileStore blocked(folder / "blocker");
    EXPECT_FALSE(blocked.save());

    write(R"({"nickname":"Old"})");
    ProfileStore profile(folder);
    profile.nickname = "New";
    {
        // No descriptor left for the temporary file.
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
        // dup returns the lowest free descriptor number. With 0 to 4 open it gives 5, and a soft
        // limit of 5 then allows only numbers 0 to 4, so the next open fails.
        const int next = ::dup(0);
        ASSERT_GE(next, 0);
        ::close(next);
        rlimit tight = saved;
        tight.rlim_cur = static_cast<rlim_t>(next);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        // The result is kept and the limit restored before the check, since the later load needs a
        // descriptor again.
        const bool saved_ok = profile.save();
        ::setrlimit(RLIMIT_NOFILE, &saved);
        EXPECT_FALSE(saved_ok);
    }
    profile.load_or_create();
    EXPECT_EQ(profile.nickname, "Old");
}

}  // namespace
