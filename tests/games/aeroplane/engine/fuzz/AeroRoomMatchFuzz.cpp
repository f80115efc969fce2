// Any sequence of commands from any member, with any payloads and pauses, against a seeded
// match: one valid answer each, a refusal changes nothing, every view passes the receivers'
// check and the memo stays within its bound.
// Input: a JSON array of {"member" (index), "type" (string, or an index into the catalogue),
// "payload", "rid", "wait" (ms)} records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "AeroRoomMatch.h"
#include "JsonRead.h"
#include "GameSeat.h"

namespace {

using jz::AeroRoomMatch;
using jz::json;

void check(bool condition) {
    if (!condition) std::abort();
}

const std::vector<std::string> MEMBERS{"m-1", "m-2", "m-9", ""};
const std::vector<std::string> TYPES{"AERO_ROLL", "AERO_MOVE", "AERO_RESTART", "AERO_END", "roll"};
const std::set<std::string> CODES{"forbidden", "invalid_choice", "stale_action", "not_your_turn",
                                  "action_not_available"};

std::string text_or_pick(const json& record, const char* key, const std::vector<std::string>& choices) {
    const json* value = jz::field(record, key);
    if (value && value->is_string()) return value->get<std::string>();
    if (auto index = value ? jz::whole_number(*value, 0, 1000) : std::nullopt)
        return choices[size_t(*index) % choices.size()];
    return choices.front();
}

void check_views(const AeroRoomMatch& match, int64_t now) {
    for (const char* member : {"m-1", "m-2"})
        if (match.seat_of(member) >= 0) check(AeroRoomMatch::valid_view(match.view_for(member, now)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = jz::parse_json(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed || !parsed->is_array()) return 0;
    std::vector<jz::GameSeat> seats{{"human", "m-1", "Ann", "C01", true},
                                    {"human", "m-2", "%s%d", "C02", true},
                                    {"ai", "", "飞行伙伴 1", "AI", true},
                                    {"ai", "", "飞行伙伴 2", "AI", true}};
    AeroRoomMatch match(7);
    int64_t now = 1000;
    match.setup(seats, "0123456789abcdef01234567", now);
    for (const json& step : *parsed) {
        const int64_t wait = jz::read_whole(step, "wait", 0, 120000).value_or(0);
        now += wait;
        match.advance(now);
        // The current ids stand in for a payload that names none, so commands also get through.
        json payload = jz::field(step, "payload") ? step["payload"] : json::object();
        if (payload.is_object() && !payload.contains("matchId")) payload["matchId"] = match.match_id();
        if (payload.is_object() && !payload.contains("turnId")) payload["turnId"] = match.turn_id();
        const std::string member = text_or_pick(step, "member", MEMBERS);
        if (member == "offline") match.set_online("m-2", false);
        if (member == "handover") match.hand_over_to_ai("m-2");

        const int64_t version = match.version();
        const size_t memo = match.request_memo().size();
        const json before = match.view_for("m-1", now);
        const json answer = match.command(member, text_or_pick(step, "type", TYPES), payload,
                                          jz::read_string(step, "rid", "r"), now);
        check(answer.is_object() && jz::field(answer, "ok") && answer["ok"].is_boolean());
        if (!answer["ok"].get<bool>()) {
            check(CODES.count(jz::read_string(answer, "error")) == 1);
            check(match.version() == version);
            check(match.request_memo().size() == memo);
            check(match.view_for("m-1", now) == before);
        }
        check(match.request_memo().size() <= AeroRoomMatch::MAX_REQUESTS);
        check_views(match, now);
    }
    return 0;
}
