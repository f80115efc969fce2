/*
 * Checks the QR encoder against fixed facts of the QR standard: symbol size by byte count, check
 * codewords and the placement of function patterns. Some tests inspect the finished matrix from
 * QrCode::encode. Others build a QrCode of a given side, call _draw_function_patterns and then
 * read its modules and its _function map, which tells pattern modules from data modules. Sides
 * follow 4 * version + 17.
 */
#include <gtest/gtest.h>

#include <string>

#include "QrCode.h"
#include "QrReedSolomon.h"

namespace jz {
namespace {

const std::string JOIN_LINK = "jorvizet://join?room=K7QX&host=192.168.1.8:8787";

// Each character takes 3 bytes in UTF-8, so 71 make 213 bytes, the most that fits, and 72 make
// 216.
std::string chinese(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "房";
    return out;
}

TEST(QrCode, PicksTheSmallestVersionThatHoldsTheBytes) {
    struct Case {
        std::string text;
        int side;  // 0: no symbol
    };
    // Most cases sit in pairs on a capacity edge: 14 bytes fit side 21 and 15 need 25. Above 213
    // bytes encode returns a matrix of side 0, while empty text still gives a symbol.
    const Case cases[] = {
        {"", 21},
        {std::string(14, 'a'), 21},
        {std::string(15, 'a'), 25},
        {std::string(26, 'a'), 25},
        {std::string(27, 'a'), 29},
        {std::string(62, 'a'), 33},
        {std::string(63, 'a'), 37},
        {std::string(122, 'a'), 45},
        {std::string(123, 'a'), 49},
        {std::string(180, 'a'), 53},
        {std::string(181, 'a'), 57},
        {std::string(213, 'a'), 57},
        {std::string(214, 'a'), 0},
        {chinese(71), 57},
        {chinese(72), 0},
        {JOIN_LINK, 33},
    };
    for (const Case& c : cases) {
        QrMatrix m = QrCode::encode(c.text);
        EXPECT_EQ(m.side(), c.side) << c.text.size() << " bytes";
    }
}

TEST(QrCode, CheckCodewordsMatchTheKnownHelloWorldBlock) {
    // "HELLO WORLD" as a 1-M alphanumeric segment, a published worked example.
    const std::vector<uint8_t> data = {32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17};
    const std::vector<uint8_t> check = {196, 35, 39, 119, 235, 215, 231, 226, 93, 23};
    EXPECT_EQ(QrReedSolomon::check_codewords(data, 10), check);
}

TEST(QrCode, FunctionPatternsCarryTheFormatWordDarkModuleAndVersionWords) {
    // Level M with mask 0 has all data bits zero, so its word is just the standard's fixed XOR
    // mask.
    EXPECT_EQ(QrCode::format_word(QrLevel::M, 0), 0x5412);
    EXPECT_EQ(QrCode::format_word(QrLevel::L, 0), 0x77C4);
    EXPECT_EQ(QrCode::format_word(QrLevel::H, 7), 0x083B);
    EXPECT_EQ(QrCode::version_word(7), 0x07C94);
    EXPECT_EQ(QrCode::version_word(10), 0x0A4D3);

    // Versions 6 and 7 lie on either side of the point where version areas begin.
    for (int v : {1, 6, 7, 10}) {
        const int s = 4 * v + 17;
        QrCode code(s);
        code._draw_function_patterns(v);
        // (column, row) of bit i of each copy, written out as the standard places them.
        for (int i = 0; i < 15; ++i) {
            // The first copy bends round the corner at (8, 8) and steps over the timing lines: bit
            // 6 is at row 7, bit 8 at column 7, and bit 9 goes on at column 14 - 9 = 5.
            int c1 = i <= 5 ? 8 : i == 6 ? 8 : i == 7 ? 8 : i == 8 ? 7 : 14 - i;
            int r1 = i <= 5 ? i : i == 6 ? 7 : 8;
            // The second copy runs left along row 8 from the right edge for bits 0 to 7, then down
            // column 8 from row s - 7 for bits 8 to 14.
            int c2 = i <= 7 ? s - 1 - i : 8;
            int r2 = i <= 7 ? 8 : s - 15 + i;
            bool bit = (0x5412 >> i) & 1;
            EXPECT_EQ(code.modules.at(r1, c1), bit) << "v" << v << " first copy bit " << i;
            EXPECT_EQ(code.modules.at(r2, c2), bit) << "v" << v << " second copy bit " << i;
            EXPECT_TRUE(code._function.at(r1, c1) && code._function.at(r2, c2));
        }
        // The dark module, just above the second copy's vertical part, is dark in every symbol.
        EXPECT_TRUE(code.modules.at(s - 8, 8));
        // Version areas: 6 x 3 above the bottom-left finder and 3 x 6 left of the top-right one.
        for (int i = 0; i < 18; ++i) {
            // For version 7, s is 45 and bit 7 gives a = 34 + 1 = 35, b = 2; the two areas mirror
            // each other across the diagonal.
            int a = s - 11 + i % 3, b = i / 3;
            if (v >= 7) {
                bool bit = (QrCode::version_word(v) >> i) & 1;
                EXPECT_EQ(code.modules.at(b, a), bit);
                EXPECT_EQ(code.modules.at(a, b), bit);
            } else {
                // Below version 7 these modules must stay free for data.
                EXPECT_FALSE(code._function.at(b, a));
                EXPECT_FALSE(code._function.at(a, b));
            }
        }
    }
}

TEST(QrCode, DataModulesHoldEveryCodewordAndTheRemainderBits) {
    const int codewords[] = {26, 44, 70, 100, 134, 172, 196, 242, 292, 346};
    for (int v = 1; v <= 10; ++v) {
        QrCode code(4 * v + 17);
        code._draw_function_patterns(v);
        int remainder = v >= 2 && v <= 6 ? 7 : 0;
        // Version 2 has 44 codewords and 7 remainder bits, so 44 * 8 + 7 = 359 modules must be
        // left for data.
        EXPECT_EQ(QrCode::data_order(code._function).size(), size_t(codewords[v - 1] * 8 + remainder)) << "v" << v;
        // The level shifts codewords between data and checks; the total depends on the version
        // alone.
        for (QrLevel level : {QrLevel::L, QrLevel::M, QrLevel::Q, QrLevel::H})
            EXPECT_EQ(QrBlocks::of(level, v).codeword_total(), codewords[v - 1]);
    }
}

TEST(QrCode, FinderTimingAndAlignmentPatterns) {
    QrMatrix m = QrCode::encode(JOIN_LINK);
    ASSERT_EQ(m.side(), 33);
    const int s = 33;
    // d is the ring number: 0 and 1 core, 2 light, 3 border, 4 separator.
    auto finder_dark = [](int dx, int dy) {
        int d = std::max(std::abs(dx), std::abs(dy));
        return d != 2 && d != 4;
    };
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            EXPECT_EQ(m.at(3 + dy, 3 + dx), finder_dark(dx, dy));
            EXPECT_EQ(m.at(3 + dy, s - 4 + dx), finder_dark(dx, dy));
            EXPECT_EQ(m.at(s - 4 + dy, 3 + dx), finder_dark(dx, dy));
        }
    for (int i = 0; i < 8; ++i) {  // separators
        EXPECT_FALSE(m.at(7, i));
        EXPECT_FALSE(m.at(i, 7));
        EXPECT_FALSE(m.at(7, s - 1 - i));
        EXPECT_FALSE(m.at(s - 8, i));
    }
    // The timing lines run between the separators, here from 8 to 24, dark at even positions.
    for (int i = 8; i < s - 8; ++i) {
        EXPECT_EQ(m.at(6, i), i % 2 == 0);
        EXPECT_EQ(m.at(i, 6), i % 2 == 0);
    }
    // Version 4 has one alignment pattern, centred at (26, 26).
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) EXPECT_EQ(m.at(26 + dy, 26 + dx), std::max(std::abs(dx), std::abs(dy)) != 1);
}

}  // namespace
}  // namespace jz
