/*
 * Gathers one decision from each listed seat and lets ClaimPriority choose among them.
 */
#include "ClaimsWindow.h"

#include <algorithm>

#include "ClaimPriority.h"

namespace jz {

bool ClaimsWindow::includes(int seat) const { return std::find(_seats.begin(), _seats.end(), seat) != _seats.end(); }

bool ClaimsWindow::decide(int seat, AIDecision decision) {
    if (!includes(seat)) return false;
    // emplace leaves an existing entry alone, which is what makes the first decision final.
    return _decisions.emplace(seat, std::move(decision)).second;
}

bool ClaimsWindow::complete() const {
    return std::all_of(_seats.begin(), _seats.end(), [this](int seat) { return decided(seat); });
}

int ClaimsWindow::winner(int discarder) const {
    std::vector<std::pair<int, std::string>> claims;
    for (const auto& [seat, decision] : _decisions) claims.emplace_back(seat, decision.action);
    // The result is a position in claims, not a seat, so it is mapped back below.
    const int best = ClaimPriority::winner(claims, discarder);
    return best < 0 ? -1 : claims[size_t(best)].first;
}

}  // namespace jz
