#pragma once
// The host's authoritative aeroplane chess match of a room: seats and their teams, timed phases
// so every device can show the roll and the flight, a time limit for humans, automatic play for
// AI and offline seats, commands with repeatable request ids, the log and the view of each seat.
// It keeps no clock: every timed operation takes the host's monotonic `now_ms`.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "AeroMatch.h"
#include "AeroPlan.h"
#include "AeroEngine.h"
#include "GameSeat.h"
#include "JorviZetProtocol.h"

namespace jz {

using json = nlohmann::json;

class AeroRoomMatch final : public AeroEngine {
public:
    enum class Phase : uint8_t { Roll, Rolling, Choose, Moving, Skip, Finished };

    static constexpr int RULES_VERSION = JorviZetProtocol::AEROPLANE_RULES_VERSION;
    static constexpr int64_t ROLL_MS = 800;
    static constexpr int64_t SKIP_MS = 1100;
    static constexpr int64_t AI_MS = 700;
    static constexpr int64_t HUMAN_MS = 30000;
    static constexpr size_t MAX_REQUESTS = 512;
    static constexpr std::array<std::string_view, 6> PHASES{"roll", "rolling", "choose", "moving", "skip", "finished"};
    static constexpr size_t MAX_LOGS = 24;
    // The largest id and age a receiver accepts.
    static constexpr int64_t MAX_ID = 1000000000;
    static constexpr size_t MAX_REQUEST_ID = 96;

    // Seeded from the operating system's secure source.
    AeroRoomMatch();
    // The die's generator seeded with `seed`, so a seed and a command script replay a match.
    explicit AeroRoomMatch(uint64_t seed);

    // Starts the match: 2 to 4 seats in room order get the teams 0, 2 / 0, 1, 2 / 0, 1, 2, 3.
    void setup(const std::vector<GameSeat>& players, const std::string& match_id, int64_t now_ms);

    // The `AeroView` of the member's seat; "selfSeat" -1 for a member without a human seat.
    json view_for(const std::string& member_id, int64_t now_ms) const;
    // The human seat of the member, else -1.
    int seat_of(const std::string& member_id) const;
    // The seat of the playing team.
    int current_seat() const;
    AeroMatch& rules() { return _rules; }
    const AeroMatch& rules() const { return _rules; }
    Phase phase() const { return _phase; }
    int64_t round_id() const { return _round_id; }
    const std::deque<std::string>& logs() const { return _logs; }

    // A number (whole or real) that is finite, has no fraction and lies in low..high.
    static bool integer(const json& value, int64_t low, int64_t high);
    // Four teams of four positions, each -1..57.
    static bool valid_pieces(const json& value);
    // Whether a record is a well-formed `AeroView`.
    static bool valid_view(const json& view);
    // How long showing the move takes, in ms; the "moving" phase lasts this long.
    static int64_t movement_ms(const AeroPlan& plan);

    // MatchEngine / AeroEngine
    json seats() const override { return _seats; }
    void set_online(const std::string& member_id, bool online) override;
    void hand_over_to_ai(const std::string& member_id) override;
    std::optional<json> view_for_member(const std::string& member_id, int64_t now_ms) override;
    // AERO_ROLL, AERO_MOVE and AERO_RESTART with {"matchId", "turnId"} (and "piece" to move).
    json command(const std::string& member_id, const std::string& type, const json& payload,
                 const std::string& request_id, int64_t now_ms) override;
    // Performs at most one due step: the end of the roll, the move or the skip, or a seat's automatic action.
    void advance(int64_t now_ms) override;
    const std::string& match_id() const override { return _match_id; }
    int64_t turn_id() const override { return _turn_id; }

private:
    struct Move {
        int64_t id = 0;
        AeroPlan plan;
        AeroMatch::Pieces before{};
        int64_t started_ms = 0;
        int64_t total_ms = 0;
    };

    // The first failing check of a command, or nothing when it may go ahead.
    std::optional<json> refusal(int seat, const std::string& member_id, std::string_view action, int64_t turn,
                                int piece) const;
    void restart(int64_t now_ms);
    void roll(int64_t now_ms);
    void move(int piece, int64_t now_ms);
    void start_turn_timers(int64_t now_ms);
    // Whether the engine plays for the seat: an AI seat, or a human one that is offline.
    bool automatic(int seat) const;
    int team_of(int seat) const;
    std::string name_of(int seat) const;
    void log(std::string line);
    json move_view(int64_t now_ms) const;

    AeroMatch _rules;
    json _seats = json::array();
    std::vector<int> _teams;
    std::string _match_id;
    int64_t _turn_id = 1;
    int64_t _round_id = 1;
    Phase _phase = Phase::Roll;
    std::optional<Move> _move;
    int64_t _move_serial = 0;
    int64_t _roll_serial = 0;
    std::deque<std::string> _logs;
    int64_t _deadline_ms = 0;
    int64_t _automatic_ms = 0;
};

}  // namespace jz
