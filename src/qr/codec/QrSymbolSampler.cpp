#include "QrSymbolSampler.h"

#include <cmath>

namespace jz {

namespace {

constexpr int DIRECTIONS[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};

}  // namespace

int QrSymbolSampler::alignment_score(const QrBitImage& bits, Point c, double module) {
    int score = bits.dark_at(c.x, c.y) ? 2 : 0;
    for (const auto& d : DIRECTIONS) {
        if (!bits.dark_at(c.x + d[0] * module, c.y + d[1] * module)) ++score;
        if (bits.dark_at(c.x + 2 * d[0] * module, c.y + 2 * d[1] * module)) ++score;
    }
    return score;
}

std::optional<QrSymbolSampler::Point> QrSymbolSampler::find_alignment(const QrBitImage& bits, Point expected,
                                                                      double module) {
    if (!(module > 0 && module < bits.width() + bits.height())) return std::nullopt;
    const int radius = int(4 * module);
    const int step = std::max(1, int(module / 3));
    int best = -1;
    Point found;
    for (int dy = -radius; dy <= radius; dy += step)
        for (int dx = -radius; dx <= radius; dx += step) {
            const Point p{expected.x + dx, expected.y + dy};
            const int s = alignment_score(bits, p, module);
            if (s > best) {
                best = s;
                found = p;
            }
        }
    if (best < 16) return std::nullopt;

    // Refine: the mean of every nearby point that shares the highest score.
    const int r = int(std::ceil(1.5 * module));
    int top = -1;
    double sx = 0, sy = 0;
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const Point p{found.x + dx, found.y + dy};
            const int s = alignment_score(bits, p, module);
            if (s > top) {
                top = s;
                sx = sy = 0;
                n = 0;
            }
            if (s == top) {
                sx += p.x;
                sy += p.y;
                ++n;
            }
        }
    return Point{sx / n, sy / n};
}

QrMatrix QrSymbolSampler::sample(const QrBitImage& bits, const QrPerspective& map, int dim) {
    static constexpr double OFFSETS[5][2] = {{0.5, 0.5}, {0.25, 0.5}, {0.75, 0.5}, {0.5, 0.25}, {0.5, 0.75}};
    QrMatrix out(dim);
    for (int y = 0; y < dim; ++y)
        for (int x = 0; x < dim; ++x) {
            int votes = 0;
            for (const auto& o : OFFSETS) {
                const std::optional<Point> p = map.map(x + o[0], y + o[1]);
                if (p && bits.dark_at(p->x, p->y)) ++votes;
            }
            out.set(y, x, votes >= 3);
        }
    return out;
}

}  // namespace jz
