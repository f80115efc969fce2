#pragma once
// Hands Qt pictures to the QR decoder.
#include <QImage>
#include <string>

#include "QrImage.h"

namespace jz {

class QrQtImage {
public:
    // The pixels of `image` as the decoder reads them; formats it does not read are converted into
    // `storage`, which must outlive the returned view.
    static QrImage view(const QImage& image, QImage& storage);
    // The text of the first QR symbol in a photo; "" when there is none.
    static std::string decode(const QImage& image);
};

}  // namespace jz
