#pragma once
// Finds the centres of finder patterns (the 1:1:3:1:1 squares in three corners of a symbol).
#include <array>
#include <optional>
#include <vector>

#include "QrBitImage.h"

namespace jz {

class QrFinderSearch {
public:
    struct Candidate {
        double x = 0;
        double y = 0;
        double size = 0;  // module size in pixels
        int count = 1;    // sightings merged into it
    };
    using Runs = std::array<int, 5>;  // dark, light, dark, light, dark

    // Scans rows, confirms each 1:1:3:1:1 sighting across a column and a row, and merges sightings.
    static std::vector<Candidate> find(const QrBitImage& bits);
    // The finder proportions, within half a module.
    static bool ratio_ok(const Runs& runs);

private:
    enum class Axis { Vertical, Horizontal };
    static void confirm(const QrBitImage& bits, const Runs& runs, int row, int end, std::vector<Candidate>& found);
    // The centre of the pattern along the line through (column, row), if the line crosses one.
    static std::optional<double> cross_check(const QrBitImage& bits, Axis axis, int column, int row, int limit, int total);
};

}  // namespace jz
