/*
 * Fills the power and logarithm tables by repeated doubling from 1, folding overflow back into
 * eight bits: 0x80 doubles to 0x100, then becomes 0x1D.
 */
#include "QrGalois.h"

namespace jz {

QrGalois::QrGalois() {
    int x = 1;
    for (int i = 0; i < 255; ++i) {
        _exp[size_t(i)] = uint8_t(x);
        _log[size_t(x)] = uint8_t(i);
        x <<= 1;
        if (x & 0x100) x ^= 0x11D;
    }
    for (int i = 255; i < 512; ++i) _exp[size_t(i)] = _exp[size_t(i - 255)];
}

const QrGalois& QrGalois::field() {
    static const QrGalois shared;
    return shared;
}

}  // namespace jz
