/*
 * Locates alignment patterns, measures how far a finder is turned and reads the module grid
 * through a perspective map. Both alignment searches score a grid of candidate centres, give up
 * when the best is below 16, and average the equally good points around the winner; one probes
 * along the picture's axes, the other along the symbol's. No state is kept between calls.
 */
#include "QrSymbolSampler.h"

#include <cmath>

namespace jz {

namespace {

// Scaled by one module these steps land on the pattern's light ring, by two on its dark ring.
constexpr int DIRECTIONS[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};

// The mean of the whole-pixel offsets of `around`, up to r either way, that share the highest score.
template <typename Score>
QrSymbolSampler::Point mean_of_best(QrSymbolSampler::Point around, int r, const Score& score) {
    // Scores are never negative, so starting at -1 makes the first point count and n ends above
    // zero. Averaging the ties gives the middle of the plateau: tied offsets 0, 1 and 2 give 1.
    int top = -1;
    double sx = 0, sy = 0;
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const QrSymbolSampler::Point p{around.x + dx, around.y + dy};
            const int s = score(p);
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
    return {sx / n, sy / n};
}

}  // namespace

int QrSymbolSampler::alignment_score(const QrBitImage& bits, Point c, double module) {
    // The centre counts double, making 2 + 8 + 8 = 18. A solid dark area gets 10 and a solid light
    // one 8, both well short of a match.
    int score = bits.dark_at(c.x, c.y) ? 2 : 0;
    for (const auto& d : DIRECTIONS) {
        if (!bits.dark_at(c.x + d[0] * module, c.y + d[1] * module)) ++score;
        if (bits.dark_at(c.x + 2 * d[0] * module, c.y + 2 * d[1] * module)) ++score;
    }
    return score;
}

std::optional<QrSymbolSampler::Point> QrSymbolSampler::find_alignment(const QrBitImage& bits, Point expected,
                                                                      double module) {
    // Refuses NaN as well, and bounds the search radius computed from `module`.
    if (!(module > 0 && module < bits.width() + bits.height())) return std::nullopt;
    const int radius = int(4 * module);
    // Steps of a third of a module, but at least one pixel so that the loops advance. Modules of 9
    // pixels give offsets from -36 to 36 by 3, or 25 x 25 points.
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
    // A score of 16 still allows two wrong ring points, or a wrong centre alone.
    if (best < 16) return std::nullopt;

    // Refine: the mean of every nearby point that shares the highest score.
    return mean_of_best(found, int(std::ceil(1.5 * module)), [&](Point p) { return alignment_score(bits, p, module); });
}

// `a` and `b` are one-module steps along the symbol's axes, so the rings are probed at its own
// slant. With a = (module, 0) and b = (0, module) the result equals that of alignment_score.
int QrSymbolSampler::alignment_score_along(const QrBitImage& bits, Point c, Point a, Point b) {
    const Point directions[8] = {a, {-a.x, -a.y}, b, {-b.x, -b.y}, {a.x + b.x, a.y + b.y}, {-a.x - b.x, -a.y - b.y},
                                 {a.x - b.x, a.y - b.y}, {b.x - a.x, b.y - a.y}};
    int score = bits.dark_at(c.x, c.y) ? 2 : 0;
    for (const Point& d : directions) {
        if (!bits.dark_at(c.x + d.x, c.y + d.y)) ++score;
        if (bits.dark_at(c.x + 2 * d.x, c.y + 2 * d.y)) ++score;
    }
    return score;
}

std::optional<QrSymbolSampler::Point> QrSymbolSampler::find_alignment_along(const QrBitImage& bits, Point expected,
                                                                            Point across, Point down, double reach) {
    // The geometric mean of both step lengths stands for one module size, as perspective can make
    // them differ.
    const double module = std::sqrt(std::hypot(across.x, across.y) * std::hypot(down.x, down.y));
    if (!(module >= 0.5 && module < bits.width() + bits.height() && reach > 0 && reach < 64)) return std::nullopt;
    // Three steps a module: a reach of 4 gives 12 steps each way, or 25 x 25 points.
    const int steps = int(reach * 3);
    int best = -1, best_distance = 0;
    Point found;
    for (int j = -steps; j <= steps; ++j)
        for (int i = -steps; i <= steps; ++i) {
            const Point p{expected.x + (i * across.x + j * down.x) / 3, expected.y + (i * across.y + j * down.y) / 3};
            const int s = alignment_score_along(bits, p, across, down);
            // Counted in grid steps rather than pixels, so a foreshortened axis is not favoured.
            const int distance = i * i + j * j;
            if (s > best || (s == best && distance < best_distance)) {
                best = s;
                best_distance = distance;
                found = p;
            }
        }
    if (best < 16) return std::nullopt;
    return mean_of_best(found, int(std::ceil(module)), [&](Point p) { return alignment_score_along(bits, p, across, down); });
}

std::optional<double> QrSymbolSampler::finder_turn(const QrBitImage& bits, Point centre, double module) {
    constexpr int RAYS = 48;
    if (!(module > 0 && module < 64)) return std::nullopt;
    double sx = 0, sy = 0;
    int crossed = 0;
    for (int k = 0; k < RAYS; ++k) {
        const double angle = 2 * M_PI * k / RAYS, dx = std::cos(angle), dy = std::sin(angle);
        // Centre dark, then light, then the dark ring, then light beyond it.
        int phase = 0;
        // The corner of an upright finder is 3.5 * sqrt(2), about 4.95 modules from its centre, so
        // 6 modules reach past it.
        for (double t = 0; t < 6 * module && phase < 3; t += 0.5) {
            const bool dark = bits.dark_at(centre.x + t * dx, centre.y + t * dy);
            // Even phases wait for a light pixel and odd ones for a dark pixel, so phase 3 is
            // reached on leaving the dark ring.
            if (dark == (phase % 2 == 1)) ++phase;
            if (phase == 3) {
                // Multiplying the angle by 4 makes the four corners reinforce each other: 45, 135,
                // 225 and 315 degrees all become 180. The longer corner rays then decide the
                // direction of the sum.
                sx += t * std::cos(4 * angle);
                sy += t * std::sin(4 * angle);
                ++crossed;
            }
        }
    }
    if (crossed < RAYS / 2 || (sx == 0 && sy == 0)) return std::nullopt;
    // An upright square sums towards pi, hence the subtraction. Turned by 10 degrees its corners
    // point to 220, which atan2 gives as -140; (-140 - 180) / 4 = -80, and a quarter turn more
    // gives 10.
    const double turn = (std::atan2(sy, sx) - M_PI) / 4;
    return turn < 0 ? turn + M_PI / 2 : turn;
}

QrMatrix QrSymbolSampler::sample(const QrBitImage& bits, const QrPerspective& map, int dim) {
    static constexpr double OFFSETS[5][2] = {{0.5, 0.5}, {0.25, 0.5}, {0.75, 0.5}, {0.5, 0.25}, {0.5, 0.75}};
    QrMatrix out(dim);
    for (int y = 0; y < dim; ++y)
        for (int x = 0; x < dim; ++x) {
            int votes = 0;
            for (const auto& o : OFFSETS) {
                const std::optional<Point> p = map.map(x + o[0], y + o[1]);
                // A point the map cannot place casts no vote and so counts as light.
                if (p && bits.dark_at(p->x, p->y)) ++votes;
            }
            out.set(y, x, votes >= 3);
        }
    return out;
}

}  // namespace jz
