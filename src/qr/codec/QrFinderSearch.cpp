/*
 * Slides a window of five alternating runs along the scanned picture rows and, where their lengths
 * fit a finder, measures the column through the middle run and then the row through the centre
 * found there. A sighting that passes both is merged into a candidate close to it in place and
 * size, or starts a new one. The strictness travels through every step and changes the ratio test,
 * the length compared between directions and the treatment of long outer runs.
 */
#include "QrFinderSearch.h"

#include <algorithm>
#include <cmath>

namespace jz {

namespace {

int total_of(const QrFinderSearch::Runs& runs) { return runs[0] + runs[1] + runs[2] + runs[3] + runs[4]; }

// Seven modules' worth of pixels; leniently the outer runs may be longer than a module.
double span_of(const QrFinderSearch::Runs& runs, QrFinderSearch::Strictness strictness) {
    if (strictness == QrFinderSearch::Strictness::Standard) return total_of(runs);
    // The outer runs are left out because one may continue into dark surroundings: 9, 2, 6, 2, 2
    // has an inner length of 10 and gives 14, not its total of 21.
    return (runs[1] + runs[2] + runs[3]) * 7.0 / 5.0;
}

// The inner light, dark, light runs 1:3:1 and the outer dark ones at least about a module, one of
// them within half a module (or a pixel and a half) of it.
bool lenient_ratio_ok(const QrFinderSearch::Runs& c) {
    for (int v : c)
        if (v <= 0) return false;
    const int inner = c[1] + c[2] + c[3];
    if (inner < 5) return false;
    // A pixel either way, even where modules are only two pixels wide.
    const double m = inner / 5.0, t = std::max(m / 2, 1.5);
    // With an inner length of 10, m is 2 and t is 1.5, so the light runs may be 1 to 3 pixels and
    // the middle one 2 to 10.
    if (!(std::abs(c[1] - m) < t && std::abs(c[2] - 3 * m) < 3 * t && std::abs(c[3] - m) < t)) return false;
    const bool first = std::abs(c[0] - m) < t, last = std::abs(c[4] - m) < t;
    return (first || last) && c[0] > m - t && c[4] > m - t;
}

}  // namespace

bool QrFinderSearch::ratio_ok(const Runs& runs, Strictness strictness) {
    if (strictness == Strictness::Lenient) return lenient_ratio_ok(runs);
    for (int c : runs)
        if (c <= 0) return false;
    const int total = total_of(runs);
    if (total < 7) return false;
    const double m = total / 7.0, t = m / 2;
    // A total of 21 gives m = 3 and t = 1.5: one-module runs of 2 to 4 pixels pass, and a middle
    // run of 5 to 13.
    return std::abs(runs[0] - m) < t && std::abs(runs[1] - m) < t && std::abs(runs[2] - 3 * m) < 3 * t &&
           std::abs(runs[3] - m) < t && std::abs(runs[4] - m) < t;
}

std::vector<QrFinderSearch::Candidate> QrFinderSearch::find(const QrBitImage& bits, Strictness strictness) {
    std::vector<Candidate> found;
    const int w = bits.width(), h = bits.height();
    // Pictures under 400 rows are scanned row by row; 480 rows give a step of 2, 1280 rows a step
    // of 6.
    const int step = std::max(1, h / 200);
    for (int y = 0; y < h; y += step) {
        Runs c{0, 0, 0, 0, 0};
        // The state is also the index into c: even states count dark pixels, odd ones light
        // pixels.
        int state = 0;
        for (int x = 0; x < w; ++x) {
            if (bits.dark(x, y)) {
                if (state == 1 || state == 3) ++state;
                ++c[size_t(state)];
            } else if (state == 1 || state == 3) {
                ++c[size_t(state)];
            } else if (state == 0 && c[0] == 0) {
                // light margin before the first dark run
            } else if (state == 0 || state == 2) {
                ++state;
                ++c[size_t(state)];
            } else {
                if (ratio_ok(c, strictness)) confirm(bits, strictness, c, y, x, found);
                // Moves the window on by two runs, since the dark runs just seen may open the next
                // pattern: 2, 2, 6, 2, 2 becomes 6, 2, 2, 1, 0, the 1 being this light pixel.
                c = {c[2], c[3], c[4], 1, 0};
                state = 3;
            }
        }
        // A pattern touching the right edge has no light pixel after it to trigger the test above.
        if (state == 4 && ratio_ok(c, strictness)) confirm(bits, strictness, c, y, w, found);
    }
    return found;
}

void QrFinderSearch::confirm(const QrBitImage& bits, Strictness strictness, const Runs& runs, int row, int end,
                             std::vector<Candidate>& found) {
    const double total = span_of(runs, strictness);
    // `end` is one past the last run. Runs 2, 2, 6, 2, 2 ending at 24 give 24 - 2 - 2 - 3 = 17,
    // the middle of the dark run from 14 to 20.
    double cx = end - runs[4] - runs[3] - runs[2] / 2.0;
    const std::optional<double> cy = cross_check(bits, strictness, Axis::Vertical, int(cx), row, runs[2], total);
    if (!cy) return;
    // The scanned row may cross the finder off centre, so x is measured again on the row of the
    // centre just found.
    const std::optional<double> x = cross_check(bits, strictness, Axis::Horizontal, int(cx), int(*cy), runs[2], total);
    if (!x) return;
    cx = *x;
    const double size = total / 7.0;
    for (Candidate& c : found) {
        if (std::abs(c.x - cx) <= 2 * size && std::abs(c.y - *cy) <= 2 * size &&
            std::abs(c.size - size) <= std::max(1.0, 0.6 * size)) {
            const double n = c.count;
            // A mean weighted by earlier sightings: x = 10 seen three times and a new 14 give 11.
            c.x = (c.x * n + cx) / (n + 1);
            c.y = (c.y * n + *cy) / (n + 1);
            c.size = (c.size * n + size) / (n + 1);
            ++c.count;
            return;
        }
    }
    found.push_back({cx, *cy, size, 1});
}

std::optional<double> QrFinderSearch::cross_check(const QrBitImage& bits, Strictness strictness, Axis axis, int column, int row,
                                                  int limit, double total) {
    // Leniently an outer run that reaches the limit ends there instead of failing.
    const bool lenient = strictness == Strictness::Lenient;
    const bool vertical = axis == Axis::Vertical;
    const int length = vertical ? bits.height() : bits.width();
    const int start = vertical ? row : column;
    auto dark = [&](int i) { return vertical ? bits.dark(column, i) : bits.dark(i, row); };
    if (column < 0 || column >= bits.width() || row < 0 || row >= bits.height()) return std::nullopt;

    Runs c{0, 0, 0, 0, 0};
    int i = start;
    while (i >= 0 && dark(i)) ++c[2], --i;
    if (i < 0) return std::nullopt;
    while (i >= 0 && !dark(i) && c[1] <= limit) ++c[1], --i;
    if (i < 0 || c[1] > limit) return std::nullopt;
    while (i >= 0 && dark(i) && c[0] <= limit) ++c[0], --i;
    if (c[0] > limit && !lenient) return std::nullopt;

    i = start + 1;
    while (i < length && dark(i)) ++c[2], ++i;
    if (i >= length) return std::nullopt;
    while (i < length && !dark(i) && c[3] < limit) ++c[3], ++i;
    if (i >= length || c[3] >= limit) return std::nullopt;
    while (i < length && dark(i) && c[4] < limit) ++c[4], ++i;
    if (c[4] >= limit && !lenient) return std::nullopt;

    // The two directions must agree to within 40 percent of the scanned span, leniently 80
    // percent; for a span of 14 that is less than 5.6 or 11.2 pixels.
    if (5 * std::abs(span_of(c, strictness) - total) >= (lenient ? 4 : 2) * total) return std::nullopt;
    if (!ratio_ok(c, strictness)) return std::nullopt;
    return i - c[4] - c[3] - c[2] / 2.0;
}

}  // namespace jz
