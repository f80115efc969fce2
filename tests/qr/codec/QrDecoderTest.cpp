/*
 * Builds QR symbols in memory, damages or transposes some, and checks that decoding the module
 * matrix returns the text. Symbols come from the encoder, or from bit streams written by hand
 * where a test must force level, version or mask. Damage goes into the matrix before decoding, so
 * it exercises format reading and block correction. An empty string marks a symbol that cannot be
 * read, which is what the tests with too much damage or bad segments expect.
 */
#include <gtest/gtest.h>

#include <bit>
#include <thread>

#include "GameRandom.h"
#include "QrDecoder.h"
#include "QrReedSolomon.h"
#include "QrTestSymbols.h"

namespace jz {
namespace {

using qrtest::Bits;

const QrLevel LEVELS[] = {QrLevel::L, QrLevel::M, QrLevel::Q, QrLevel::H};

// A text of exactly `bytes` UTF-8 bytes mixing ASCII and Chinese characters.
std::string seeded_text(GameRandom& rng, size_t bytes) {
    std::string out;
    while (out.size() < bytes) {
        // The Chinese character takes three bytes in UTF-8, so it is added only while three or
        // more remain. The loop therefore ends at exactly `bytes`, with no character cut short.
        if (bytes - out.size() >= 3 && rng.range(0, 3) == 0) out += "码";
        else out += char(rng.range(32, 126));
    }
    return out;
}

int byte_capacity(QrLevel level, int version) {
    // Bits left after the 4-bit mode and the count field, rounded down to whole bytes. Version 1
    // at level L has 19 data codewords: (152 - 4 - 8) / 8 = 17.
    return (8 * QrBlocks::of(level, version).data_total() - 4 - qrtest::count_bits_of_bytes(version)) / 8;
}

TEST(QrDecoder, ReadsBackEveryLengthOurEncoderWrites) {
    GameRandom rng(18);
    for (size_t n = 1; n <= 213; ++n) {
        const std::string text = seeded_text(rng, n);
        const QrMatrix m = QrCode::encode(text);
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(QrDecoder::decode_matrix(m), text) << n;
        EXPECT_EQ(QrDecoder::decode_matrix(m.transposed()), text) << n << " transposed";
    }
    EXPECT_EQ(QrDecoder::decode_matrix(QrCode::encode("")), "");
}

TEST(QrDecoder, ReadsEveryLevelVersionAndMask) {
    GameRandom rng(7);
    for (QrLevel level : LEVELS)
        for (int v = 1; v <= 10; ++v)
            for (int mask = -1; mask < 8; ++mask) {
                const std::string text = seeded_text(rng, size_t(rng.range(1, byte_capacity(level, v))));
                const QrMatrix m = Bits().bytes(text, qrtest::count_bits_of_bytes(v)).symbol(level, v, mask);
                ASSERT_EQ(m.side(), 4 * v + 17);
                EXPECT_EQ(QrDecoder::decode_matrix(m), text) << "level " << int(level) << " v" << v << " mask " << mask;
            }
}

void flip_format_bits(QrMatrix& m, int copy, std::initializer_list<int> bits) {
    for (int i : bits) {
        auto p = QrCode::format_positions(m.side(), i)[size_t(copy)];
        m.flip(p.row, p.column);
    }
}

TEST(QrDecoder, FormatCopiesWithThreeWrongBitsStillRead) {
    const std::string text = "jorvizet://join?room=K7QX&host=192.168.1.8:8787";
    QrMatrix m = QrCode::encode(text);
    // Valid format words differ in at least 7 of their 15 bits, so a word with 3 wrong bits is
    // still nearest to its own code. Both copies are hit, so neither reads exactly.
    flip_format_bits(m, 0, {0, 7, 14});
    flip_format_bits(m, 1, {2, 8, 12});
    EXPECT_EQ(QrDecoder::decode_matrix(m), text);
    EXPECT_EQ(QrDecoder::decode_matrix(m.transposed()), text);
}

TEST(QrDecoder, FormatCopiesFarFromEveryCodeGiveNothing) {
    const QrMatrix clean = QrCode::encode("format");
    int tried = 0;
    for (int word = 0; word < (1 << 15) && tried < 40; word += 97) {
        int nearest = 16;
        for (int d = 0; d < 32; ++d)
            nearest = std::min(nearest, std::popcount(unsigned(word ^ QrCode::format_word(QrLevel(d >> 3), d & 7))));
        // A word within 3 bits of a valid code can be corrected to it, so it would not count as
        // unreadable.
        if (nearest <= 3) continue;
        ++tried;
        QrMatrix m = clean;
        for (int i = 0; i < 15; ++i)
            for (const auto& p : QrCode::format_positions(m.side(), i)) m.set(p.row, p.column, (word >> i) & 1);
        EXPECT_EQ(QrDecoder::decode_matrix(m), "") << word;
    }
    EXPECT_EQ(tried, 40);
}

TEST(QrDecoder, CorrectsHalfTheCheckCodewordsOfEveryBlock) {
    GameRandom rng(5);
    for (QrLevel level : LEVELS)
        for (int v = 1; v <= 10; ++v) {
            const std::string text = seeded_text(rng, size_t(byte_capacity(level, v)));
            QrMatrix m = Bits().bytes(text, qrtest::count_bits_of_bytes(v)).symbol(level, v);
            // Reed-Solomon spends two check codewords on each error at an unknown place, so 10 of
            // them correct 5.
            const int t = QrBlocks::of(level, v).ec_per_block / 2;
            qrtest::Damage damage(m);
            for (auto positions : qrtest::block_positions(level, v)) {
                // Shuffling and taking the first t gives t distinct codewords; independent draws
                // could hit one twice and leave fewer errors.
                rng.shuffle(positions);
                for (int k = 0; k < t; ++k) damage.codeword(positions[size_t(k)], uint8_t(rng.range(1, 255)));
            }
            EXPECT_EQ(QrDecoder::decode_matrix(m), text) << "level " << int(level) << " v" << v;
        }
}

TEST(QrDecoder, VersionOneBlockWithFiveWrongCodewordsIsCorrected) {
    const std::string text = "K7QX 192.168.1";
    QrMatrix m = QrCode::encode(text);
    ASSERT_EQ(m.side(), 21);
    qrtest::Damage damage(m);
    // These 14 bytes fill version 1 at level M, a single block of 16 data and 10 check codewords
    // that survives 5 errors. Indices 17 and 25 are check codewords, and the sixth error below
    // exceeds the limit.
    for (int index : {0, 3, 9, 17, 25}) damage.codeword(index, 0xFF);
    EXPECT_EQ(QrDecoder::decode_matrix(m), text);
    damage.codeword(12, 0x5A);
    EXPECT_EQ(QrDecoder::decode_matrix(m), "");
}

TEST(QrDecoder, OneCodewordBeyondTheCorrectableCountNeverGivesAWrongText) {
    GameRandom rng(99);
    int failed = 0, trials = 0;
    for (int round = 0; round < 30; ++round)
        for (QrLevel level : LEVELS)
            for (int v = 1; v <= 10; ++v) {
                const std::string text = seeded_text(rng, size_t(rng.range(1, byte_capacity(level, v))));
                QrMatrix m = Bits().bytes(text, qrtest::count_bits_of_bytes(v)).symbol(level, v);
                auto blocks = qrtest::block_positions(level, v);
                auto& positions = blocks[size_t(rng.range(0, int64_t(blocks.size()) - 1))];
                rng.shuffle(positions);
                const int wrong = QrBlocks::of(level, v).ec_per_block / 2 + 1;
                qrtest::Damage damage(m);
                for (int k = 0; k < wrong; ++k) damage.codeword(positions[size_t(k)], uint8_t(rng.range(1, 255)));
                const std::string read = QrDecoder::decode_matrix(m);
                ++trials;
                // Beyond the limit a block may still decode to something, so a non-empty read is
                // accepted if it equals the text. Of the 30 * 4 * 10 = 1200 trials at least 1081
                // must read as empty.
                if (read.empty()) ++failed;
                else EXPECT_EQ(read, text);
            }
    EXPECT_GT(failed, trials * 9 / 10);
}

TEST(QrReedSolomon, CorrectsErrorsAtEveryPositionOfABlock) {
    std::vector<uint8_t> data(40);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 37 + 11);
    std::vector<uint8_t> block = data;
    const auto check = QrReedSolomon::check_codewords(data, 16);
    block.insert(block.end(), check.begin(), check.end());
    for (size_t start = 0; start + 8 <= block.size(); ++start) {
        std::vector<uint8_t> damaged = block;
        // k + 1 runs from 1 to 8, so each XOR really changes its byte. The window of eight slides
        // from start 0 to 48 over the 56 bytes and also crosses from data into check codewords.
        for (size_t k = 0; k < 8; ++k) damaged[start + k] ^= uint8_t(k + 1);
        ASSERT_TRUE(QrReedSolomon::correct(damaged, 16)) << start;
        EXPECT_EQ(damaged, block);
    }
}

TEST(QrDecoder, ReadsNumericAndAlphanumericSegments) {
    struct Case {
        const char* name;
        Bits bits;
        int version;
        std::string text;
    };
    // Each segment is a 4-bit mode, a count whose width depends on mode and version, then the
    // data. Digits go in groups of three, two or one in 10, 7 or 4 bits, so "0079" is 7 (read as
    // 007) and then 9. Character pairs are first * 45 + second: 45 * 45 = 2025 fits in 11 bits but
    // names no pair. A bad or unsupported segment voids the text before it too, unless a
    // terminator (mode 0) comes first.
    Case cases[] = {
        {"five digits", Bits().put(1, 4).put(5, 10).put(123, 10).put(45, 7), 1, "12345"},
        {"one digit", Bits().put(1, 4).put(4, 10).put(7, 10).put(9, 4), 1, "0079"},
        {"three characters", Bits().put(2, 4).put(3, 9).put(10 * 45 + 11, 11).put(1, 6), 1, "AB1"},
        {"alphabet end", Bits().put(2, 4).put(2, 9).put(44 * 45 + 36, 11), 1, ": "},
        {"mixed", Bits().put(2, 4).put(2, 9).put(27 * 45 + 29, 11).put(1, 4).put(2, 10).put(42, 7).bytes("é", 8), 1,
         "RT42é"},
        {"version 10 counts", Bits().put(1, 4).put(3, 12).put(999, 10).put(2, 4).put(1, 11).put(35, 6).bytes("x", 16),
         10, "999Zx"},
        {"byte then ECI", Bits().bytes("AB", 8).put(7, 4).put(26, 8).bytes("CD", 8), 1, ""},
        {"byte then Kanji", Bits().bytes("ABC123", 8).put(8, 4).put(1, 8).put(0x0AAA, 13), 1, ""},
        {"numeric then Kanji", Bits().put(1, 4).put(3, 10).put(123, 10).put(8, 4).put(1, 8).put(0x0AAA, 13), 1, ""},
        {"byte then structured append", Bits().bytes("AB", 8).put(3, 4).put(0, 4).put(1, 4).put(0x5A, 8), 1, ""},
        {"byte then FNC1", Bits().bytes("AB", 8).put(5, 4).bytes("CD", 8), 1, ""},
        {"byte then unknown mode", Bits().bytes("AB", 8).put(15, 4).put(0, 8), 1, ""},
        {"byte, terminator, then anything", Bits().bytes("AB", 8).put(0, 4).put(8, 4).put(0xFF, 8), 1, "AB"},
        {"ECI first", Bits().put(7, 4).put(26, 8).bytes("abc", 8), 1, ""},
        {"Kanji first", Bits().put(8, 4).put(1, 8).put(0x0AAA, 13), 1, ""},
        {"structured append first", Bits().put(3, 4).put(0, 4).put(1, 4).put(0x5A, 8).bytes("abc", 8), 1, ""},
        {"byte count past the data", Bits().put(4, 4).put(15, 8).put(0x41, 8), 1, ""},
        {"numeric count past the data", Bits().put(1, 4).put(60, 10), 1, ""},
        {"alphanumeric count past the data", Bits().put(2, 4).put(40, 9), 1, ""},
        {"numeric group above 999", Bits().put(1, 4).put(3, 10).put(1000, 10), 1, ""},
        {"numeric pair above 99", Bits().put(1, 4).put(2, 10).put(100, 7), 1, ""},
        {"alphanumeric pair out of range", Bits().put(2, 4).put(2, 9).put(45 * 45, 11), 1, ""},
        {"invalid UTF-8 repaired", Bits().bytes("a\xff", 8), 1, "a\xEF\xBF\xBD"},
    };
    for (Case& c : cases) {
        const QrMatrix m = c.bits.symbol(QrLevel::M, c.version);
        // An empty matrix decodes to an empty string as well, so without this check the cases that
        // expect nothing could pass with no symbol at all.
        ASSERT_FALSE(m.empty()) << c.name;
        EXPECT_EQ(QrDecoder::decode_matrix(m), c.text) << c.name;
    }
}

TEST(QrDecoder, SidesThatAreNoVersionGiveNothing) {
    // 17 would be version 0, 61 and 65 are versions 11 and 12, and 20, 22 and 23 do not have the
    // form 4 * version + 17.
    for (int side : {0, 1, 17, 20, 22, 23, 61, 65})
        EXPECT_EQ(QrDecoder::decode_matrix(QrMatrix(side)), "") << side;
    EXPECT_EQ(QrDecoder::decode_matrix(QrMatrix(21)), "");
}

TEST(QrDecoder, ThreadsDecodingAtOnceAgreeOnceTablesExist) {
    QrDecoder::_ensure_tables();
    GameRandom rng(3);
    std::vector<QrMatrix> symbols;
    std::vector<std::string> expected;
    for (int i = 0; i < 24; ++i) {
        QrMatrix m = QrCode::encode(seeded_text(rng, size_t(rng.range(1, 213))));
        if (i % 3 == 1) qrtest::Damage(m).codeword(2, 0x81);
        if (i % 3 == 2) m = m.transposed();
        // The expected value is the decoder's own answer on this thread, so the test compares
        // parallel with serial results rather than with the source text.
        expected.push_back(QrDecoder::decode_matrix(m));
        symbols.push_back(std::move(m));
    }
    // Sized before the threads start, so the references they hold stay valid. Each thread appends
    // to its own vector and shares just the symbols, which it reads, so no lock is needed.
    std::vector<std::vector<std::string>> results(8);
    std::vector<std::thread> threads;
    for (auto& out : results)
        threads.emplace_back([&symbols, &out] {
            for (int round = 0; round < 3; ++round)
                for (const QrMatrix& m : symbols) out.push_back(QrDecoder::decode_matrix(m));
        });
    for (auto& t : threads) t.join();
    // Each thread stored three rounds of 24 results, so entry 30 belongs to symbol 30 % 24 = 6.
    for (const auto& out : results)
        for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], expected[i % symbols.size()]);
}

}  // namespace
}  // namespace jz
