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

    // How far from a square the finders may stand: the cosine of the angle between the two axes,
    // the shorter axis against the longer, the largest module size against the smallest, and how
    // many triples are kept.
    struct Limits {
        double max_cos = 0.35;
        double min_ratio = 0.7;
        double max_size_ratio = 1.6;
        size_t max_triples = MAX_TRIPLES;
    };

    // At most max_triples ordered triples, the nearest to a square first.
    static std::vector<Triple> choose(std::vector<Candidate> candidates, const Limits& limits);
    static std::vector<Triple> choose(std::vector<Candidate> candidates);
};

}  // namespace jz
