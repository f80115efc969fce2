#pragma once
// The toolkit's translation of Chinese source texts, through the localisation service (I18n);
// Caption and InputField follow language changes through I18nService::connect_changed.
#include <QString>

namespace jz {

// The current language's text for a Chinese source text (the source itself without the service).
QString translated(const QString& source);

}  // namespace jz
