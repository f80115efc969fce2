/*
 * Tries each combination of three among the most often sighted candidates, drops those outside the
 * limits and ranks the rest by how far their two axes are from perpendicular and equal in length.
 * Both sorts are stable, so ties keep their earlier order and the same input gives the same
 * result.
 */
#include "QrFinderTriples.h"

#include <algorithm>
#include <cmath>

namespace jz {

namespace {

double distance(const QrFinderSearch::Candidate& a, const QrFinderSearch::Candidate& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct Scored {
    QrFinderTriples::Triple triple;
    double error;
};

}  // namespace

std::vector<QrFinderTriples::Triple> QrFinderTriples::choose(std::vector<Candidate> candidates, const Limits& limits) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.count > b.count; });
    // Bounds the triple loop below: 10 candidates make at most 120 combinations.
    if (candidates.size() > MAX_CANDIDATES) candidates.resize(MAX_CANDIDATES);

    std::vector<Scored> scored;
    const size_t n = candidates.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k) {
                const Candidate& p = candidates[i];
                const Candidate& q = candidates[j];
                const Candidate& r = candidates[k];
                const double smallest = std::min({p.size, q.size, r.size});
                const double largest = std::max({p.size, q.size, r.size});
                if (largest > limits.max_size_ratio * smallest) continue;
                // The top-left finder stands opposite the longest side.
                const double qr = distance(q, r), pr = distance(p, r), pq = distance(p, q);
                const Candidate *tl, *b, *c;
                if (qr >= pr && qr >= pq) tl = &p, b = &q, c = &r;
                else if (pr >= pq) tl = &q, b = &p, c = &r;
                else tl = &r, b = &p, c = &q;
                const double cross = (b->x - tl->x) * (c->y - tl->y) - (b->y - tl->y) * (c->x - tl->x);
                // With y down, a positive cross product puts b top-right and c bottom-left: (10,
                // 0) and (0, 10) from tl give 100. A mirrored symbol is ordered the same way, so
                // its matrix comes out transposed.
                if (!(cross > 0)) std::swap(b, c);
                const double ax = b->x - tl->x, ay = b->y - tl->y;
                const double bx = c->x - tl->x, by = c->y - tl->y;
                const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
                // The length test also keeps the divisions by la and lb below away from zero.
                if (la < 1 || lb < 1 || std::min(la, lb) < limits.min_ratio * std::max(la, lb)) continue;
                const double cos = std::abs(ax * bx + ay * by) / (la * lb);
                if (cos > limits.max_cos) continue;
                // Zero is a perfect square corner; lengths 80 and 100 with a cosine of 0.1 score
                // 0.1 + 0.2 = 0.3.
                scored.push_back({{*tl, *b, *c}, cos + std::abs(1 - la / lb)});
            }
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.error < b.error; });
    std::vector<Triple> out;
    for (size_t i = 0; i < scored.size() && i < limits.max_triples; ++i) out.push_back(scored[i].triple);
    return out;
}

std::vector<QrFinderTriples::Triple> QrFinderTriples::choose(std::vector<Candidate> candidates) {
    return choose(std::move(candidates), Limits{});
}

}  // namespace jz
