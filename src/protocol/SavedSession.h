#pragma once
// The last join of this device ("session.json" in the per-user data folder), so that an app
// restarted shortly after can return to its room. It holds a resume token: written atomically,
// readable by its owner only, never printed.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace jz {

struct SessionRecord {
    std::string address;  // IPv4 address, ":" and port, as saved (not checked here)
    std::string resume_token;
};

class SavedSession {
public:
    static constexpr const char* FILE_NAME = "session.json";
    static constexpr double MAX_AGE_S = 120.0;

    // `folder` is the per-user data folder; `unix_seconds` gives the calendar time.
    SavedSession(std::filesystem::path folder, std::function<double()> unix_seconds);

    void save(const std::string& address, const std::string& resume_token) const;
    void remove() const;
    // The saved join when the file is a JSON object younger than MAX_AGE_S; a malformed or
    // too old file is removed. Nothing when there is no file.
    std::optional<SessionRecord> take_fresh() const;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
    std::function<double()> _unix_seconds;
};

}  // namespace jz
