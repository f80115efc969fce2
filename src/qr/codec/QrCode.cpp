/*
 * Encodes text into a QR symbol and supplies the geometry needed to read one. encode picks the
 * smallest version and builds the padded data codewords; symbol adds check codewords, draws the
 * function patterns, fills the remaining modules, then masks them and writes the final format
 * word. That order matters: placement and masking both rely on _function already marking each
 * module that carries no data. An empty matrix reports input that does not fit.
 */
#include "QrCode.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "QrReedSolomon.h"

namespace jz {

namespace {

constexpr int MODE_BYTE = 4;
constexpr int PAD[2] = {0xEC, 0x11};

// The standard's alignment-pattern centre coordinates, versions 1 to 10.
const std::vector<int>& alignment_coordinates(int version) {
    // Version 1 has no alignment patterns, hence the empty first entry. Every pair of the listed
    // numbers is a centre, apart from the three that fall on finder patterns.
    static const std::vector<int> table[QrBlocks::MAX_VERSION] = {
        {}, {6, 18}, {6, 22}, {6, 26}, {6, 30}, {6, 34}, {6, 22, 38}, {6, 24, 42}, {6, 26, 46}, {6, 28, 50},
    };
    return table[version - 1];
}

// Collects bits one per element, highest bit of each value first.
class BitWriter {
public:
    void put(uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) _bits.push_back(uint8_t((value >> i) & 1));
    }
    size_t size() const { return _bits.size(); }
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out(_bits.size() / 8, 0);
        // Only whole bytes come out; up to seven trailing bits would be lost, so the caller fills
        // up to a byte boundary first.
        for (size_t i = 0; i < out.size() * 8; ++i) out[i / 8] = uint8_t(out[i / 8] | (_bits[i] << (7 - i % 8)));
        return out;
    }

private:
    std::vector<uint8_t> _bits;
};

// Width of the byte-mode length field, which grows at version 10. It counts towards the capacity,
// so it has to be looked up anew for each version tried.
int count_bits(int version) { return version <= 9 ? 8 : 16; }

// The side of version 10: 57 modules. Smaller symbols use the upper left part of each plane, as a
// mask depends only on row and column, but must still step by MAX_SIDE from row to row.
constexpr int MAX_SIDE = 4 * QrBlocks::MAX_VERSION + 17;

// Whether each mask inverts each module of the largest symbol, [mask][row * MAX_SIDE + column]:
// worked out once, as the mask choice looks every module up for all eight masks.
const std::array<std::array<uint8_t, MAX_SIDE * MAX_SIDE>, 8>& mask_planes() {
    static const auto planes = [] {
        std::array<std::array<uint8_t, MAX_SIDE * MAX_SIDE>, 8> out{};
        for (int m = 0; m < 8; ++m)
            for (int r = 0; r < MAX_SIDE; ++r)
                for (int c = 0; c < MAX_SIDE; ++c) out[size_t(m)][size_t(r * MAX_SIDE + c)] = QrCode::mask_applies(m, c, r) ? 1 : 0;
        return out;
    }();
    return planes;
}

// The penalty of a symbol of side s, cells row by row (1 = dark): rules N1, N2 and N4; N3 is not scored.
int penalty_of(const uint8_t* cells, int s) {
    int score = 0;
    // N1: runs of five or more of one colour, along rows and along columns.
    for (int a = 0; a < s; ++a)
        for (int pass = 0; pass < 2; ++pass) {
            const uint8_t* line = pass == 0 ? cells + a * s : cells + a;
            const int step = pass == 0 ? 1 : s;
            int run = 1;
            for (int b = 1; b < s; ++b) {
                if (line[b * step] == line[(b - 1) * step]) {
                    // The fifth equal module scores 3 and each further one 1, so a run of 7 scores
                    // 5.
                    if (++run == 5) score += 3;
                    else if (run > 5) score += 1;
                } else {
                    run = 1;
                }
            }
        }
    // N2: every 2 x 2 square of one colour.
    for (int r = 0; r + 1 < s; ++r) {
        const uint8_t* top = cells + r * s;
        const uint8_t* bottom = top + s;
        for (int c = 0; c + 1 < s; ++c) {
            const uint8_t v = top[c];
            // Squares may overlap: a 3 x 3 area of one colour holds four of them and scores 12.
            if (top[c + 1] == v && bottom[c] == v && bottom[c + 1] == v) score += 3;
        }
    }
    // N4: distance of the dark share from half, in whole steps of 5 %.
    int dark = 0;
    for (int i = 0; i < s * s; ++i) dark += cells[i];
    const int total = s * s;
    // Whole-number form of the distance from half. Of 441 modules, 250 dark give |5000 - 4410| /
    // 441 = 1 step and score 10; 200 dark give 410 / 441 = 0 and score nothing.
    return score + 10 * (std::abs(20 * dark - 10 * total) / total);
}

}  // namespace

QrCode::QrCode(int side) : size(side), modules(side), _function(side) {}

void QrCode::set_function(int column, int row, bool dark) {
    // QrMatrix takes row before column, the reverse of the parameters here.
    modules.set(row, column, dark);
    _function.set(row, column, true);
}

void QrCode::_draw_function_patterns(int version) {
    const int s = size;
    // The timing lines are drawn over the full length first; the finder patterns then overwrite
    // their ends.
    for (int i = 0; i < s; ++i) {
        set_function(6, i, i % 2 == 0);
        set_function(i, 6, i % 2 == 0);
    }
    const Point finders[3] = {{3, 3}, {s - 4, 3}, {3, s - 4}};
    for (const Point& f : finders)
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                int x = f.column + dx, y = f.row + dy;
                if (x < 0 || y < 0 || x >= s || y >= s) continue;
                int d = std::max(std::abs(dx), std::abs(dy));
                // By distance from the centre: 0, 1 and 3 are dark, 2 is the light ring, and 4 is
                // the light separator, which partly falls outside the symbol and is skipped there.
                set_function(x, y, d != 2 && d != 4);
            }
    const std::vector<int>& at = alignment_coordinates(version);
    // With no coordinates this wraps round to a huge value, but then the loops below do not run.
    const size_t last = at.size() - 1;
    for (size_t i = 0; i < at.size(); ++i)
        for (size_t j = 0; j < at.size(); ++j) {
            // These three corners belong to the finder patterns. Version 7 with 6, 22, 38
            // therefore gets 9 - 3 = 6 alignment patterns.
            if ((i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0)) continue;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    set_function(at[i] + dx, at[j] + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
        }
    // A provisional word: what counts here is that the format areas are marked before data_order
    // lists the free modules.
    draw_format(QrLevel::M, 0);
    if (version >= 7) {
        int word = version_word(version);
        for (int i = 0; i < 18; ++i) {
            bool dark = ((word >> i) & 1) != 0;
            // Two mirrored blocks of 3 x 6 modules beside the finders. For side 45, a runs from 34
            // to 36 and b from 0 to 5.
            int a = s - 11 + i % 3, b = i / 3;
            set_function(a, b, dark);
            set_function(b, a, dark);
        }
    }
}

int QrCode::format_word(QrLevel level, int mask) {
    int data = (int(level) << 3) | (mask & 7);
    int rem = data;
    // Division by the generator polynomial, one bit a step; the remainder becomes the ten check
    // bits. Level L with mask 4 has data 12 and remainder 0x23D, so the word is 0x323D ^ 0x5412 =
    // 0x662F.
    for (int i = 0; i < 10; ++i) rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    return ((data << 10) | (rem & 0x3FF)) ^ 0x5412;
}

int QrCode::version_word(int version) {
    int rem = version;
    // The same division with twelve check bits and no final XOR: version 7 gives 0x07C94.
    for (int i = 0; i < 12; ++i) rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    return (version << 12) | (rem & 0xFFF);
}

std::array<QrCode::Point, 2> QrCode::format_positions(int s, int bit) {
    // The first copy bends round the upper left finder and steps over row 6 and column 6, where
    // the timing lines run. The second is split: bits 0 to 7 lie in row 8 from the right edge
    // inwards, bits 8 to 14 in column 8 down to the bottom edge.
    if (bit <= 5) return {Point{8, bit}, Point{s - 1 - bit, 8}};
    if (bit == 6) return {Point{8, 7}, Point{s - 7, 8}};
    if (bit == 7) return {Point{8, 8}, Point{s - 8, 8}};
    if (bit == 8) return {Point{7, 8}, Point{8, s - 7}};
    return {Point{14 - bit, 8}, Point{8, s - 15 + bit}};
}

void QrCode::draw_format(QrLevel level, int mask) {
    int word = format_word(level, mask);
    for (int i = 0; i < 15; ++i)
        for (const Point& p : format_positions(size, i)) set_function(p.column, p.row, ((word >> i) & 1) != 0);
    // This module is dark in every symbol and is no format bit; the second copy starts one row
    // below it.
    set_function(8, size - 8, true);
}

bool QrCode::mask_applies(int mask, int column, int row) {
    const int i = row, j = column;
    switch (mask) {
        case 0: return (i + j) % 2 == 0;
        case 1: return i % 2 == 0;
        case 2: return j % 3 == 0;
        case 3: return (i + j) % 3 == 0;
        case 4: return (i / 2 + j / 3) % 2 == 0;
        case 5: return (i * j) % 2 + (i * j) % 3 == 0;
        case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
        case 7: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
        default: return false;
    }
}

std::vector<QrCode::Point> QrCode::data_order(const QrMatrix& function) {
    const int s = function.side();
    std::vector<Point> order;
    order.reserve(size_t(s) * size_t(s));
    for (int right = s - 1; right >= 1; right -= 2) {
        // Column 6 is all timing line, so the pairs shift by one: after columns 8 and 7 come 5 and
        // 4.
        if (right == 6) right = 5;
        // The side less one is a multiple of 4, so the rightmost pair runs upward and the
        // direction then alternates, also across the shift at column 6.
        const bool upward = ((right + 1) & 2) == 0;
        for (int step = 0; step < s; ++step) {
            int row = upward ? s - 1 - step : step;
            for (int k = 0; k < 2; ++k) {
                int column = right - k;
                if (!function.at(row, column)) order.push_back({column, row});
            }
        }
    }
    return order;
}

void QrCode::apply_mask(int mask) {
    const auto& plane = mask_planes()[size_t(mask)];
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            if (plane[size_t(r * MAX_SIDE + c)] && !_function.at(r, c)) modules.flip(r, c);
}

// Must run before apply_mask, since it takes modules as unmasked. It tries the masks on flat
// copies and leaves the symbol itself unchanged.
int QrCode::choose_mask(QrLevel level) const {
    const int s = size;
    const size_t n = size_t(s) * size_t(s);
    std::vector<uint8_t> base(n), flippable(n), trial(n);
    for (int r = 0; r < s; ++r)
        for (int c = 0; c < s; ++c) {
            base[size_t(r * s + c)] = modules.at(r, c) ? 1 : 0;
            flippable[size_t(r * s + c)] = _function.at(r, c) ? 0 : 1;
        }
    size_t format_cells[30];
    for (int i = 0; i < 15; ++i) {
        const auto at = format_positions(s, i);
        // Both copies of bit i sit side by side at 2i and 2i + 1, so i / 2 in the scoring loop
        // finds the bit again.
        for (size_t k = 0; k < 2; ++k) format_cells[2 * i + int(k)] = size_t(at[k].row * s + at[k].column);
    }
    int best_penalty = 1 << 30, chosen = 0;
    for (int m = 0; m < 8; ++m) {
        const auto& plane = mask_planes()[size_t(m)];
        for (int r = 0; r < s; ++r) {
            const size_t row = size_t(r * s);
            const uint8_t* flips = plane.data() + r * MAX_SIDE;
            for (int c = 0; c < s; ++c) trial[row + size_t(c)] = base[row + size_t(c)] ^ (flips[c] & flippable[row + size_t(c)]);
        }
        const int word = format_word(level, m);
        for (int i = 0; i < 30; ++i) trial[format_cells[i]] = uint8_t((word >> (i / 2)) & 1);
        const int p = penalty_of(trial.data(), s);
        if (p < best_penalty) {
            best_penalty = p;
            chosen = m;
        }
    }
    return chosen;
}

QrMatrix QrCode::encode(std::string_view text) {
    const size_t n = text.size();
    int version = 0;
    QrBlocks::Layout layout;
    for (int v = 1; v <= QrBlocks::MAX_VERSION; ++v) {
        layout = QrBlocks::of(QrLevel::M, v);
        // Mode, length field and text must fit. Version 1 holds 128 bits: 14 bytes need 4 + 8 +
        // 112 = 124 and fit, while 15 need 132 and move on to version 2.
        if (4 + count_bits(v) + 8 * n <= size_t(8 * layout.data_total())) {
            version = v;
            break;
        }
    }
    if (version == 0) return QrMatrix();

    const size_t capacity = size_t(8 * layout.data_total());
    BitWriter bits;
    bits.put(MODE_BYTE, 4);
    bits.put(uint32_t(n), count_bits(version));
    for (char ch : text) bits.put(uint8_t(ch), 8);
    bits.put(0, int(std::min<size_t>(4, capacity - bits.size())));
    bits.put(0, int((8 - bits.size() % 8) % 8));
    std::vector<uint8_t> data = bits.bytes();
    // Five bytes of text take 56 bits with header and terminator, so 7 codewords are filled and 9
    // pad codewords follow, beginning with 0xEC.
    for (size_t i = 0; data.size() < size_t(layout.data_total()); ++i) data.push_back(uint8_t(PAD[i % 2]));

    return symbol(QrLevel::M, version, data);
}

QrMatrix QrCode::symbol(QrLevel level, int version, const std::vector<uint8_t>& data, int mask) {
    const QrBlocks::Layout layout = QrBlocks::of(level, version);
    if (layout.data_sizes.empty() || data.size() != size_t(layout.data_total()) || mask < -1 || mask > 7)
        return QrMatrix();
    std::vector<std::vector<uint8_t>> blocks;
    size_t offset = 0;
    for (int len : layout.data_sizes) {
        std::vector<uint8_t> block(data.begin() + long(offset), data.begin() + long(offset) + len);
        offset += size_t(len);
        std::vector<uint8_t> check = QrReedSolomon::check_codewords(block, layout.ec_per_block);
        block.insert(block.end(), check.begin(), check.end());
        blocks.push_back(std::move(block));
    }
    const std::vector<uint8_t> codewords = QrBlocks::interleave(layout, blocks);

    QrCode code(side_of(version));
    code._draw_function_patterns(version);
    const std::vector<Point> order = data_order(code._function);
    // Some versions have a few more free modules than bits. Version 2 places 44 x 8 = 352 bits in
    // 359 modules; the last 7 start light and are masked like the rest.
    for (size_t i = 0; i < order.size() && i < codewords.size() * 8; ++i)
        code.modules.set(order[i].row, order[i].column, ((codewords[i / 8] >> (7 - i % 8)) & 1) != 0);

    const int chosen = mask >= 0 ? mask : code.choose_mask(level);
    code.apply_mask(chosen);
    // Replaces the provisional format word; only now is the mask number known.
    code.draw_format(level, chosen);
    return code.modules;
}

}  // namespace jz
