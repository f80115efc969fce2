/*
 * Lets Qt code fetch text from I18n, returning an empty source unchanged.
 */
#include "ui/Language.h"

#include "core/I18nService.h"

namespace jz {

QString translated(const QString& source) {
    return source.isEmpty() ? source : QString::fromStdString(I18n::text(source.toStdString()));
}

}  // namespace jz
