/*
 * Keeps one JSON record of the last join and hands it back only while it is fresh. save stamps the
 * record and take_fresh measures its age with the same injected clock, so that clock must keep
 * counting across restarts of the app.
 */
#include "SavedSession.h"

#include <system_error>

#include "FileIO.h"
#include "JsonRead.h"

namespace jz {

SavedSession::SavedSession(std::filesystem::path folder, std::function<double()> unix_seconds)
    : _path(std::move(folder) / FILE_NAME), _unix_seconds(std::move(unix_seconds)) {}

void SavedSession::save(const std::string& address, const std::string& resume_token) const {
    const json record{{"address", address}, {"resumeToken", resume_token}, {"savedAt", _unix_seconds()}};
    write_file_atomic(_path, dump(record));  // a file that cannot be written is no error
}

void SavedSession::remove() const {
    std::error_code error;
    std::filesystem::remove(_path, error);
}

std::optional<SessionRecord> SavedSession::take_fresh() const {
    std::error_code error;
    if (!std::filesystem::exists(_path, error)) return std::nullopt;
    const std::optional<std::string> text = read_file(_path);
    const std::optional<json> record = text ? parse_json(*text) : std::nullopt;
    // An age of exactly 120 s still passes. Text that does not parse takes the same path as an old
    // record, so neither is read again at the next start.
    if (!record || !record->is_object() || _unix_seconds() - read_number(*record, "savedAt", 0.0) > MAX_AGE_S) {
        remove();
        return std::nullopt;
    }
    return SessionRecord{read_string(*record, "address"), read_string(*record, "resumeToken")};
}

}  // namespace jz
