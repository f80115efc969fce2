#pragma once
// Further looks at a picture in which the first search read nothing, within a fixed budget: finders
// paired further from a square and read along the symbol's own axes, also through the far corner
// where the edges of two finders meet (turned symbols in perspective), a block threshold that holds
// at low contrast and under glare, lenient finders (little or no quiet zone, foreshortened), and the
// frame at up to FINE_SIDE pixels so that modules of two or three camera pixels survive.
#include <string>

#include "QrBitImage.h"
#include "QrGreyImage.h"
#include "QrImage.h"
#include "QrImageSearch.h"

namespace jz {

class QrExtraPasses {
public:
    static constexpr int FINE_SIDE = 1280;
    // Sampled matrices the passes may read together, each tried as it is and mirrored.
    static constexpr int MAX_SAMPLED = 120;
    // Triples each pass tries.
    static constexpr size_t MAX_TRIPLES = 4;

    // `grey` and `bits` are the first search's working picture and its threshold.
    static std::string search(const QrImage& image, const QrGreyImage& grey, const QrBitImage& bits,
                              const QrImageSearch::MatrixReader& read);
};

}  // namespace jz
