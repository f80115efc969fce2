/*
 * Lets room host tests run matches without real game rules. The modules from fake_games build a
 * fake engine for each match and note it in a shared MadeMatch, through which the test reaches the
 * engine the host now owns. The common template keeps the seats as JSON, records calls and signals
 * changes; the three game classes add only what their engine interface asks for. Tests steer a
 * match by setting public fields such as answer or current_phase.
 */
#pragma once
// Small match engines for the room host's tests: they keep seats, answer commands from a
// script, remember answers per member and request id, and record what the host asked of them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandResult.h"
#include "JsonRead.h"
#include "GameSeat.h"
#include "RequestMemo.h"
#include "AeroModule.h"
#include "GameModule.h"
#include "IslandModule.h"
#include "MahjongModule.h"

namespace jz::test {

struct EngineCall {
    std::string member;
    std::string type;
    json payload;
    std::string request_id;
};

// The game's engine interface is the base class, so one body serves all three; its inherited
// members need this-> because the base depends on the template parameter.
template <typename Engine>
class FakeMatch : public Engine {
public:
    explicit FakeMatch(const std::vector<GameSeat>& seats) : _seats(GameSeat::to_json(seats)) {}

    json seats() const override { return _seats; }
    void set_online(const std::string& member, bool online) override {
        // Recorded before the seat is looked up, so calls for a member without a seat show too,
        // though they change nothing.
        online_calls.emplace_back(member, online);
        const int seat = GameSeat::seat_of(_seats, member);
        if (seat < 0) return;
        _seats[seat]["online"] = online;
        this->changed();
    }
    void hand_over_to_ai(const std::string& member) override {
        handed_over.push_back(member);
        const int seat = GameSeat::seat_of(_seats, member);
        if (seat < 0) return;
        _seats[seat]["kind"] = "ai";
        // With the id cleared, the seat no longer belongs to the member, and later calls for that
        // member find no seat here.
        _seats[seat]["memberId"] = "";
        _seats[seat]["online"] = true;
        this->changed();
    }
    // A member without a seat still gets a view, with a negative selfSeat.
    std::optional<json> view_for_member(const std::string& member, int64_t now_ms) override {
        ++views_built;
        return json{{"selfSeat", GameSeat::seat_of(_seats, member)}, {"version", this->version()}, {"now", now_ms}};
    }
    json command(const std::string& member, const std::string& type, const json& payload,
                 const std::string& request_id, int64_t) override {
        // Repeats are recorded as well: the same member sending request "r-1" twice leaves two
        // calls, but the second gets the remembered answer and signals no change.
        calls.push_back({member, type, payload, request_id});
        const std::string key = RequestMemo::key(member, request_id);
        if (const json* known = this->request_memo().find(key)) return *known;
        // Copied, so setting answer later does not alter what earlier requests get back. Refusals
        // are remembered too, without a change signal.
        json result = answer;
        if (read_bool(result, "ok")) this->changed();
        return this->request_memo().remember(key, result);
    }
    void advance(int64_t now_ms) override { last_advance = now_ms; }

    // Signals a change, as an engine's own timers would.
    void poke() { this->changed(); }
    const json& seat_records() const { return _seats; }

    json answer = command_ok();
    std::vector<EngineCall> calls;
    std::vector<std::pair<std::string, bool>> online_calls;
    std::vector<std::string> handed_over;
    int views_built = 0;
    // -1 until the host first advances the match.
    int64_t last_advance = -1;

private:
    json _seats;
};

class FakeIsland final : public FakeMatch<IslandEngine> {
public:
    // Inside the initialiser's parentheses id means the parameter, which is moved into the field
    // of the same name.
    FakeIsland(const std::vector<GameSeat>& seats, std::string id) : FakeMatch(seats), id(std::move(id)) {}
    const std::string& match_id() const override { return id; }
    std::string phase() const override { return current_phase; }
    int rules_version() const override { return version_of_rules; }
    // Only moves the phase to "finished" and signals it; seats and answers stay as they were.
    void finish_early(int64_t) override {
        ++finished_early;
        current_phase = "finished";
        changed();
    }
    std::string id;
    std::string current_phase = "setup";
    int version_of_rules = 5;
    int finished_early = 0;
};

class FakeAero final : public FakeMatch<AeroEngine> {
public:
    FakeAero(const std::vector<GameSeat>& seats, std::string id) : FakeMatch(seats), id(std::move(id)) {}
    const std::string& match_id() const override { return id; }
    int64_t turn_id() const override { return turn; }
    std::string id;
    // Set by the test; no command moves it on.
    int64_t turn = 1;
};

class FakeMahjong final : public FakeMatch<MahjongEngine> {
public:
    FakeMahjong(const std::vector<GameSeat>& seats, json options) : FakeMatch(seats), current_options(std::move(options)) {}
    json options() const override { return current_options; }
    json current_options;
};

// What the fake games made last: a pointer to the latest engine (valid while the host holds it).
struct MadeMatch {
    // At most one of the three pointers is set, the one for the game made last.
    FakeMahjong* mahjong = nullptr;
    FakeIsland* island = nullptr;
    FakeAero* aero = nullptr;
    std::vector<GameSeat> seats;
    json options;
};

// The three games' modules over fake engines, recording each match they make in `made`.
inline GameModules fake_games(std::shared_ptr<MadeMatch> made) {
    // Each factory holds its own share of made, so the record lives as long as the modules do.
    GameModules games;
    games.push_back(std::make_unique<MahjongModule>(
        [made](const std::vector<GameSeat>& seats, const json& options, int64_t) -> std::unique_ptr<MahjongEngine> {
            // The plain pointer is noted before ownership passes to the caller, and dangles once
            // the host drops the match. The whole record is replaced, so pointers from an earlier
            // match are cleared.
            auto engine = std::make_unique<FakeMahjong>(seats, options);
            *made = MadeMatch{engine.get(), nullptr, nullptr, seats, options};
            return engine;
        }));
    games.push_back(std::make_unique<IslandModule>(
        [made](const std::vector<GameSeat>& seats, const std::string& id, int64_t) -> std::unique_ptr<IslandEngine> {
            // Island and aero matches get an id in place of options, so the record's options
            // become null JSON.
            auto engine = std::make_unique<FakeIsland>(seats, id);
            *made = MadeMatch{nullptr, engine.get(), nullptr, seats, json()};
            return engine;
        }));
    games.push_back(std::make_unique<AeroModule>(
        [made](const std::vector<GameSeat>& seats, const std::string& id, int64_t) -> std::unique_ptr<AeroEngine> {
            auto engine = std::make_unique<FakeAero>(seats, id);
            *made = MadeMatch{nullptr, nullptr, engine.get(), seats, json()};
            return engine;
        }));
    return games;
}

}  // namespace jz::test
