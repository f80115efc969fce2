#pragma once
// The block structure of QR versions 1 to 10 at the four error-correction levels (ISO/IEC 18004).
#include <cstdint>
#include <vector>

namespace jz {

// Values are the format information's level indicators.
enum class QrLevel { M = 0, L = 1, H = 2, Q = 3 };

class QrBlocks {
public:
    static constexpr int MAX_VERSION = 10;

    struct Layout {
        int ec_per_block = 0;
        std::vector<int> data_sizes;  // one entry per block, first group first
        int data_total() const;
        int codeword_total() const;
    };

    // Versions 1 to MAX_VERSION; anything else gives an empty layout.
    static Layout of(QrLevel level, int version);
    // The codeword sequence of a symbol from its blocks (data then check codewords each):
    // data codeword 0 of every block, then 1, ..., then the check codewords the same way.
    static std::vector<uint8_t> interleave(const Layout& layout, const std::vector<std::vector<uint8_t>>& blocks);
    // The inverse: each block's data and check codewords, in block order.
    static std::vector<std::vector<uint8_t>> deinterleave(const Layout& layout, const std::vector<uint8_t>& codewords);
};

}  // namespace jz
