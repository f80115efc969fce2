#pragma once
// The record of a won room game that the victory card shows: the champion's row, every seated
// player's row (champion first, then seat order), which game of the match it was, the round in
// which it was won and when the record was made ("YYYY-MM-DD HH:MM"). Empty: nothing to show.
#include <QString>
#include <cstdint>
#include <vector>

namespace jz {

struct AeroVictoryRow {
    QString name;  // one line, at most 24 code points
    int team = 0;
    int arrived = 0;  // planes of the team at the finish
    bool ai = false;
    bool operator==(const AeroVictoryRow&) const = default;
};

struct AeroVictorySummary {
    AeroVictoryRow winner;
    std::vector<AeroVictoryRow> players;
    int64_t round = 0;
    int64_t turns = 0;
    QString time;

    bool empty() const { return players.empty(); }
    bool operator==(const AeroVictorySummary&) const = default;
};

}  // namespace jz
