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
    // Standard: the outer dark ring stands in light on both sides, as the standard's quiet zone keeps
    // it, and the runs keep their proportions within half a module.
    // Lenient: on one side the ring may run on into dark surroundings (a symbol with little or no
    // quiet zone), runs may be a pixel and a half off where modules are tiny, and the column and the
    // row across a finder may differ more in length (a finder foreshortened in perspective).
    enum class Strictness { Standard, Lenient };

    // Scans rows, confirms each 1:1:3:1:1 sighting across a column and a row, and merges sightings.
    static std::vector<Candidate> find(const QrBitImage& bits, Strictness strictness = Strictness::Standard);
    // The finder proportions, within half a module.
    static bool ratio_ok(const Runs& runs, Strictness strictness = Strictness::Standard);

private:
    enum class Axis { Vertical, Horizontal };
    static void confirm(const QrBitImage& bits, Strictness strictness, const Runs& runs, int row, int end, std::vector<Candidate>& found);
    // The centre of the pattern along the line through (column, row), if the line crosses one.
    static std::optional<double> cross_check(const QrBitImage& bits, Strictness strictness, Axis axis, int column, int row, int limit,
                                             double total);
};

}  // namespace jz
