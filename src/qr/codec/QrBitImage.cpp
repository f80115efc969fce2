/*
 * Turns a grey picture into dark and light pixels in two independent ways. One compares each pixel
 * with the mean of a sliding window, read from a table of running sums; the other compares it with
 * the averaged means of nearby blocks that have contrast. Both start from an all-light result, and
 * a picture without pixels gives an empty one.
 */
#include "QrBitImage.h"

#include <algorithm>

namespace jz {

QrBitImage QrBitImage::threshold(const QrGreyImage& grey) {
    QrBitImage out;
    const int w = grey.width, h = grey.height;
    if (w <= 0 || h <= 0) return out;
    out._width = w;
    out._height = h;
    out._bits.assign(size_t(w) * size_t(h), 0);
    // Integral image of (w + 1) x (h + 1) sums; 32 bits hold 480 x 480 x 255.
    const size_t row = size_t(w) + 1;
    // The extra row and column stay zero, so a window touching the top or left edge needs no
    // special case.
    std::vector<uint32_t> sums(row * (size_t(h) + 1), 0);
    for (int y = 0; y < h; ++y) {
        uint32_t line = 0;
        for (int x = 0; x < w; ++x) {
            line += grey.at(x, y);
            sums[(size_t(y) + 1) * row + size_t(x) + 1] = sums[size_t(y) * row + size_t(x) + 1] + line;
        }
    }
    // A 480 x 480 picture gets r = 30, a window of 61 x 61 pixels. At the borders the window is
    // cut, which is why count is worked out for each pixel.
    const int r = std::max(4, std::max(w, h) / 16);
    for (int y = 0; y < h; ++y) {
        const int y0 = std::max(0, y - r), y1 = std::min(h - 1, y + r);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::max(0, x - r), x1 = std::min(w - 1, x + r);
            const uint64_t count = uint64_t(x1 - x0 + 1) * uint64_t(y1 - y0 + 1);
            // Four corners give the window's sum whatever its size: all up to the lower right,
            // less the part above and the part to the left, plus the corner taken off twice.
            const uint64_t sum = uint64_t(sums[(size_t(y1) + 1) * row + size_t(x1) + 1]) - sums[size_t(y0) * row + size_t(x1) + 1] -
                                 sums[(size_t(y1) + 1) * row + size_t(x0)] + sums[size_t(y0) * row + size_t(x0)];
            // Multiplied out to avoid division: with a mean of 200, grey 169 is dark and 170 is
            // light. An even area stays light, even a black one.
            out._bits[size_t(y) * size_t(w) + size_t(x)] = uint64_t(grey.at(x, y)) * count * 100 < sum * 85 ? 1 : 0;
        }
    }
    return out;
}

QrBitImage QrBitImage::threshold_blocks(const QrGreyImage& grey) {
    constexpr int BLOCK = 8, FLAT = 16;
    QrBitImage out;
    const int w = grey.width, h = grey.height;
    if (w <= 0 || h <= 0) return out;
    out._width = w;
    out._height = h;
    out._bits.assign(size_t(w) * size_t(h), 0);
    const int bw = (w + BLOCK - 1) / BLOCK, bh = (h + BLOCK - 1) / BLOCK;
    // The mean of each block that spans at least FLAT grey levels; -1 for a flat one.
    std::vector<int> mean(size_t(bw) * size_t(bh), -1);
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            int low = 255, high = 0, sum = 0, n = 0;
            for (int y = by * BLOCK; y < std::min(h, (by + 1) * BLOCK); ++y)
                for (int x = bx * BLOCK; x < std::min(w, (bx + 1) * BLOCK); ++x) {
                    const int g = grey.at(x, y);
                    low = std::min(low, g), high = std::max(high, g), sum += g, ++n;
                }
            // Levels 100 to 115 span 15, so such a block stays at -1 and cannot pull its
            // neighbours' threshold towards its own shade.
            if (high - low >= FLAT) mean[size_t(by) * size_t(bw) + size_t(bx)] = sum / n;
        }
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            int sum = 0, n = 0;
            for (int y = std::max(0, by - 2); y <= std::min(bh - 1, by + 2); ++y)
                for (int x = std::max(0, bx - 2); x <= std::min(bw - 1, bx + 2); ++x)
                    if (const int m = mean[size_t(y) * size_t(bw) + size_t(x)]; m >= 0) sum += m, ++n;
            if (n == 0) continue;  // far from any edge: light
            // A flat block is still judged, by the means of its neighbours, so the inside of a
            // large dark area can come out dark.
            const int t = sum / n;
            for (int y = by * BLOCK; y < std::min(h, (by + 1) * BLOCK); ++y)
                for (int x = bx * BLOCK; x < std::min(w, (bx + 1) * BLOCK); ++x)
                    out._bits[size_t(y) * size_t(w) + size_t(x)] = grey.at(x, y) < t ? 1 : 0;
        }
    return out;
}

bool QrBitImage::dark_at(double x, double y) const {
    // Truncation toward zero keeps (-1, 0) on pixel 0; comparisons fail for NaN.
    if (!(x > -1.0 && x < double(_width) && y > -1.0 && y < double(_height))) return false;
    // The range check must come first, as converting NaN or a value too large for int is
    // undefined.
    return dark(int(x), int(y));
}

}  // namespace jz
