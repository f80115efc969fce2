#pragma once
// The claims on one discard (or on a kong that may be robbed): the seats that may answer, the
// final decision of each, and which single claim wins once all have decided.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "JorviZetAI.h"

namespace jz {

class ClaimsWindow {
public:
    ClaimsWindow(std::vector<int> seats, int64_t opened_ms) : _seats(std::move(seats)), _opened_ms(opened_ms) {}

    const std::vector<int>& seats() const { return _seats; }
    int64_t opened_ms() const { return _opened_ms; }
    bool includes(int seat) const;
    bool decided(int seat) const { return _decisions.count(seat) > 0; }
    // A decision is final: a second one for the same seat is ignored (false).
    bool decide(int seat, AIDecision decision);
    bool complete() const;

    // The seat of the winning claim by `ClaimPriority`; -1 when every seat passed.
    int winner(int discarder) const;
    const AIDecision& decision(int seat) const { return _decisions.at(seat); }

private:
    std::vector<int> _seats;  // in the hand engine's order of its offers
    std::map<int, AIDecision> _decisions;
    int64_t _opened_ms = 0;
};

}  // namespace jz
