/*
 * Wraps the translation service for Qt callers, converting its strings to QString, and adds name
 * shortening and seat colours.
 */
#include "IslandTexts.h"

#include "Utf8Text.h"
#include "I18n.h"

namespace jz::island {

QString tr(std::string_view source) { return QString::fromStdString(I18n::text(source)); }

QString fmt(std::string_view pattern, std::vector<json> args) {
    return QString::fromStdString(I18n::format(pattern, std::move(args)));
}

// A negative count is treated as 0. Counting code points keeps a multi-byte character whole.
QString cut(const QString& text, int count) {
    return QString::fromStdString(cp_left(text.toStdString(), static_cast<size_t>(std::max(0, count))));
}

QString player_name(const json& player, int count) {
    QString name = QString::fromStdString(I18n::player_name(player));
    // Whitespace is collapsed before the cut, so "A  B C" cut to 3 gives "A B".
    name.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return cut(name.simplified(), count);
}

QColor seat_color(int seat) {
    static const std::array<QColor, 6> COLORS{QColor("#ff706e"), QColor("#58b5ff"), QColor("#76d7aa"),
                                              QColor("#c093f8"), QColor("#ffbd5c"), QColor("#4fe2dd")};
    // The double modulo keeps negative seats in range: -1 becomes 5, the last colour.
    return COLORS[static_cast<size_t>(((seat % 6) + 6) % 6)];
}

}  // namespace jz::island
