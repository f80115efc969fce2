/*
 * Checks a caller's picture and turns it into a tightly packed grey copy, pixel for pixel or
 * shrunk, so that code reading the copy need not know about stride or channel order. An invalid
 * picture gives an empty copy, in which the contrast test finds no block and returns false.
 */
#include "QrGreyImage.h"

#include <algorithm>

namespace jz {

int QrImage::bytes_per_pixel(Format format) {
    switch (format) {
        case Format::Grey: return 1;
        case Format::Rgb: return 3;
        case Format::Rgba:
        case Format::Bgra: return 4;
    }
    return 4;
}

bool QrImage::valid() const {
    // The sign tests must come before the conversion to size_t, which would turn a negative width
    // into a huge number. The stride counts bytes and may include padding: an Rgb row of 100
    // pixels needs at least 300.
    return data != nullptr && width > 0 && height > 0 && stride >= size_t(width) * size_t(bytes_per_pixel(format));
}

namespace {

// Rec. 601 luma weights.
uint8_t luma(uint8_t r, uint8_t g, uint8_t b) { return uint8_t((299 * r + 587 * g + 114 * b + 500) / 1000); }

// Does no bounds check; callers keep x and y inside the picture.
uint8_t grey_at(const QrImage& image, int x, int y) {
    const uint8_t* p = image.data + size_t(y) * image.stride + size_t(x) * size_t(QrImage::bytes_per_pixel(image.format));
    switch (image.format) {
        case QrImage::Format::Grey: return p[0];
        case QrImage::Format::Rgba:
        case QrImage::Format::Rgb: return luma(p[0], p[1], p[2]);
        case QrImage::Format::Bgra: return luma(p[2], p[1], p[0]);
    }
    return 0;
}

}  // namespace

QrGreyImage QrGreyImage::of(const QrImage& image, int max_side) {
    QrGreyImage out;
    if (!image.valid()) return out;
    // Capped at 1, so a small picture is never enlarged; 1920 x 1080 with a max_side of 480 gives
    // 0.25 and a copy of 480 x 270.
    const double scale = std::min(1.0, double(std::max(1, max_side)) / double(std::max(image.width, image.height)));
    if (scale >= 1.0) {
        out.width = image.width;
        out.height = image.height;
        out.pixels.resize(size_t(out.width) * size_t(out.height));
        for (int y = 0; y < out.height; ++y) {
            uint8_t* row = out.pixels.data() + size_t(y) * size_t(out.width);
            if (image.format == QrImage::Format::Grey) std::copy_n(image.data + size_t(y) * image.stride, out.width, row);
            else
                for (int x = 0; x < out.width; ++x) row[x] = grey_at(image, x, y);
        }
        return out;
    }
    // A very thin picture would otherwise lose a side: 2000 x 3 at a scale of 0.24 would have a
    // height of 0.
    out.width = std::max(1, int(image.width * scale));
    out.height = std::max(1, int(image.height * scale));
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    const double fx = double(image.width) / out.width, fy = double(image.height) / out.height;
    // The two source columns and the weight of the right one, for every output column.
    struct Tap {
        int x0, x1;
        double w;
    };
    std::vector<Tap> taps(size_t(out.width));
    for (int x = 0; x < out.width; ++x) {
        // Maps pixel centre to pixel centre: with fx = 4, column 0 lands on 1.5 and blends source
        // columns 1 and 2 equally. The clamp keeps both ends inside the picture.
        const double sx = std::clamp((x + 0.5) * fx - 0.5, 0.0, double(image.width - 1));
        const int x0 = int(sx);
        taps[size_t(x)] = {x0, std::min(x0 + 1, image.width - 1), sx - x0};
    }
    for (int y = 0; y < out.height; ++y) {
        const double sy = std::clamp((y + 0.5) * fy - 0.5, 0.0, double(image.height - 1));
        const int y0 = int(sy), y1 = std::min(y0 + 1, image.height - 1);
        const double wy = sy - y0;
        for (int x = 0; x < out.width; ++x) {
            const Tap& t = taps[size_t(x)];
            const double top = grey_at(image, t.x0, y0) * (1 - t.w) + grey_at(image, t.x1, y0) * t.w;
            const double bottom = grey_at(image, t.x0, y1) * (1 - t.w) + grey_at(image, t.x1, y1) * t.w;
            // The weights add up to 1, so the result stays within a byte; the 0.5 rounds to
            // nearest.
            out.pixels[size_t(y) * size_t(out.width) + size_t(x)] = uint8_t(top * (1 - wy) + bottom * wy + 0.5);
        }
    }
    return out;
}

// Looks within one block at a time, so a slow change of brightness across the whole picture does
// not count as contrast. Blocks at the right and bottom edges may be smaller than 8 x 8.
bool QrGreyImage::has_contrast(int range) const {
    for (int by = 0; by < height; by += 8)
        for (int bx = 0; bx < width; bx += 8) {
            int low = 255, high = 0;
            for (int y = by; y < std::min(height, by + 8); ++y)
                for (int x = bx; x < std::min(width, bx + 8); ++x) {
                    low = std::min(low, int(at(x, y)));
                    high = std::max(high, int(at(x, y)));
                }
            if (high - low >= range) return true;
        }
    return false;
}

}  // namespace jz
