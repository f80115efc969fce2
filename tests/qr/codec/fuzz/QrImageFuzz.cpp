// Any picture must read as some text or as nothing, without a crash or undefined behaviour.
// A first byte with the top bit set draws a symbol through four corners taken from the input
// (folded, skewed, inside out or off the picture), which drives the finder, the perspective maps
// and the sampling through degenerate cases; otherwise the bytes are grey pixels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "QrCode.h"
#include "QrDecoder.h"
#include "QrTestPictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t head = data[0];
    if (head & 0x80) {
        if (size < 19) return 0;
        const int side = 48 + data[1] % 96;
        jz::qrtest::GreyPicture picture(side, side, uint8_t(data[2]));
        jz::qrtest::Quad quad;
        for (size_t i = 0; i < 4; ++i) {
            // Corners from -side / 2 to 1.5 side.
            const double u = (data[3 + 2 * i] << 8 | data[4 + 2 * i]) / 65535.0;
            const double v = (data[11 + 2 * i] << 8 | data[12 + 2 * i]) / 65535.0;
            quad[i] = {side * (2 * u - 0.5), side * (2 * v - 0.5)};
        }
        const size_t text_len = std::min<size_t>(head & 0x7F, size - 19);
        const jz::QrMatrix m = jz::QrCode::encode(std::string(reinterpret_cast<const char*>(data + 19), text_len));
        jz::qrtest::draw(picture, m, quad);
        (void)jz::QrDecoder::decode_image(picture.view());
        return 0;
    }
    const int width = 1 + data[1];
    const size_t pixels = size - 2;
    const int height = int(pixels / size_t(width));
    if (height == 0) return 0;
    const jz::QrImage image{data + 2, width, height, size_t(width), jz::QrImage::Format::Grey};
    (void)jz::QrDecoder::decode_image(image);
    return 0;
}
