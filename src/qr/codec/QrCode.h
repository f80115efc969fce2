#pragma once
// QR Code Model 2 encoder (ISO/IEC 18004): byte mode, level M, versions 1 to 10.
// Also the symbol geometry that the reader shares: function patterns, format and
// version words, mask patterns and the codeword placement order.
#include <array>
#include <string_view>
#include <vector>

#include "QrBlocks.h"
#include "QrMatrix.h"

namespace jz {

class QrCode {
public:
    struct Point {
        int column = 0;
        int row = 0;
    };

    // The symbol of the text's UTF-8 bytes, or an empty matrix when they exceed 213 bytes.
    static QrMatrix encode(std::string_view text);

    // The symbol of data codewords already laid out for that level and version (padded to the
    // version's data capacity); mask 0 to 7, or -1 to choose the mask of lowest penalty.
    static QrMatrix symbol(QrLevel level, int version, const std::vector<uint8_t>& data, int mask = -1);

    // Working state of one encoding: an all-light symbol of `side` modules and no function modules.
    explicit QrCode(int side);
    // Draws every function pattern of the version into `modules` and marks it in `_function`;
    // the format areas hold mask 0's format word, the version areas (v >= 7) the real version word.
    void _draw_function_patterns(int version);

    int size = 0;
    QrMatrix modules;
    QrMatrix _function;

    static int side_of(int version) { return 4 * version + 17; }
    // The 15-bit format word of a level and mask, masked with 0x5412.
    static int format_word(QrLevel level, int mask);
    // The 18-bit version word (versions 7 and up).
    static int version_word(int version);
    // Where format bit i (0 = least significant) stands: first and second copy.
    static std::array<Point, 2> format_positions(int side, int bit);
    // Whether data mask `mask` inverts the module at (column, row).
    static bool mask_applies(int mask, int column, int row);
    // The non-function modules in codeword placement order.
    static std::vector<Point> data_order(const QrMatrix& function);

private:
    void set_function(int column, int row, bool dark);
    void draw_format(QrLevel level, int mask);
    void apply_mask(int mask);
    // The mask of lowest penalty, ties to the lower number, each scored with its format bits drawn.
    int choose_mask(QrLevel level) const;
};

}  // namespace jz
