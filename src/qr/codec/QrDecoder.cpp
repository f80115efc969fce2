/*
 * Finds and reads a QR symbol in a picture, or reads a matrix that is already sampled.
 * decode_image tries a plain search first and the extra passes only when that yields no text,
 * handing decode_matrix to both as the test of a candidate. read_orientation runs the encoder's
 * steps backwards: format, unmasking, block order, error correction, then the text segments. An
 * empty string means failure at every stage, so a symbol with empty text counts as unread.
 */
#include "QrDecoder.h"

#include <bit>
#include <optional>

#include "QrBlocks.h"
#include "QrCode.h"
#include "QrExtraPasses.h"
#include "QrBitImage.h"
#include "QrGalois.h"
#include "QrGreyImage.h"
#include "QrImageSearch.h"
#include "QrReedSolomon.h"
#include "QrSegments.h"

namespace jz {

namespace {

struct Format {
    QrLevel level;
    int mask;
};

// The nearest of the 32 format words to either copy, within 3 bits; ties go to the lower word, copy A first.
std::optional<Format> read_format(const QrMatrix& m) {
    const int s = m.side();
    int copies[2] = {0, 0};
    for (int i = 0; i < 15; ++i) {
        auto at = QrCode::format_positions(s, i);
        for (int k = 0; k < 2; ++k)
            if (m.at(at[size_t(k)].row, at[size_t(k)].column)) copies[k] |= 1 << i;
    }
    int best = -1, best_distance = 16;
    for (int d = 0; d < 32; ++d) {
        int word = QrCode::format_word(QrLevel(d >> 3), d & 7);
        for (int copy : copies) {
            int distance = std::popcount(unsigned(word ^ copy));
            if (distance < best_distance) {
                best_distance = distance;
                best = d;
            }
        }
    }
    // Any two format words differ in at least 7 of their 15 bits, so a copy can be within 3 bits
    // of one word only.
    if (best_distance > 3) return std::nullopt;
    return Format{QrLevel(best >> 3), best & 7};
}

}  // namespace

void QrDecoder::_ensure_tables() { (void)QrGalois::field(); }

std::string QrDecoder::decode_image(const QrImage& image) {
    const QrGreyImage grey = QrGreyImage::of(image);
    if (grey.pixels.empty()) return "";
    const QrBitImage bits = QrBitImage::threshold(grey);
    std::string text = QrImageSearch::search(bits, &QrDecoder::decode_matrix);
    if (!text.empty()) return text;
    return QrExtraPasses::search(image, grey, bits, &QrDecoder::decode_matrix);
}

std::string QrDecoder::decode_matrix(const QrMatrix& matrix) {
    std::string text = read_orientation(matrix);
    if (!text.empty()) return text;
    // A mirrored symbol has rows and columns swapped; transposing restores it.
    return read_orientation(matrix.transposed());
}

std::string QrDecoder::read_orientation(const QrMatrix& matrix) {
    const int n = matrix.side();
    // Valid sides are 21, 25, 29 and so on, four more for each version.
    if (n < 21 || (n - 17) % 4 != 0) return "";
    const int version = (n - 17) / 4;
    if (version > MAX_VERSION) return "";
    const std::optional<Format> format = read_format(matrix);
    if (!format) return "";

    // Only the marks in _function are used from this blank symbol; its provisional format word
    // does not matter.
    QrCode map(n);
    map._draw_function_patterns(version);
    const QrBlocks::Layout layout = QrBlocks::of(format->level, version);
    const size_t bit_count = size_t(layout.codeword_total()) * 8;
    const std::vector<QrCode::Point> order = QrCode::data_order(map._function);
    if (order.size() < bit_count) return "";

    std::vector<uint8_t> codewords(size_t(layout.codeword_total()), 0);
    for (size_t i = 0; i < bit_count; ++i) {
        const QrCode::Point& p = order[i];
        // Comparing with != undoes the mask: an inverted module counts as dark when it was read as
        // light.
        bool dark = matrix.at(p.row, p.column) != QrCode::mask_applies(format->mask, p.column, p.row);
        if (dark) codewords[i / 8] = uint8_t(codewords[i / 8] | (0x80 >> (i % 8)));
    }

    std::vector<uint8_t> data;
    data.reserve(size_t(layout.data_total()));
    std::vector<std::vector<uint8_t>> blocks = QrBlocks::deinterleave(layout, codewords);
    for (size_t b = 0; b < blocks.size(); ++b) {
        // One block beyond repair rejects the whole orientation, so no partly wrong text is
        // returned.
        if (!QrReedSolomon::correct(blocks[b], layout.ec_per_block)) return "";
        // The check codewords at the block's end have done their work and are left out.
        data.insert(data.end(), blocks[b].begin(), blocks[b].begin() + layout.data_sizes[b]);
    }
    return QrSegments::parse(data, version).value_or("");
}

}  // namespace jz
