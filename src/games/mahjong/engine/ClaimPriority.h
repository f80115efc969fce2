#pragma once
// Which of the claims on one discard takes effect: a win before a kong or peng, those before a
// chi, and among equal claims the seat nearest after the discarder. Only one claim is applied.
#include <string>
#include <utility>
#include <vector>

namespace jz {

class ClaimPriority {
public:
    static constexpr int SEATS = 4;

    // "hu" 0, "gang" 1, "peng" 1, "chi" 2; any other action 9.
    static int priority(const std::string& action);
    // priority × 10 + the seat's distance after the discarder (1..3).
    static int rank(const std::string& action, int seat, int discarder);
    // Position of the winning claim among (seat, action) pairs, passes left out; -1 when all pass.
    static int winner(const std::vector<std::pair<int, std::string>>& claims, int discarder);
};

}  // namespace jz
