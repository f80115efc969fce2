/*
 * Turns each claim into one number, action first and seating distance second; the lowest wins.
 */
#include "ClaimPriority.h"

namespace jz {

int ClaimPriority::priority(const std::string& action) {
    if (action == "hu") return 0;
    if (action == "gang" || action == "peng") return 1;
    if (action == "chi") return 2;
    return 9;
}

int ClaimPriority::rank(const std::string& action, int seat, int discarder) {
    // The second modulo mends a negative remainder: seat 0 after discarder 3 gives -3, then 1.
    int distance = ((seat - discarder) % SEATS + SEATS) % SEATS;
    // A peng three seats away ranks 13, still ahead of the next seat's chi at 21.
    return priority(action) * 10 + distance;
}

int ClaimPriority::winner(const std::vector<std::pair<int, std::string>>& claims, int discarder) {
    int best = -1, best_rank = 0;
    for (size_t i = 0; i < claims.size(); ++i) {
        const auto& [seat, action] = claims[i];
        if (action == "pass") continue;
        int r = rank(action, seat, discarder);
        if (best < 0 || r < best_rank) {
            best = int(i);
            best_rank = r;
        }
    }
    return best;
}

}  // namespace jz
