#pragma once
// Picks the sets of three finder candidates most likely to be the corners of one symbol.
#include <array>
#include <vector>

#include "QrFinderSearch.h"

namespace jz {

class QrFinderTriples {
public:
    using Candidate = QrFinderSearch::Candidate;
    // Top-left, top-right, bottom-left in picture coordinates (y down).
    using Triple = std::array<Candidate, 3>;

    static constexpr size_t MAX_CANDIDATES = 10;
    static constexpr size_t MAX_TRIPLES = 6;

    // At most MAX_TRIPLES ordered triples, the nearest to a square first.
    static std::vector<Triple> choose(std::vector<Candidate> candidates);
};

}  // namespace jz
