#pragma once
// The developer command-line arguments: "--key=value", "key=value" or "--flag" (value "1"); the
// text up to the first "=" is the key; a later argument with the same key wins.
#include <QHash>
#include <QString>
#include <QStringList>

namespace jz {

class DevArgs {
public:
    DevArgs() = default;
    // The arguments without the program name.
    static DevArgs parse(const QStringList& arguments);
    // The app's own command line.
    static DevArgs from_application();

    bool has(const QString& key) const { return values_.contains(key); }
    QString text(const QString& key, const QString& fallback = {}) const { return values_.value(key, fallback); }
    // The value as a number; `fallback` when absent or not a number.
    double number(const QString& key, double fallback) const;
    int whole(const QString& key, int fallback) const;
    bool empty() const { return values_.isEmpty(); }

private:
    QHash<QString, QString> values_;
};

}  // namespace jz
