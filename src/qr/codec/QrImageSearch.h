#pragma once
// Looks for a symbol in a bit picture: finder triples, version estimate, perspective maps and sampling.
#include <functional>
#include <string>

#include "QrBitImage.h"
#include "QrFinderTriples.h"
#include "QrMatrix.h"

namespace jz {

class QrImageSearch {
public:
    // Reads a sampled matrix into text ("" when it does not read).
    using MatrixReader = std::function<std::string(const QrMatrix&)>;

    // The first text that `read` gives for a sampled matrix; at most 6 triples x 5 versions x 2 maps.
    static std::string search(const QrBitImage& bits, const MatrixReader& read);
    static std::string read_triple(const QrBitImage& bits, const QrFinderTriples::Triple& triple, const MatrixReader& read);
};

}  // namespace jz
