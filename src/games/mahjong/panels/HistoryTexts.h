#pragma once
// Text helpers of the history panel and the share card: a translated pattern filled with its
// arguments, and a text cut to a width with an ellipsis.
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <string_view>

#include "I18n.h"

namespace jz {

inline QString history_text(std::string_view pattern, nlohmann::json::array_t args = {}) {
    return QString::fromStdString(I18n::render(I18n::message(pattern, std::move(args))));
}

inline QString cut_text(const QString& text, const QFont& font, int width) {
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

}  // namespace jz
