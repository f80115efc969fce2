#pragma once
// What an event card and the journal say about an island event: the title, the seat's name,
// the description, the amount, the balances and the destination tag, and the card's colours.
#include <QColor>
#include <QString>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class IslandEventTexts {
public:
    static inline const QColor GOLD{"#ffdb84"};
    static inline const QColor LOSS{"#ff9a91"};

    // The title source text of a type, from the title table alone.
    static std::optional<std::string> title_source(const std::string& type);

    explicit IslandEventTexts(const json& view) : _view(view) {}

    QString title(const json& event) const;
    QString who(int64_t seat) const;
    QString describe(const json& event) const;
    QString value(const json& event) const;
    QString receipt(const json& event) const;
    QString tag(const json& event) const;
    QColor target_color(const json& event) const;
    QString place(const json& event) const;

private:
    int viewer() const;
    const json& _view;
};

}  // namespace jz
