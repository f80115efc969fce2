#pragma once
// A picture handed to the decoder: pixels it only reads, never owns.
#include <cstddef>
#include <cstdint>

namespace jz {

struct QrImage {
    enum class Format {
        Grey,  // one byte a pixel
        Rgba,  // bytes R, G, B, A
        Bgra,  // bytes B, G, R, A (a 32-bit ARGB word on a little-endian machine)
        Rgb,   // bytes R, G, B
    };

    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    size_t stride = 0;  // bytes from one row to the next
    Format format = Format::Grey;

    static int bytes_per_pixel(Format format);
    // Pixels present and the stride wide enough for a row.
    bool valid() const;
};

}  // namespace jz
