/*
 * Keeps the player's profile in memory and stores it as one JSON file in the given folder.
 * load_or_create reads the file and replaces an unusable nickname or avatar with a random one, but
 * does not write the result back; that takes a call to save. Nicknames read from the file pass
 * through the same sanitising that is offered to callers.
 */
#include "ProfileStore.h"

#include <cstdio>

#include "FileIO.h"
#include "JsonRead.h"
#include "SecureRandom.h"
#include "Utf8Text.h"

namespace jz {

ProfileStore::ProfileStore(std::filesystem::path folder) : _path(std::move(folder) / FILE_NAME) {}

// A missing, unparsable or non-object file leaves the fields as they were, and the two checks at
// the end then fill what is still unusable.
void ProfileStore::load_or_create() {
    auto bytes = read_file(_path);
    auto data = bytes ? parse_json(*bytes) : std::nullopt;
    if (data && data->is_object()) {
        nickname = sanitize_nickname(read_string(*data, "nickname"));
        avatar = read_string(*data, "avatar", DEFAULT_AVATAR);
        avatar_data = read_string(*data, "avatarData");
        sound = read_bool(*data, "sound", true);
        music = read_bool(*data, "music", true);
        vibration = read_bool(*data, "vibration", true);
        std::string saved = read_string(*data, "language");
        // An unknown language becomes the empty string, so no other locale name gets past loading.
        language = saved == "en" || saved == "zh_CN" ? saved : "";
    }
    if (nickname.empty()) nickname = NAMES[secure_below(NAMES.size())];
    if (!is_preset_avatar(avatar)) {
        char id[8];
        // Adding 1 matches is_preset_avatar, which counts from 1; two digits are padded, so 7
        // becomes "C07".
        std::snprintf(id, sizeof id, "C%02d", int(secure_below(AVATAR_PRESETS)) + 1);
        avatar = id;
    }
}

// The keys must match those load_or_create reads, or a saved setting would fall back to its
// default.
nlohmann::ordered_json ProfileStore::to_dict() const {
    nlohmann::ordered_json out;
    out["nickname"] = nickname;
    out["avatar"] = avatar;
    out["avatarData"] = avatar_data;
    out["sound"] = sound;
    out["music"] = music;
    out["vibration"] = vibration;
    out["language"] = language;
    return out;
}

bool ProfileStore::save() const { return write_file_atomic(_path, dump_ordered(to_dict())); }

// Tabs and line breaks are removed, not turned into spaces, so "A", tab, "B" becomes "AB". The
// limit counts code points after trimming.
std::string ProfileStore::sanitize_nickname(std::string_view text) {
    std::u32string points;
    for (char32_t cp : to_code_points(text)) {
        // Line and paragraph separators would break the one-line name plates of other players.
        if (cp < 32 || (cp >= 127 && cp <= 159) || cp == 0x2028 || cp == 0x2029) continue;
        points.push_back(cp);
    }
    size_t first = points.find_first_not_of(U' ');
    if (first == std::u32string::npos) return "";
    size_t last = points.find_last_not_of(U' ');
    return from_code_points(std::u32string_view(points).substr(first, last - first + 1).substr(0, MAX_NICKNAME));
}

bool ProfileStore::is_preset_avatar(std::string_view id) {
    if (id.size() != 3 || id[0] != 'C' || id[1] < '0' || id[1] > '9' || id[2] < '0' || id[2] > '9') return false;
    int number = (id[1] - '0') * 10 + (id[2] - '0');
    return number >= 1 && number <= AVATAR_PRESETS;
}

}  // namespace jz
