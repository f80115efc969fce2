#include "MatchEngine.h"

#include "JsonRead.h"

namespace jz {

void MatchEngine::changed() {
    ++_version;
    // A listener may add another; that one hears from the next change on.
    const size_t count = _listeners.size();
    for (size_t i = 0; i < count; ++i) _listeners[i]();
}

std::optional<std::string> MatchEngine::view_text_for_member(const std::string& member_id, int64_t now_ms) {
    const std::optional<json> view = view_for_member(member_id, now_ms);
    if (!view || read_number(*view, "selfSeat", -1) < 0) return std::nullopt;
    return dump(*view);
}

}  // namespace jz
