// Any sequence of island commands from any member, with any payloads and pauses, against a
// seeded room match: one valid answer each, a refusal changes nothing that a seat sees, and the
// match's invariants hold after every step.
// Input: a JSON array of {"member" (text, or an index into the members), "type" (text, or an
// index into the types), "payload", "rid", "wait" (ms), "op" ("offline", "online", "handover",
// "finish")} records; a payload without "matchId" or "turnId" gets the current ones.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "GameSeat.h"
#include "I18n.h"
#include "IslandMatch.h"
#include "IslandSimulation.h"
#include "JorviZetProtocol.h"
#include "JsonRead.h"

namespace {

using jz::IslandMatch;
using jz::json;
using P = jz::JorviZetProtocol;

void check(bool condition, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

const std::vector<std::string> MEMBERS{"m-1", "m-2", "m-9", ""};
const std::vector<std::string> TYPES{
    P::ISLAND_CONFIGURE,    P::ISLAND_BEGIN,         P::ISLAND_CHARACTER,   P::ISLAND_ROLL,
    P::ISLAND_BUY,          P::ISLAND_SKIP,          P::ISLAND_UPGRADE,     P::ISLAND_END_TURN,
    P::ISLAND_PAY_DEBT,     P::ISLAND_CONCEDE,       P::ISLAND_LEAVE_SERVICE, P::ISLAND_FERRY,
    P::ISLAND_MORTGAGE,     P::ISLAND_REDEEM,        P::ISLAND_SELL,        P::ISLAND_BANK_REDEEM,
    P::ISLAND_USE_ITEM,     P::ISLAND_DISCARD_ITEM,  P::ISLAND_PURCHASE_ITEM, P::ISLAND_TRADE_OFFER,
    P::ISLAND_TRADE_ACCEPT, P::ISLAND_TRADE_REJECT,  P::ISLAND_TRADE_CANCEL, P::ISLAND_AUCTION_BID,
    P::ISLAND_AUCTION_PASS};
const std::set<std::string> CODES{"stale_action",    "not_seated",       "not_your_turn",   "round_over",
                                  "action_not_available", "invalid_choice", "character_locked",
                                  "character_taken", "game_in_progress", "invalid_options"};

std::string text_or_pick(const json& record, const char* key, const std::vector<std::string>& choices) {
    const json* value = jz::field(record, key);
    if (value && value->is_string()) return value->get<std::string>();
    if (auto index = value ? jz::whole_number(*value, 0, 1000) : std::nullopt)
        return choices[size_t(*index) % choices.size()];
    return choices.front();
}

// The views the human seats are sent (AI seats get none).
std::vector<json> seat_views(const IslandMatch& match, int64_t now) {
    std::vector<json> views;
    for (const json& seat : match.seats())
        if (jz::read_string(seat, "kind") == jz::GameSeat::HUMAN)
            views.push_back(match.view_for(jz::read_string(seat, "memberId"), now));
    return views;
}

}  // namespace

// Log lines are rendered through the catalogue.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static jz::I18n i18n;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = jz::parse_json(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed || !parsed->is_array()) return 0;
    const std::vector<jz::GameSeat> seats{{"human", "m-1", "Ann", "C01", true},
                                          {"human", "m-2", "%s%d", "C02", true},
                                          {"ai", "", "海岛伙伴 1", "AI", true},
                                          {"ai", "", "海岛伙伴 2", "AI", true}};
    int64_t now = 1000;
    auto match = IslandMatch::for_room(seats, "0123456789abcdef01234567", 7, now);
    int64_t seen_event = 0;
    for (const json& step : *parsed) {
        now += jz::read_whole(step, "wait", 0, 120000).value_or(0);
        match->advance(now);
        const std::string member = text_or_pick(step, "member", MEMBERS);
        const std::string op = jz::read_string(step, "op");
        if (op == "offline" || op == "online") match->set_online(member, op == "online");
        if (op == "handover") match->hand_over_to_ai(member);
        if (op == "finish") match->finish_early(now);
        if (!op.empty()) continue;

        json payload = jz::field(step, "payload") ? step["payload"] : json::object();
        if (payload.is_object() && !payload.contains("matchId")) payload["matchId"] = match->match_id();
        if (payload.is_object() && !payload.contains("turnId")) payload["turnId"] = match->state().turn_id;
        const int64_t version = match->version();
        const size_t memo = match->request_memo().size();
        const std::vector<json> before = seat_views(*match, now);
        const json answer = match->command(member, text_or_pick(step, "type", TYPES), payload,
                                           jz::read_string(step, "rid", "r"), now);
        if (jz::read_bool(answer, "ok")) {
            check(answer == json{{"ok", true}});
        } else {
            check(answer.is_object() && answer.size() == 2 && answer["ok"] == false);
            check(CODES.count(jz::read_string(answer, "error")) == 1);
            check(match->version() == version);
            check(match->request_memo().size() == memo);
            check(seat_views(*match, now) == before);
        }
        for (const std::string& fault : island_test::IslandSimulation::invariant_faults(*match, seen_event)) {
            std::fprintf(stderr, "%s\n", fault.c_str());
            std::abort();
        }
    }
    return 0;
}
