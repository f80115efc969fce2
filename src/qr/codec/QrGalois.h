#pragma once
// Arithmetic in GF(256) with the primitive polynomial 0x11D and alpha = 2.
#include <array>
#include <cstddef>
#include <cstdint>

namespace jz {

class QrGalois {
public:
    // The shared tables, built once on first use (thread-safe) and only read afterwards.
    static const QrGalois& field();

    // alpha^power for power 0 to 511.
    uint8_t exp(int power) const { return _exp[size_t(power)]; }
    // The logarithm of a non-zero element.
    int log(uint8_t a) const { return _log[a]; }
    uint8_t mul(uint8_t a, uint8_t b) const {
        if (a == 0 || b == 0) return 0;
        return _exp[size_t(_log[a]) + _log[b]];
    }
    // a / b for b != 0; 0 divided by anything is 0.
    uint8_t div(uint8_t a, uint8_t b) const {
        if (a == 0 || b == 0) return 0;
        return _exp[size_t(_log[a]) + 255 - _log[b]];
    }

private:
    QrGalois();
    // _exp[i] = alpha^i; entries 255..511 repeat 0..256 so a sum of two logarithms needs no reduction.
    std::array<uint8_t, 512> _exp{};
    std::array<uint8_t, 256> _log{};  // _log[0] is never used
};

}  // namespace jz
