#pragma once
// Renders QR symbols into grey pictures through any four-corner placement, for the finder's tests.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "GameRandom.h"
#include "QrImage.h"
#include "QrMatrix.h"
#include "QrPerspective.h"

namespace jz::qrtest {

using Point = QrPerspective::Point;
using Quad = std::array<Point, 4>;  // where the symbol's top-left, top-right, bottom-right, bottom-left land

struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    GreyPicture(int w, int h, uint8_t fill = 255) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    QrImage view() const { return {pixels.data(), width, height, size_t(width), QrImage::Format::Grey}; }
    uint8_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// A square of `side` pixels centred at (cx, cy), turned by `degrees` clockwise on screen.
inline Quad square(double cx, double cy, double side, double degrees) {
    const double a = degrees * M_PI / 180, h = side / 2;
    const double c = std::cos(a), s = std::sin(a);
    Quad q;
    const double corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (int i = 0; i < 4; ++i)
        q[size_t(i)] = {cx + corners[i][0] * c - corners[i][1] * s, cy + corners[i][0] * s + corners[i][1] * c};
    return q;
}

// Draws the symbol (its own modules only; the picture's light background is the quiet zone) onto
// `quad`, averaging 2 x 2 samples a pixel so edges come out grey as in a photo.
inline void draw(GreyPicture& picture, const QrMatrix& m, const Quad& quad, int dark_grey = 30, int light_grey = 255) {
    const double n = m.side();
    // Solved from pixels to modules, so every pixel looks up the module under it; pixels are taken
    // from the first corner, so that the symbol stands on the near side of the map's vanishing line.
    const Point origin = quad[0];
    Quad from;
    for (size_t i = 0; i < 4; ++i) from[i] = {quad[i].x - origin.x, quad[i].y - origin.y};
    auto back = QrPerspective::solve(from, {Point{0, 0}, {n, 0}, {n, n}, {0, n}});
    if (!back) return;
    double min_x = picture.width, max_x = 0, min_y = picture.height, max_y = 0;
    for (const Point& p : quad) {
        min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
    }
    const int x0 = std::max(0, int(min_x) - 1), x1 = std::min(picture.width - 1, int(max_x) + 1);
    const int y0 = std::max(0, int(min_y) - 1), y1 = std::min(picture.height - 1, int(max_y) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int dark = 0, inside = 0;
            for (int sy = 0; sy < 2; ++sy)
                for (int sx = 0; sx < 2; ++sx) {
                    auto p = back->map(x + 0.25 + sx * 0.5 - origin.x, y + 0.25 + sy * 0.5 - origin.y);
                    if (!p || p->x < 0 || p->y < 0 || p->x >= n || p->y >= n) continue;
                    ++inside;
                    if (m.at(int(p->y), int(p->x))) ++dark;
                }
            if (inside == 0) continue;
            const int background = picture.at(x, y);
            picture.at(x, y) = uint8_t((background * (4 - inside) + light_grey * (inside - dark) + dark_grey * dark) / 4);
        }
}

inline void add_noise(GreyPicture& picture, GameRandom& rng, int amplitude) {
    for (uint8_t& p : picture.pixels) p = uint8_t(std::clamp(int(p) + int(rng.range(-amplitude, amplitude)), 0, 255));
}

inline GreyPicture mirrored(const GreyPicture& picture) {
    GreyPicture out(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            out.pixels[size_t(y) * size_t(out.width) + size_t(x)] =
                picture.pixels[size_t(y) * size_t(picture.width) + size_t(picture.width - 1 - x)];
    return out;
}

}  // namespace jz::qrtest
