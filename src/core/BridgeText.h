#pragma once
// The user text of a source text, for the device bridges.
#include <QString>

namespace jz {

inline QString bridge_text(const char* source) {
    return QString::fromUtf8(source);
}

}  // namespace jz
