// Any module matrix must read as some text or as nothing, without a crash or undefined behaviour.
// A first byte with the top bit set encodes the following bytes and damages the symbol with the
// rest, which takes the reader deep into format and Reed-Solomon correction.
#include <cstddef>
#include <cstdint>
#include <string>

#include "QrCode.h"
#include "QrDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t head = data[0];
    ++data;
    --size;
    jz::QrMatrix m;
    if (head & 0x80) {
        size_t text_len = std::min<size_t>(head & 0x7F, size);
        m = jz::QrCode::encode(std::string(reinterpret_cast<const char*>(data), text_len));
        if (m.empty()) return 0;
        const size_t cells = size_t(m.side()) * size_t(m.side());
        for (size_t i = text_len; i + 1 < size; i += 2) {
            size_t at = (size_t(data[i]) << 8 | data[i + 1]) % cells;
            m.flip(int(at / size_t(m.side())), int(at % size_t(m.side())));
        }
    } else {
        m = jz::QrMatrix(17 + 4 * (head % 12));
        const int side = m.side();
        for (int i = 0; i < side * side && size_t(i / 8) < size; ++i)
            m.set(i / side, i % side, (data[i / 8] >> (i % 8)) & 1);
    }
    (void)jz::QrDecoder::decode_matrix(m);
    return 0;
}
