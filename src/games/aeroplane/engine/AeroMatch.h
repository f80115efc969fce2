#pragma once
// The rules of four-colour aeroplane chess and nothing else: sixteen planes, whose turn it is,
// the die, captures, shortcuts, the finish and the AI's choice. No timers, seats or network;
// the die comes from the match's own seeded generator, so a seed replays a game exactly.
#include <array>
#include <cstdint>
#include <vector>

#include "AeroPlan.h"
#include "GameRandom.h"

namespace jz {

class AeroMatch {
public:
    enum class Phase : uint8_t { Roll, Choose, Skip, Moving, Finished };

    static constexpr int TEAMS = 4;
    static constexpr int PLANES = 4;
    static constexpr int RING = 52;
    static constexpr std::array<int, TEAMS> OFFSETS{43, 4, 17, 30};
    static constexpr int HANGAR = -1;
    static constexpr int LAST_RING = 50;  // the last progress on the shared ring
    static constexpr int FINISH = 57;
    static constexpr int FLIGHT_FROM = 18;
    static constexpr int FLIGHT_TO = 30;
    static constexpr int JUMP = 4;

    using Pieces = std::array<std::array<int, PLANES>, TEAMS>;

    // Seeded from the operating system's secure source.
    AeroMatch();
    explicit AeroMatch(uint64_t seed);

    // A new game: every plane in its hangar, team 0 to roll. Keeps `active_teams` and the generator.
    void reset();
    // A draw of 1..6 handed to `accept_roll`; 0 (and no draw) outside "roll" or after a win.
    int roll();
    // Takes `value` as the die; 0 and no change unless in "roll", without a winner, value 1..6.
    int accept_roll(int value);
    // The planes of the playing team that may move on the die, ascending; empty outside "choose".
    std::vector<int> legal_pieces() const;
    // The ring cell of a team's progress 1..50, else -1.
    static int global_cell(int team, int progress);
    // The colour team of a ring cell.
    static int tile_team(int cell) { return (cell + 3) % TEAMS; }
    // The move of that plane of the playing team on the die; an empty plan when it may not move.
    AeroPlan plan(int piece) const;
    // Applies `plan(piece)` and returns it; nothing changes on an empty plan.
    AeroPlan move(int piece);
    // Closes a turn in "skip" or "moving": "finished" after a win, else the next roll (the same
    // team after a six that was not the third in a row).
    void end_turn();
    int arrived(int team) const;
    // The plane an AI player moves now, or -1 when none may move.
    int ai_piece() const;

    Pieces pieces{};
    int turn = 0;
    int die = 0;
    Phase phase = Phase::Roll;
    int winner = -1;
    int sixes = 0;
    int rounds = 1;
    std::vector<int> active_teams{0, 1, 2, 3};

private:
    bool movable(int progress) const;
    // Four times the AI's score of a plan, so the comparison stays in whole numbers.
    static int score4(const AeroPlan& plan);

    GameRandom _random;
};

}  // namespace jz
