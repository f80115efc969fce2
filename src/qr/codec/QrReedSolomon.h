#pragma once
// Reed-Solomon codes over GF(256) as QR symbols use them: generator roots alpha^0 .. alpha^(e-1),
// first codeword the coefficient of the highest power.
#include <cstdint>
#include <vector>

namespace jz {

class QrReedSolomon {
public:
    // The `ec_count` check codewords of one block of data codewords.
    static std::vector<uint8_t> check_codewords(const std::vector<uint8_t>& data, int ec_count);
    // Corrects up to ec_count / 2 wrong codewords of `block` (data then check codewords) in place.
    // False, with the block left in an unspecified state, when it cannot be corrected.
    static bool correct(std::vector<uint8_t>& block, int ec_count);
};

}  // namespace jz
