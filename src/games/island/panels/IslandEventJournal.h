#pragma once
// What the journal reads of the island event effect: the kept events newest first, the
// reduced-motion state, and the effect's own texts for an event (its title, who made it, what
// happened). The event effect implements it; the journal never plays anything.
#include <QString>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class IslandEventJournal {
public:
    virtual ~IslandEventJournal() = default;
    // At most 64 events, newest first.
    virtual json history_entries() const = 0;
    virtual bool reduced_motion() const = 0;
    // The event type is a payment (it takes coins from the seat).
    virtual bool is_payment(const std::string& type) const = 0;
    // The title source text of the event type; none for a type the title table lacks.
    virtual std::optional<std::string> title(const std::string& type) const = 0;
    // The shown text naming a seat, and what an event says (both already translated).
    virtual QString who(int seat) const = 0;
    virtual QString describe(const json& event) const = 0;
};

}  // namespace jz
