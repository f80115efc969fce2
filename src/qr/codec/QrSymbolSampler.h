#pragma once
// Reads module matrices out of a bit picture: the alignment-pattern search and majority sampling.
#include <optional>

#include "QrBitImage.h"
#include "QrMatrix.h"
#include "QrPerspective.h"

namespace jz {

class QrSymbolSampler {
public:
    using Point = QrPerspective::Point;

    // The centre of an alignment pattern near `expected`, for modules of `module` pixels.
    static std::optional<Point> find_alignment(const QrBitImage& bits, Point expected, double module);
    // Up to 18: dark centre, light ring at one module, dark ring at two, in eight directions.
    static int alignment_score(const QrBitImage& bits, Point centre, double module);
    // The same search along the symbol's own axes, for a symbol at any turn or in perspective: `across`
    // and `down` are one module along its rows and its columns, in pixels; it looks up to `reach`
    // modules from `expected` and of equal scores takes the nearest.
    static std::optional<Point> find_alignment_along(const QrBitImage& bits, Point expected, Point across, Point down,
                                                     double reach);
    static int alignment_score_along(const QrBitImage& bits, Point centre, Point across, Point down);
    // How a finder's outer square is turned (radians, 0 up to a quarter turn), from where rays from its
    // centre leave its dark ring: farthest through the corners. Nothing when too few rays cross it.
    static std::optional<double> finder_turn(const QrBitImage& bits, Point centre, double module);
    // A dim x dim matrix; a module is dark when at least 3 of 5 points inside it fall on dark pixels.
    static QrMatrix sample(const QrBitImage& bits, const QrPerspective& map, int dim);
};

}  // namespace jz
