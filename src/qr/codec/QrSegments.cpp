/*
 * Walks the data codewords as a bit stream, highest bit first: a 4-bit mode, a character count
 * whose width depends on mode and version, then the packed characters. The segment readers share
 * one BitReader, so each must consume exactly its own bits for the next header to be found. A
 * terminator or fewer than 4 bits left ends the text, and a failed segment discards everything
 * collected.
 */
#include "QrSegments.h"

#include <string_view>

#include "Utf8Text.h"

namespace jz {

namespace {

// A character's index is its code value, so the order must not change.
constexpr std::string_view ALPHANUMERIC = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

class BitReader {
public:
    explicit BitReader(const std::vector<uint8_t>& data) : _data(data) {}
    size_t left() const { return _data.size() * 8 - _pos; }
    // Nothing when fewer than `bits` bits are left.
    std::optional<uint32_t> read(int bits) {
        if (size_t(bits) > left()) return std::nullopt;
        uint32_t value = 0;
        for (int i = 0; i < bits; ++i, ++_pos) value = (value << 1) | ((_data[_pos / 8] >> (7 - _pos % 8)) & 1u);
        return value;
    }

private:
    // Held by reference, so the vector must outlive the reader.
    const std::vector<uint8_t>& _data;
    size_t _pos = 0;
};

// Appends `digits` decimal digits of `value`; false when it has more.
bool append_digits(std::string& out, uint32_t value, int digits) {
    std::string text = std::to_string(value);
    // Ten bits can hold up to 1023, so 1000 to 1023 are refused as three digits, while 7 is padded
    // to 007.
    if (int(text.size()) > digits) return false;
    out.append(size_t(digits) - text.size(), '0');
    out += text;
    return true;
}

// Eight digits take 10 + 10 + 7 bits: two groups of three, then a pair.
bool read_numeric(BitReader& in, uint32_t count, std::string& out) {
    for (; count >= 3; count -= 3) {
        auto v = in.read(10);
        if (!v || !append_digits(out, *v, 3)) return false;
    }
    if (count > 0) {
        const int digits = int(count);
        auto v = in.read(digits == 2 ? 7 : 4);
        if (!v || !append_digits(out, *v, digits)) return false;
    }
    return true;
}

bool read_alphanumeric(BitReader& in, uint32_t count, std::string& out) {
    for (; count >= 2; count -= 2) {
        auto v = in.read(11);
        // A pair is stored as first * 45 + second: 462 is 10 * 45 + 12 and gives AC. Values from
        // 2025 up would index past the table.
        if (!v || *v / 45 >= 45) return false;
        out += ALPHANUMERIC[*v / 45];
        out += ALPHANUMERIC[*v % 45];
    }
    if (count == 1) {
        auto v = in.read(6);
        if (!v) return false;
        out += ALPHANUMERIC[*v % 45];
    }
    return true;
}

bool read_bytes(BitReader& in, uint32_t count, std::string& out) {
    // Checking the whole length first means every read below has a value to dereference.
    if (size_t(count) * 8 > in.left()) return false;
    for (uint32_t i = 0; i < count; ++i) out += char(*in.read(8));
    return true;
}

}  // namespace

std::optional<std::string> QrSegments::parse(const std::vector<uint8_t>& data, int version) {
    const bool large = version >= 10;
    BitReader in(data);
    std::string out;
    while (in.left() >= 4) {
        const uint32_t mode = *in.read(4);
        if (mode == 0) break;  // terminator
        int count_bits = 0;
        if (mode == 4) count_bits = large ? 16 : 8;
        else if (mode == 1) count_bits = large ? 12 : 10;
        else if (mode == 2) count_bits = large ? 11 : 9;
        // Kanji, ECI, structured append or an unknown mode: the part before it is not the whole text.
        else return std::nullopt;
        auto count = in.read(count_bits);
        if (!count) return std::nullopt;
        bool ok = mode == 4 ? read_bytes(in, *count, out)
                  : mode == 1 ? read_numeric(in, *count, out)
                              : read_alphanumeric(in, *count, out);
        if (!ok) return std::nullopt;
    }
    // Repair runs once over the joined text, so a UTF-8 character split between two byte segments
    // stays whole.
    return repair_utf8(out);
}

}  // namespace jz
