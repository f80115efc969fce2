/*
 * Splits command-line words into a hash of key to text once, and converts a value to a number only
 * when it is asked for, so a malformed value ends as the caller's fallback.
 */
#include "DevArgs.h"

#include <QCoreApplication>
#include <cmath>

namespace jz {

DevArgs DevArgs::parse(const QStringList& arguments) {
    DevArgs args;
    for (QString argument : arguments) {
        if (argument.startsWith(QLatin1String("--"))) argument.remove(0, 2);
        // For "--a=b=c" the key is "a" and the value "b=c"; "--=x" leaves an empty key and is
        // skipped.
        const qsizetype equals = argument.indexOf('=');
        const QString key = equals < 0 ? argument : argument.left(equals);
        if (key.isEmpty()) continue;
        args.values_.insert(key, equals < 0 ? QStringLiteral("1") : argument.mid(equals + 1));
    }
    return args;
}

DevArgs DevArgs::from_application() { return parse(QCoreApplication::arguments().mid(1)); }

double DevArgs::number(const QString& key, double fallback) const {
    bool ok = false;
    const double value = values_.value(key).toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

int DevArgs::whole(const QString& key, int fallback) const {
    bool ok = false;
    const int value = values_.value(key).toInt(&ok);
    return ok ? value : fallback;
}

}  // namespace jz
