#pragma once
// The user text of a source text, for the device bridges.
#include <QString>

#include "I18n.h"

namespace jz {

inline QString bridge_text(const char* source) {
    return QString::fromStdString(I18n::text(source));
}

}  // namespace jz
