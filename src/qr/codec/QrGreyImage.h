#pragma once
// The decoder's working copy of a picture: grey values, at most MAX_SIDE pixels on the long side.
#include <cstdint>
#include <vector>

#include "QrImage.h"

namespace jz {

struct QrGreyImage {
    static constexpr int MAX_SIDE = 480;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // 0 black to 255 white, row by row

    // Scaled down with bilinear filtering when the long side exceeds max_side; empty for an invalid picture.
    static QrGreyImage of(const QrImage& image, int max_side = MAX_SIDE);
    // Whether any 8 x 8 block spans at least `range` grey levels: a picture without one shows no symbol.
    bool has_contrast(int range) const;
    uint8_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

}  // namespace jz
