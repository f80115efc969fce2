#pragma once
// One move of one plane as the rules work it out: where it goes, what it passes, what happens
// on the way and whom it sends home. Fixed-size, so planning the choices of a turn allocates nothing.
#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

struct AeroPlan {
    // In the order they happen; a plan lists each at most once.
    enum class Event : uint8_t { Launch, Jump, Flight, Finish };
    struct Capture {
        int team = 0;
        int piece = 0;
    };
    static constexpr size_t MAX_ROUTE = 8;     // six steps, a jump and the flight
    static constexpr size_t MAX_EVENTS = 4;
    static constexpr size_t MAX_CAPTURES = 12;  // every plane of the three other teams

    int team = -1;  // -1: no plan (the plane may not move)
    int piece = -1;
    int from = -1;
    int to = -1;
    std::array<int, MAX_ROUTE> route{};
    uint8_t route_size = 0;
    std::array<Event, MAX_EVENTS> events{};
    uint8_t event_count = 0;
    std::array<Capture, MAX_CAPTURES> captures{};
    uint8_t capture_count = 0;

    bool empty() const { return team < 0; }
    bool has(Event event) const;
    void add_step(int progress) { route[route_size++] = progress; }
    void add_event(Event event) { events[event_count++] = event; }

    static const char* event_name(Event event);
    // {"team", "piece", "from", "to", "route", "events", "captures" as [team, plane] pairs};
    // an empty record for no plan.
    json to_json() const;
};

}  // namespace jz
