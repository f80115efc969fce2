#pragma once
// Reads QR Code Model 2 symbols, versions 1 to 10, any error-correction level, also mirrored.
#include <string>

#include "qr/QrMatrix.h"

namespace jz {

class QrDecoder {
public:
    // The text of a sampled module matrix, tried as it is and then transposed; "" when neither reads.
    static std::string decode_matrix(const QrMatrix& matrix);
    // Builds the shared Galois-field tables unless they exist; call it on the main thread before
    // handing work to another thread.
    static void _ensure_tables();

private:
    static std::string read_orientation(const QrMatrix& matrix);
};

}  // namespace jz
