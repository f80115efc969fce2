#pragma once
// Reads QR Code Model 2 symbols, versions 1 to 10, any error-correction level, also mirrored.
#include <string>

#include "QrBlocks.h"
#include "QrGreyImage.h"
#include "QrImage.h"
#include "QrMatrix.h"

namespace jz {

class QrDecoder {
public:
    static constexpr int MAX_SIDE = QrGreyImage::MAX_SIDE;
    static constexpr int MAX_VERSION = QrBlocks::MAX_VERSION;

    // The text of the first symbol read in a picture (a photo or a camera frame); "" when the picture
    // is empty or no symbol reads. Only reads the pixels; may run on any thread once the tables exist.
    static std::string decode_image(const QrImage& image);
    // The text of a sampled module matrix, tried as it is and then transposed; "" when neither reads.
    static std::string decode_matrix(const QrMatrix& matrix);
    // Builds the shared Galois-field tables unless they exist; call it on the main thread before
    // handing work to another thread.
    static void _ensure_tables();

private:
    static std::string read_orientation(const QrMatrix& matrix);
};

}  // namespace jz
