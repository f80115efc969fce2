/*
 * Finds the eight coefficients of a perspective map from four point pairs and applies them to
 * single points. Each pair gives two linear equations, and elimination with row pivoting solves
 * all eight together.
 */
#include "QrPerspective.h"

#include <cmath>
#include <utility>

namespace jz {

std::optional<QrPerspective> QrPerspective::solve(const std::array<Point, 4>& modules, const std::array<Point, 4>& pixels) {
    double a[8][9];
    for (int i = 0; i < 4; ++i) {
        const double u = modules[size_t(i)].x, v = modules[size_t(i)].y;
        const double X = pixels[size_t(i)].x, Y = pixels[size_t(i)].y;
        // X = (h0 u + h1 v + h2) / (h6 u + h7 v + 1) becomes linear in h once multiplied by its
        // denominator; the ninth column is the right-hand side.
        const double top[9] = {u, v, 1, 0, 0, 0, -X * u, -X * v, X};
        const double bottom[9] = {0, 0, 0, u, v, 1, -Y * u, -Y * v, Y};
        for (int k = 0; k < 9; ++k) {
            a[2 * i][k] = top[k];
            a[2 * i + 1][k] = bottom[k];
        }
    }
    for (int col = 0; col < 8; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 8; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
        if (!(std::abs(a[pivot][col]) >= 1e-9)) return std::nullopt;  // also refuses NaN
        if (pivot != col) std::swap(a[pivot], a[col]);
        // Rows above the pivot are cleared as well, so the matrix ends diagonal and one division
        // per row finishes the job.
        for (int r = 0; r < 8; ++r) {
            if (r == col || a[r][col] == 0) continue;
            const double f = a[r][col] / a[col][col];
            for (int k = col; k < 9; ++k) a[r][k] -= f * a[col][k];
        }
    }
    std::array<double, 8> h{};
    for (int i = 0; i < 8; ++i) h[size_t(i)] = a[i][8] / a[i][i];
    return QrPerspective(h);
}

std::optional<QrPerspective::Point> QrPerspective::map(double u, double v) const {
    const double z = _h[6] * u + _h[7] * v + 1;
    if (!(z > 0)) return std::nullopt;
    return Point{(_h[0] * u + _h[1] * v + _h[2]) / z, (_h[3] * u + _h[4] * v + _h[5]) / z};
}

}  // namespace jz
