/*
 * Looks up the events of a planned move and writes the plan as JSON, trusting the counts beside
 * the fixed arrays to say how many leading entries are real.
 */
#include "AeroPlan.h"

namespace jz {

bool AeroPlan::has(Event event) const {
    for (uint8_t i = 0; i < event_count; ++i)
        if (events[i] == event) return true;
    return false;
}

const char* AeroPlan::event_name(Event event) {
    switch (event) {
        case Event::Launch: return "launch";
        case Event::Jump: return "jump";
        case Event::Flight: return "flight";
        case Event::Finish: return "finish";
    }
    // Reached just by a value outside the enum, as each enumerator returns above.
    return "";
}

json AeroPlan::to_json() const {
    if (empty()) return json::object();
    // The array has eight places whatever the move; those past route_size are filler and would
    // read as positions, so the copy stops there.
    json::array_t steps(route.begin(), route.begin() + route_size);
    json::array_t names;
    names.reserve(event_count);
    for (uint8_t i = 0; i < event_count; ++i) names.emplace_back(event_name(events[i]));
    json::array_t sent_home;
    sent_home.reserve(capture_count);
    for (uint8_t i = 0; i < capture_count; ++i)
        sent_home.emplace_back(json::array_t{captures[i].team, captures[i].piece});
    json out(json::value_t::object);
    out["team"] = team;
    out["piece"] = piece;
    out["from"] = from;
    out["to"] = to;
    out["route"] = std::move(steps);
    out["events"] = std::move(names);
    out["captures"] = std::move(sent_home);
    return out;
}

}  // namespace jz
