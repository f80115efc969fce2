#pragma once
// A perspective map from module space (x right, y down, module (c, r) covering [c, c + 1) x [r, r + 1))
// to pixels, solved from four point pairs.
#include <array>
#include <optional>

namespace jz {

class QrPerspective {
public:
    struct Point {
        double x = 0;
        double y = 0;
    };

    // Nothing when the four pairs leave the map undetermined (a pivot below 1e-9).
    static std::optional<QrPerspective> solve(const std::array<Point, 4>& modules, const std::array<Point, 4>& pixels);
    // The pixel of a module-space point; nothing for a point on or behind the vanishing line.
    std::optional<Point> map(double u, double v) const;

private:
    explicit QrPerspective(const std::array<double, 8>& h) : _h(h) {}
    std::array<double, 8> _h;  // h8 = 1
};

}  // namespace jz
