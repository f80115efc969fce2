#include "MatchEngine.h"

namespace jz {

void MatchEngine::changed() {
    ++_version;
    // A listener may add another; that one hears from the next change on.
    const size_t count = _listeners.size();
    for (size_t i = 0; i < count; ++i) _listeners[i]();
}

}  // namespace jz
