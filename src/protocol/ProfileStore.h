#pragma once
// The local player's profile ("profile.json" in the per-user data folder): nickname, avatar,
// uploaded avatar picture, sound, music and vibration switches, language preference.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class QImage;

namespace jz {

class ProfileStore {
public:
    static constexpr size_t MAX_NICKNAME = 16;
    static constexpr int AVATAR_PX = 192;
    static constexpr int AVATAR_PRESETS = 24;
    static constexpr int AVATAR_JPEG_QUALITY = 85;
    static constexpr std::string_view DEFAULT_AVATAR = "C01";
    static constexpr std::string_view FILE_NAME = "profile.json";
    static constexpr std::array<std::string_view, 12> NAMES{"SunnyRider", "Maya", "Leo", "Nina", "Ken", "Luna",
                                                            "Tom", "Zoe", "Chris", "Amy", "Jack", "Rita"};

    // `folder` is the per-user data folder.
    explicit ProfileStore(std::filesystem::path folder);

    std::string nickname;
    std::string avatar{DEFAULT_AVATAR};
    std::string avatar_data;
    bool sound = true;
    bool music = true;
    bool vibration = true;
    std::string language;

    // Fills the members from the file, falling back to defaults; writes nothing.
    void load_or_create();
    // Replaces the file atomically; false when it could not be written.
    bool save() const;
    nlohmann::ordered_json to_dict() const;
    const std::filesystem::path& path() const { return _path; }

    static std::string sanitize_nickname(std::string_view text);
    // "C01" to "C24".
    static bool is_preset_avatar(std::string_view id);
    // Base64 of the centred square of `src` scaled to AVATAR_PX, as JPEG; "" for an empty image.
    static std::string encode_custom_avatar_image(const QImage& src);

private:
    std::filesystem::path _path;
};

}  // namespace jz
