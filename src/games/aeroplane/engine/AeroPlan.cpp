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
    return "";
}

json AeroPlan::to_json() const {
    if (empty()) return json::object();
    json steps = json::array();
    for (uint8_t i = 0; i < route_size; ++i) steps.push_back(route[i]);
    json names = json::array();
    for (uint8_t i = 0; i < event_count; ++i) names.push_back(event_name(events[i]));
    json sent_home = json::array();
    for (uint8_t i = 0; i < capture_count; ++i) sent_home.push_back(json::array({captures[i].team, captures[i].piece}));
    return {{"team", team},           {"piece", piece},          {"from", from},        {"to", to},
            {"route", std::move(steps)}, {"events", std::move(names)}, {"captures", std::move(sent_home)}};
}

}  // namespace jz
