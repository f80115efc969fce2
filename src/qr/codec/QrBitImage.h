#pragma once
// Dark and light pixels of a grey picture by a local-mean threshold.
#include <cstdint>
#include <vector>

#include "QrGreyImage.h"

namespace jz {

class QrBitImage {
public:
    QrBitImage() = default;
    // A pixel is dark when it is darker than 85 % of the mean of the square window around it.
    static QrBitImage threshold(const QrGreyImage& grey);
    // A threshold that holds at low contrast and under glare: each pixel against the mean of those of
    // the 5 x 5 blocks of 8 x 8 pixels around it that are not flat; with none of them it is light.
    static QrBitImage threshold_blocks(const QrGreyImage& grey);

    int width() const { return _width; }
    int height() const { return _height; }
    // Inside the picture only.
    bool dark(int x, int y) const { return _bits[size_t(y) * size_t(_width) + size_t(x)] != 0; }
    // Any real position; outside the picture, NaN or unbounded counts as light.
    bool dark_at(double x, double y) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _bits;
};

}  // namespace jz
