/*
 * Turns a bit picture into text by trying geometric guesses until the reader accepts one. Finder
 * candidates are grouped into triples, the distances within a triple give a version guess, and
 * nearby versions are sampled through up to two perspective maps each. The first non-empty text
 * ends the whole search, so the order of the tries decides both the result and the cost.
 */
#include "QrImageSearch.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "QrBlocks.h"
#include "QrFinderSearch.h"
#include "QrPerspective.h"
#include "QrSymbolSampler.h"

namespace jz {

namespace {

using Point = QrPerspective::Point;

Point at(const QrFinderSearch::Candidate& c) { return {c.x, c.y}; }

}  // namespace

std::string QrImageSearch::search(const QrBitImage& bits, const MatrixReader& read) {
    for (const auto& triple : QrFinderTriples::choose(QrFinderSearch::find(bits))) {
        std::string text = read_triple(bits, triple, read);
        if (!text.empty()) return text;
    }
    return "";
}

std::string QrImageSearch::read_triple(const QrBitImage& bits, const QrFinderTriples::Triple& triple,
                                       const MatrixReader& read) {
    const Point tl = at(triple[0]), tr = at(triple[1]), bl = at(triple[2]);
    const double module = (triple[0].size + triple[1].size + triple[2].size) / 3;
    const double dist = (std::hypot(tr.x - tl.x, tr.y - tl.y) + std::hypot(bl.x - tl.x, bl.y - tl.y)) / 2;
    // Negated so that NaN is refused too; the division by `module` below relies on it.
    if (!(module > 0 && dist > 0)) return "";
    // Finder centres stand dim - 7 modules apart.
    const int guess = int(std::clamp(std::round((dist / module + 7 - 17) / 4), 1.0, double(QrBlocks::MAX_VERSION)));
    // The measured sizes are estimates, so neighbours follow the guess, nearest first. Centres 84
    // pixels apart with 4-pixel modules give round((21 + 7 - 17) / 4) = round(2.75) = 3, then
    // versions 2, 4, 1 and 5.
    for (int offset : {0, -1, 1, -2, 2}) {
        const int v = guess + offset;
        if (v < 1 || v > QrBlocks::MAX_VERSION) continue;
        const int dim = 17 + 4 * v;
        const double span = dim - 7;
        const double mpx = dist / span;
        // A finder is 7 modules wide, so its centre lies 3.5 modules from the edge. `far` is the
        // low coordinate and `near` the high one: 3.5 and 21.5 for dim 25.
        const double near = dim - 3.5, far = 3.5;
        std::optional<QrPerspective> maps[2];
        if (v >= 2) {
            // The alignment centre at dim - 6.5 is span - 3 modules from the top left finder on
            // both axes, so for version 2 k is 15 / 18.
            const double k = 1 - 3 / span;
            const Point expected{tl.x + ((tr.x - tl.x) + (bl.x - tl.x)) * k, tl.y + ((tr.y - tl.y) + (bl.y - tl.y)) * k};
            if (auto centre = QrSymbolSampler::find_alignment(bits, expected, mpx))
                maps[0] = QrPerspective::solve({Point{far, far}, {near, far}, {far, near}, {dim - 6.5, dim - 6.5}},
                                               {tl, tr, bl, *centre});
        }
        // The fourth corner completes a parallelogram, which is exact only without perspective, so
        // this map comes second.
        maps[1] = QrPerspective::solve({Point{far, far}, {near, far}, {far, near}, {near, near}},
                                       {tl, tr, bl, Point{tr.x + bl.x - tl.x, tr.y + bl.y - tl.y}});
        for (const auto& map : maps) {
            if (!map) continue;
            std::string text = read(QrSymbolSampler::sample(bits, *map, dim));
            if (!text.empty()) return text;
        }
    }
    return "";
}

}  // namespace jz
