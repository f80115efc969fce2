#pragma once
// Reads the data segments (numeric, alphanumeric, byte) of a corrected symbol into its text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jz {

class QrSegments {
public:
    // The text of the data codewords of a symbol of that version; nothing when a segment is
    // malformed, runs past the data or has a mode other than numeric, alphanumeric and byte.
    // Bytes that are not valid UTF-8 are repaired.
    static std::optional<std::string> parse(const std::vector<uint8_t>& data, int version);
};

}  // namespace jz
