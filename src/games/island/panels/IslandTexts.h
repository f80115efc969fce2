#pragma once
// Small text helpers of the island panels: translated texts, filled patterns, player names cut
// to a length, and the seat colours.
#include <QColor>
#include <QString>
#include <array>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz::island {

using json = nlohmann::json;

// The translation of a source text.
QString tr(std::string_view source);
// The translated pattern with its placeholders filled.
QString fmt(std::string_view pattern, std::vector<json> args);
// `text` cut to its first `count` code points.
QString cut(const QString& text, int count);
// The display name of the player record, on one line, cut to `count` code points.
QString player_name(const json& player, int count);

// The seat colours, by seat mod 6.
QColor seat_color(int seat);

}  // namespace jz::island
