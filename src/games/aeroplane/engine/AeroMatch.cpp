/*
 * Plays a turn as a chain of phases: a roll leads to Choose or Skip, `move` leads from Choose to
 * Moving, and `end_turn` closes Skip or Moving and opens the next roll or finishes the game. A
 * call in the wrong phase changes nothing. `plan` works out a move without touching the board, so
 * `move` and the AI share the same rules. Progress counts from a team's own start, and
 * `global_cell` turns it into a shared ring cell to compare teams.
 */
#include "AeroMatch.h"

#include <algorithm>

#include "SecureRandom.h"

namespace jz {

AeroMatch::AeroMatch() : AeroMatch(secure_u64()) {}

AeroMatch::AeroMatch(uint64_t seed) : _random(seed) { reset(); }

void AeroMatch::reset() {
    for (auto& team : pieces) team.fill(HANGAR);
    turn = 0;
    die = 0;
    phase = Phase::Roll;
    winner = -1;
    sixes = 0;
    rounds = 1;
}

int AeroMatch::roll() {
    // Checked here although `accept_roll` checks too: a refused call must not use up a draw, or a
    // seed would no longer replay the same game.
    if (phase != Phase::Roll || winner >= 0) return 0;
    return accept_roll(int(_random.range(1, 6)));
}

int AeroMatch::accept_roll(int value) {
    if (phase != Phase::Roll || winner >= 0 || value < 1 || value > 6) return 0;
    die = value;
    sixes = value == 6 ? sixes + 1 : 0;
    // A third six in a row forfeits the move, as does a die that no plane can use.
    phase = sixes >= 3 ? Phase::Skip : Phase::Choose;
    if (phase == Phase::Choose && legal_pieces().empty()) phase = Phase::Skip;
    return value;
}

bool AeroMatch::movable(int progress) const {
    // A plane in the hangar needs a 5 or 6; one that is out can move on any die until it has
    // finished.
    return progress != FINISH && (progress >= 0 || die >= 5);
}

std::vector<int> AeroMatch::legal_pieces() const {
    std::vector<int> out;
    if (phase != Phase::Choose) return out;
    for (int piece = 0; piece < PLANES; ++piece)
        if (movable(pieces[size_t(turn)][size_t(piece)])) out.push_back(piece);
    return out;
}

int AeroMatch::global_cell(int team, int progress) {
    if (team < 0 || team >= TEAMS || progress < 1 || progress > LAST_RING) return -1;
    // Team 0 at progress 10 stands on (43 + 10) % 52 = 1. The hangar, progress 0 and everything
    // past 50 give -1, since no other team can meet a plane there.
    return (OFFSETS[size_t(team)] + progress) % RING;
}

AeroPlan AeroMatch::plan(int piece) const {
    AeroPlan out;
    if (phase != Phase::Choose || piece < 0 || piece >= PLANES) return out;
    const int from = pieces[size_t(turn)][size_t(piece)];
    if (!movable(from)) return out;
    out.team = turn;
    out.piece = piece;
    out.from = from;
    if (from == HANGAR) {
        out.to = 0;
        out.add_step(0);
        out.add_event(AeroPlan::Event::Launch);
        return out;
    }
    int at = from, direction = 1;
    for (int step = 0; step < die; ++step) {
        // From 55 with a 4 the steps are 56, 57, 56, 55, so the plane ends where it began.
        if (at == FINISH) direction = -1;  // an overshoot bounces back from the finish
        at += direction;
        out.add_step(at);
    }
    if (at >= 1 && at <= LAST_RING) {
        // Landing on 14 jumps to 18, and the check below then flies on to 30. 18 itself is left to
        // the flight, and 50 has no jump because 54 lies beyond the ring.
        if (at != FLIGHT_FROM && at % 4 == 2 && at + JUMP <= LAST_RING) {
            at += JUMP;
            out.add_step(at);
            out.add_event(AeroPlan::Event::Jump);
        }
        if (at == FLIGHT_FROM) {
            at = FLIGHT_TO;
            out.add_step(at);
            out.add_event(AeroPlan::Event::Flight);
        }
    }
    if (at == FINISH) out.add_event(AeroPlan::Event::Finish);
    out.to = at;
    const int cell = global_cell(turn, at);
    // Off the ring nothing can be captured. Leaving here also keeps -1 from matching planes in
    // their hangars in the loop below.
    if (cell < 0) return out;
    for (int team = 0; team < TEAMS; ++team) {
        if (team == turn) continue;
        // Only the final cell counts, not cells passed on the way; every rival plane standing
        // there is captured.
        for (int other = 0; other < PLANES; ++other)
            if (global_cell(team, pieces[size_t(team)][size_t(other)]) == cell)
                out.captures[out.capture_count++] = {team, other};
    }
    return out;
}

AeroPlan AeroMatch::move(int piece) {
    AeroPlan planned = plan(piece);
    if (planned.empty()) return planned;
    pieces[size_t(turn)][size_t(piece)] = planned.to;
    for (uint8_t i = 0; i < planned.capture_count; ++i)
        pieces[size_t(planned.captures[i].team)][size_t(planned.captures[i].piece)] = HANGAR;
    phase = Phase::Moving;
    // The winner is known now, but the phase stays Moving until `end_turn` makes it Finished.
    if (arrived(turn) == PLANES) winner = turn;
    return planned;
}

void AeroMatch::end_turn() {
    if (phase != Phase::Skip && phase != Phase::Moving) return;
    if (winner >= 0) {
        phase = Phase::Finished;
        return;
    }
    // A first or second six keeps the turn and the count of sixes. The emptiness check also guards
    // the modulo below.
    if ((die != 6 || sixes >= 3) && !active_teams.empty()) {
        auto at = std::find(active_teams.begin(), active_teams.end(), turn);
        const size_t next = at == active_teams.end() ? 0 : size_t(at - active_teams.begin() + 1) % active_teams.size();
        turn = active_teams[next];
        sixes = 0;
        // Coming back to the first active team starts a new round; a team missing from the list
        // also passes the turn to that first one.
        if (next == 0) ++rounds;
    }
    phase = Phase::Roll;
}

int AeroMatch::arrived(int team) const {
    if (team < 0 || team >= TEAMS) return 0;
    const auto& planes = pieces[size_t(team)];
    return int(std::count(planes.begin(), planes.end(), FINISH));
}

int AeroMatch::score4(const AeroPlan& plan) {
    // A launch scores 0 + 48, so a plain move to 49 beats it and one to 47 does not. A flight to
    // 30 scores 130, and one capture adds 400.
    int score = plan.to + 400 * plan.capture_count;
    if (plan.has(AeroPlan::Event::Finish)) score += 800;
    if (plan.has(AeroPlan::Event::Launch)) score += 48;
    if (plan.has(AeroPlan::Event::Flight)) score += 100;
    return score;
}

int AeroMatch::ai_piece() const {
    int best = -1, best_score = 0;
    for (int piece : legal_pieces()) {
        const int score = score4(plan(piece));
        // Only a strictly higher score replaces the choice, so on a tie the lowest plane number
        // wins.
        if (best < 0 || score > best_score) {
            best = piece;
            best_score = score;
        }
    }
    return best;
}

}  // namespace jz
