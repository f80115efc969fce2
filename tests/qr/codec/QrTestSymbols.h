#pragma once
// Builds and damages QR symbols for the reader's tests.
#include <cstdint>
#include <string>
#include <vector>

#include "QrBlocks.h"
#include "QrCode.h"
#include "QrMatrix.h"

namespace jz::qrtest {

// A data bit stream, most significant bit first.
class Bits {
public:
    Bits& put(uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) _bits.push_back(uint8_t((value >> i) & 1));
        return *this;
    }
    Bits& bytes(const std::string& text, int count_bits) {
        put(4, 4).put(uint32_t(text.size()), count_bits);
        for (char c : text) put(uint8_t(c), 8);
        return *this;
    }
    // Terminator, byte boundary and pad codewords up to the data capacity (cut when longer).
    std::vector<uint8_t> codewords(QrLevel level, int version) const {
        const size_t capacity = size_t(QrBlocks::of(level, version).data_total()) * 8;
        std::vector<uint8_t> bits = _bits;
        for (int i = 0; i < 4 && bits.size() < capacity; ++i) bits.push_back(0);
        while (bits.size() % 8) bits.push_back(0);
        std::vector<uint8_t> out;
        for (size_t i = 0; i + 8 <= bits.size() && out.size() * 8 < capacity; i += 8) {
            uint8_t b = 0;
            for (size_t k = 0; k < 8; ++k) b = uint8_t(b << 1 | bits[i + k]);
            out.push_back(b);
        }
        for (size_t i = 0; out.size() * 8 < capacity; ++i) out.push_back(i % 2 ? 0x11 : 0xEC);
        return out;
    }
    QrMatrix symbol(QrLevel level, int version, int mask = -1) const {
        return QrCode::symbol(level, version, codewords(level, version), mask);
    }

private:
    std::vector<uint8_t> _bits;
};

inline int count_bits_of_bytes(int version) { return version <= 9 ? 8 : 16; }

// Positions in the symbol's codeword sequence of each block's codewords, in block order.
inline std::vector<std::vector<int>> block_positions(QrLevel level, int version) {
    const QrBlocks::Layout layout = QrBlocks::of(level, version);
    std::vector<std::vector<uint8_t>> tags;
    for (size_t b = 0; b < layout.data_sizes.size(); ++b)
        tags.emplace_back(size_t(layout.data_sizes[b] + layout.ec_per_block), uint8_t(b));
    const std::vector<uint8_t> order = QrBlocks::interleave(layout, tags);
    std::vector<std::vector<int>> out(layout.data_sizes.size());
    for (size_t i = 0; i < order.size(); ++i) out[order[i]].push_back(int(i));
    return out;
}

// XORs codewords of a symbol's codeword sequence with bit patterns.
class Damage {
public:
    explicit Damage(QrMatrix& m) : _m(m) {
        QrCode map(m.side());
        map._draw_function_patterns((m.side() - 17) / 4);
        _order = QrCode::data_order(map._function);
    }
    void codeword(int index, uint8_t pattern) {
        for (int bit = 0; bit < 8; ++bit)
            if (pattern & (0x80 >> bit)) {
                const auto& p = _order[size_t(index * 8 + bit)];
                _m.flip(p.row, p.column);
            }
    }

private:
    QrMatrix& _m;
    std::vector<QrCode::Point> _order;
};

}  // namespace jz::qrtest
