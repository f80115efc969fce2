#pragma once
// A small island match for tests: named human members and AI seats, the catalogues loaded so
// log lines render, and helpers that send the room's messages.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommandResult.h"
#include "GameSeat.h"
#include "I18n.h"
#include "IslandMatch.h"

namespace island_test {

using jz::json;

const json OK = jz::command_ok();
inline json error(const char* code) { return jz::command_error(code); }

inline json seat_records(int humans, int ais) {
    json seats = json::array();
    for (int i = 0; i < humans; ++i)
        seats.push_back({{"kind", "human"}, {"memberId", "m" + std::to_string(i)}, {"name", "玩家" + std::to_string(i)},
                         {"avatar", "C01"}, {"online", true}});
    for (int i = 0; i < ais; ++i)
        seats.push_back({{"kind", "ai"}, {"memberId", ""}, {"name", "海岛伙伴 " + std::to_string(i + 1)},
                         {"avatar", "AI"}, {"online", true}});
    return seats;
}

class IslandMatchTest : public ::testing::Test {
protected:
    static constexpr const char* ID = "0123456789abcdef01234567";

    // Humans first, then AI seats; `playing` skips setup and characters.
    void start(int humans, int ais, bool playing = true, uint64_t seed = 1) {
        match.setup(seat_records(humans, ais), ID, now, !playing, !playing);
        match.rng.seed(seed);
    }
    jz::IslandState& st() { return match.state(); }
    json& player(int seat) { return st().player(seat); }
    json& cell(int index) { return st().cell(index); }
    void own(int index, int seat, int level = 1, int mortgage = 0) {
        cell(index)["owner"] = seat;
        cell(index)["level"] = level;
        cell(index)["mortgage"] = mortgage;
    }
    std::string member(int seat) const { return match.state().player(seat)["memberId"]; }

    // A play message of the current seat (or `seat`) with the current turn id.
    json send(const std::string& type, json payload = json::object(), int seat = -1, const std::string& request = "") {
        if (seat < 0) seat = int(st().current_seat);
        if (!payload.contains("matchId")) payload["matchId"] = ID;
        if (!payload.contains("turnId")) payload["turnId"] = st().turn_id;
        return match.command(member(seat), type, payload, request.empty() ? "r" + std::to_string(++requests) : request, now);
    }
    // The types of the events from `after` on.
    std::vector<std::string> event_types(int64_t after = 0) const {
        std::vector<std::string> out;
        for (const json& e : match.feed().events())
            if (e["id"].get<int64_t>() > after) out.push_back(e["type"]);
        return out;
    }
    const json* last_event(const std::string& type) const {
        const json* found = nullptr;
        for (const json& e : match.feed().events())
            if (e["type"] == type) found = &e;
        return found;
    }
    std::string line(size_t i = 0) const { return match.feed().lines().at(i); }
    const json& message(size_t i = 0) const { return match.feed().messages().at(i); }
    // Runs frames until the move ends.
    void finish_move() {
        now = std::max(now, st().move_end_ms);
        match.advance(now);
    }

    // The current seat walks two cells onto `index` (2 to 39) and lands there.
    void arrive(int index) {
        player(int(st().current_seat))["position"] = index - 2;
        st().dice[0] = st().dice[1] = 1;
        match.move(now, 2, false);
        finish_move();
    }
    // Seeds the match generator with the first seed whose fresh draws satisfy `wanted`.
    template <typename Wanted>
    void seed_where(Wanted wanted) {
        for (uint64_t seed = 1;; ++seed) {
            jz::GameRandom probe(seed);
            if (wanted(probe)) {
                match.rng.seed(seed);
                return;
            }
        }
    }
    // The whole state as one record, to show that a refusal changed nothing.
    json snapshot() const {
        const jz::IslandState& s = match.state();
        return {{"players", s.players}, {"board", s.board}, {"phase", s.phase}, {"roadblocks", s.roadblocks},
                {"service", s.service}, {"debt", s.pending_debt}, {"flags", {s.item_used, s.upgrade_used, s.purchased_this_turn}},
                {"version", match.version()}, {"memo", match.request_memo().size()}, {"events", match.feed().sequence()}};
    }

    jz::I18n i18n;
    jz::IslandMatch match;
    int64_t now = 100000;
    int requests = 0;
};

}  // namespace island_test
