#include "QrExtraPasses.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "QrBlocks.h"
#include "QrFinderSearch.h"
#include "QrFinderTriples.h"
#include "QrPerspective.h"
#include "QrSymbolSampler.h"

namespace jz {

namespace {

using Point = QrPerspective::Point;
using Triple = QrFinderTriples::Triple;

// A grey picture without a block of this range shows no symbol: nothing to look at again.
constexpr int MIN_CONTRAST = 24;
// Alignment patterns are looked for this many modules around where the finders put them.
constexpr double ALIGNMENT_REACH = 8;
// Finder triples of a symbol turned in perspective stand further from a right angle and a square,
// and the finders differ more in size.
constexpr QrFinderTriples::Limits OBLIQUE{0.6, 0.5, 2.2, QrExtraPasses::MAX_TRIPLES};

class Budget {
public:
    explicit Budget(const QrImageSearch::MatrixReader& read) : _read(read) {}
    bool spent() const { return _sampled >= QrExtraPasses::MAX_SAMPLED; }
    std::string read(const QrMatrix& m) {
        ++_sampled;
        return _read(m);
    }

private:
    const QrImageSearch::MatrixReader& _read;
    int _sampled = 0;
};

// Whether most modules of the two timing patterns between the finders, seen through the map,
// alternate dark and light as they must: a cheap test before a whole matrix is sampled and read.
bool timing_checks_out(const QrBitImage& bits, const QrPerspective& map, int dim) {
    int agree = 0, total = 0;
    for (int i = 8; i <= dim - 9; ++i)
        for (const auto& [u, v] : {std::pair{i + 0.5, 6.5}, std::pair{6.5, i + 0.5}}) {
            const std::optional<Point> p = map.map(u, v);
            if (p && bits.dark_at(p->x, p->y) == (i % 2 == 0)) ++agree;
            ++total;
        }
    return 10 * agree >= 7 * total;
}

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }

// Of a finder's two edge directions, the one nearer to `along` (a unit vector), pointing its way.
Point edge_along(double turn, Point along) {
    Point d{std::cos(turn), std::sin(turn)};
    const Point e{-d.y, d.x};
    if (std::abs(e.x * along.x + e.y * along.y) > std::abs(d.x * along.x + d.y * along.y)) d = e;
    return d.x * along.x + d.y * along.y < 0 ? Point{-d.x, -d.y} : d;
}

// Where the symbol's last column, through the top-right finder, meets its last row, through the
// bottom-left one, each line drawn along its finder's own edges: the far corner's finder-like point
// under any perspective, which the other three finders cannot tell.
std::optional<Point> far_corner(const QrBitImage& bits, const Triple& triple) {
    const Point tl{triple[0].x, triple[0].y}, tr{triple[1].x, triple[1].y}, bl{triple[2].x, triple[2].y};
    const auto tr_turn = QrSymbolSampler::finder_turn(bits, tr, triple[1].size);
    const auto bl_turn = QrSymbolSampler::finder_turn(bits, bl, triple[2].size);
    if (!tr_turn || !bl_turn) return std::nullopt;
    const double across_length = std::hypot(tr.x - tl.x, tr.y - tl.y), down_length = std::hypot(bl.x - tl.x, bl.y - tl.y);
    const Point down = edge_along(*tr_turn, {(bl.x - tl.x) / down_length, (bl.y - tl.y) / down_length});
    const Point across = edge_along(*bl_turn, {(tr.x - tl.x) / across_length, (tr.y - tl.y) / across_length});
    const double cross = down.x * across.y - down.y * across.x;
    if (std::abs(cross) < 0.2) return std::nullopt;
    const double s = ((bl.x - tr.x) * across.y - (bl.y - tr.y) * across.x) / cross;
    const Point corner{tr.x + s * down.x, tr.y + s * down.y};
    // Far from the parallelogram's corner it is a misreading of an edge.
    const Point guess{tr.x + bl.x - tl.x, tr.y + bl.y - tl.y};
    if (std::hypot(corner.x - guess.x, corner.y - guess.y) > 0.35 * (across_length + down_length) / 2) return std::nullopt;
    return corner;
}

// Like the first search's reading of a triple, but the alignment pattern is looked for along the
// symbol's axes and further out; `parallelogram` also tries the map without it.
std::string read_triple(const QrBitImage& bits, const Triple& triple, bool parallelogram, Budget& budget) {
    const Point tl{triple[0].x, triple[0].y}, tr{triple[1].x, triple[1].y}, bl{triple[2].x, triple[2].y};
    const double module = (triple[0].size + triple[1].size + triple[2].size) / 3;
    const double dist = (std::hypot(tr.x - tl.x, tr.y - tl.y) + std::hypot(bl.x - tl.x, bl.y - tl.y)) / 2;
    if (!(module > 0 && dist > 0)) return "";
    const int guess = int(std::clamp(std::round((dist / module + 7 - 17) / 4), 1.0, double(QrBlocks::MAX_VERSION)));
    const std::optional<Point> corner = far_corner(bits, triple);
    for (int offset : {0, -1, 1, -2, 2}) {
        const int v = guess + offset;
        if (v < 1 || v > QrBlocks::MAX_VERSION) continue;
        const int dim = 17 + 4 * v;
        const double span = dim - 7, near = dim - 3.5, far = 3.5;
        const Point across = (tr - tl) * (1 / span), down = (bl - tl) * (1 / span);
        // Tried in this order: alignment from the finders, parallelogram, alignment from the far
        // corner, far corner.
        std::optional<QrPerspective> maps[4];
        if (v >= 2) {
            const Point expected = tl + (across + down) * (dim - 10);
            // In perspective the modules near the far corner are as much larger or smaller than at the
            // top-left finder as those of the other two finders together.
            const double k = std::clamp(triple[1].size * triple[2].size / (triple[0].size * module), 0.6, 1.6);
            if (auto centre = QrSymbolSampler::find_alignment_along(bits, expected, across * k, down * k, ALIGNMENT_REACH / k))
                maps[0] = QrPerspective::solve({Point{far, far}, {near, far}, {far, near}, {dim - 6.5, dim - 6.5}},
                                               {tl, tr, bl, *centre});
        }
        if (parallelogram)
            maps[1] = QrPerspective::solve({Point{far, far}, {near, far}, {far, near}, {near, near}},
                                           {tl, tr, bl, tr + bl - tl});
        // Strong perspective: the map through the far corner, and the alignment pattern looked for
        // close to where that map puts it, along the axes it has there.
        if (corner) maps[3] = QrPerspective::solve({Point{far, far}, {near, far}, {far, near}, {near, near}}, {tl, tr, bl, *corner});
        if (maps[3] && v >= 2) {
            const auto at = maps[3]->map(dim - 6.5, dim - 6.5), right = maps[3]->map(dim - 5.5, dim - 6.5),
                       below = maps[3]->map(dim - 6.5, dim - 5.5);
            if (at && right && below)
                if (auto centre = QrSymbolSampler::find_alignment_along(bits, *at, *right - *at, *below - *at, 5))
                    maps[2] = QrPerspective::solve({Point{far, far}, {near, far}, {far, near}, {dim - 6.5, dim - 6.5}},
                                                   {tl, tr, bl, *centre});
        }
        for (const auto& map : maps) {
            if (!map) continue;
            if (budget.spent()) return "";
            if (!timing_checks_out(bits, *map, dim)) continue;
            std::string text = budget.read(QrSymbolSampler::sample(bits, *map, dim));
            if (!text.empty()) return text;
        }
    }
    return "";
}

std::string read_candidates(const QrBitImage& bits, QrFinderSearch::Strictness strictness, bool parallelogram, Budget& budget) {
    for (const Triple& triple : QrFinderTriples::choose(QrFinderSearch::find(bits, strictness), OBLIQUE)) {
        if (budget.spent()) return "";
        std::string text = read_triple(bits, triple, parallelogram, budget);
        if (!text.empty()) return text;
    }
    return "";
}

}  // namespace

std::string QrExtraPasses::search(const QrImage& image, const QrGreyImage& grey, const QrBitImage& bits,
                                  const QrImageSearch::MatrixReader& read) {
    if (!grey.has_contrast(MIN_CONTRAST)) return "";
    Budget budget(read);
    // The first search's finders, read along their own axes (it already tried their parallelograms).
    std::string text = read_candidates(bits, QrFinderSearch::Strictness::Standard, false, budget);
    if (!text.empty()) return text;
    // Low contrast, glare and narrow quiet zones.
    text = read_candidates(QrBitImage::threshold_blocks(grey), QrFinderSearch::Strictness::Lenient, true, budget);
    if (!text.empty()) return text;
    // Small modules: the frame at a finer scale.
    if (std::max(image.width, image.height) <= std::max(grey.width, grey.height)) return "";
    const QrGreyImage fine = QrGreyImage::of(image, FINE_SIDE);
    text = read_candidates(QrBitImage::threshold_blocks(fine), QrFinderSearch::Strictness::Standard, true, budget);
    if (!text.empty()) return text;
    return read_candidates(QrBitImage::threshold(fine), QrFinderSearch::Strictness::Lenient, true, budget);
}

}  // namespace jz
