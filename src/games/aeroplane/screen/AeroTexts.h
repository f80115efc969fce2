#pragma once
// The aeroplane screens' user texts, translated, as Qt strings.
#include <utility>
#include <vector>

#include <QString>
#include <nlohmann/json.hpp>

#include "I18n.h"

namespace jz::aero {

inline QString tr_text(const char* source) { return QString::fromStdString(I18n::text(source)); }

inline QString tr_format(const char* pattern, std::vector<nlohmann::json> args) {
    return QString::fromStdString(I18n::format(pattern, std::move(args)));
}

}  // namespace jz::aero
