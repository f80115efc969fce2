/*
 * Converts a non-empty source text to a std::string for I18n::text and back; empty text returns
 * without a lookup.
 */
#include "Language.h"

#include "I18nService.h"

namespace jz {

QString translated(const QString& source) {
    return source.isEmpty() ? source : QString::fromStdString(I18n::text(source.toStdString()));
}

}  // namespace jz
