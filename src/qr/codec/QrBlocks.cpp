/*
 * Gives the block layout of a symbol and moves codewords between block order and symbol order.
 * Writing and reading both walk through visit_order, so the two directions cannot drift apart. The
 * layout passed in must describe the same level and version as the codewords.
 */
#include "QrBlocks.h"

#include <algorithm>

namespace jz {

namespace {

// ec check codewords in each block; blocks1 blocks hold data1 data codewords and, after them,
// blocks2 blocks hold data2.
struct Row {
    int ec, blocks1, data1, blocks2, data2;
};

// [level indicator][version - 1]
constexpr Row TABLE[4][QrBlocks::MAX_VERSION] = {
    // M
    {{10, 1, 16, 0, 0}, {16, 1, 28, 0, 0}, {26, 1, 44, 0, 0}, {18, 2, 32, 0, 0}, {24, 2, 43, 0, 0},
     {16, 4, 27, 0, 0}, {18, 4, 31, 0, 0}, {22, 2, 38, 2, 39}, {22, 3, 36, 2, 37}, {26, 4, 43, 1, 44}},
    // L
    {{7, 1, 19, 0, 0}, {10, 1, 34, 0, 0}, {15, 1, 55, 0, 0}, {20, 1, 80, 0, 0}, {26, 1, 108, 0, 0},
     {18, 2, 68, 0, 0}, {20, 2, 78, 0, 0}, {24, 2, 97, 0, 0}, {30, 2, 116, 0, 0}, {18, 2, 68, 2, 69}},
    // H
    {{17, 1, 9, 0, 0}, {28, 1, 16, 0, 0}, {22, 2, 13, 0, 0}, {16, 4, 9, 0, 0}, {22, 2, 11, 2, 12},
     {28, 4, 15, 0, 0}, {26, 4, 13, 1, 14}, {26, 4, 14, 2, 15}, {24, 4, 12, 4, 13}, {28, 6, 15, 2, 16}},
    // Q
    {{13, 1, 13, 0, 0}, {22, 1, 22, 0, 0}, {18, 2, 17, 0, 0}, {26, 2, 24, 0, 0}, {18, 2, 15, 2, 16},
     {24, 4, 19, 0, 0}, {18, 2, 14, 4, 15}, {22, 4, 18, 2, 19}, {20, 4, 16, 4, 17}, {24, 6, 19, 2, 20}},
};

// Calls visit(block, index within block) in the order codewords stand in the symbol.
template <typename Visit>
void visit_order(const QrBlocks::Layout& layout, Visit visit) {
    const auto& sizes = layout.data_sizes;
    int longest = sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
    // Shorter blocks drop out of the last round. Version 8 at level M has data sizes 38, 38, 39,
    // 39, so round 38 visits blocks 2 and 3 only.
    for (int i = 0; i < longest; ++i)
        for (size_t b = 0; b < sizes.size(); ++b)
            if (i < sizes[b]) visit(b, size_t(i));
    // Check codewords follow each block's own data, so their index starts at 38 in the first two
    // of those blocks and at 39 in the others.
    for (int i = 0; i < layout.ec_per_block; ++i)
        for (size_t b = 0; b < sizes.size(); ++b) visit(b, size_t(sizes[b] + i));
}

}  // namespace

int QrBlocks::Layout::data_total() const {
    int sum = 0;
    for (int d : data_sizes) sum += d;
    return sum;
}

int QrBlocks::Layout::codeword_total() const { return data_total() + ec_per_block * int(data_sizes.size()); }

QrBlocks::Layout QrBlocks::of(QrLevel level, int version) {
    Layout layout;
    int li = int(level);
    if (version < 1 || version > MAX_VERSION || li < 0 || li > 3) return layout;
    // The order of the table's groups must match the values of QrLevel, which index it directly.
    const Row& row = TABLE[li][version - 1];
    layout.ec_per_block = row.ec;
    layout.data_sizes.assign(size_t(row.blocks1), row.data1);
    layout.data_sizes.insert(layout.data_sizes.end(), size_t(row.blocks2), row.data2);
    return layout;
}

std::vector<uint8_t> QrBlocks::interleave(const Layout& layout, const std::vector<std::vector<uint8_t>>& blocks) {
    std::vector<uint8_t> out;
    out.reserve(size_t(layout.codeword_total()));
    // Each block must hold its data and its check codewords; the indexes are not checked against
    // its length.
    visit_order(layout, [&](size_t block, size_t index) { out.push_back(blocks[block][index]); });
    return out;
}

std::vector<std::vector<uint8_t>> QrBlocks::deinterleave(const Layout& layout, const std::vector<uint8_t>& codewords) {
    std::vector<std::vector<uint8_t>> blocks(layout.data_sizes.size());
    for (size_t b = 0; b < blocks.size(); ++b) blocks[b].resize(size_t(layout.data_sizes[b] + layout.ec_per_block));
    size_t next = 0;
    visit_order(layout, [&](size_t block, size_t index) {
        // Missing codewords become zeros and surplus ones are ignored, so the blocks keep their
        // full size for any input length.
        blocks[block][index] = next < codewords.size() ? codewords[next] : 0;
        ++next;
    });
    return blocks;
}

}  // namespace jz
