#pragma once
// Camera-like 1280 x 720 frames of QR symbols on screens, drawn from a seed: cluttered or graded
// backgrounds, any turn, corners moved for perspective, blur, block-transform compression as in JPEG,
// low contrast, glare, sensor noise and mirroring. Nothing is stored; every run draws them again.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "GameRandom.h"
#include "QrCode.h"
#include "QrTestPictures.h"

namespace jz::qrtest {

enum class FrameClass {
    SmallModules,  // 2 to 3.9 pixels a module
    Oblique,       // turned 30 to 60 degrees off the axes, corners moved 5 to 20 %
    LowContrast,   // dark about 110 on light about 165, half of them under glare
    NarrowQuiet,   // versions 1 and 2 with 0 to 2 light modules around, on clutter or a dark screen
    Mixed,         // 4 to 8 pixels a module, everything else drawn at random
};

inline const char* class_name(FrameClass c) {
    switch (c) {
        case FrameClass::SmallModules: return "small modules";
        case FrameClass::Oblique: return "oblique perspective";
        case FrameClass::LowContrast: return "low contrast";
        case FrameClass::NarrowQuiet: return "narrow quiet zone";
        case FrameClass::Mixed: return "mixed";
    }
    return "";
}

enum class Background { Flat, Gradient, Clutter, Dark };

struct FrameSpec {
    std::string text;
    double module = 5;       // pixels a module
    double degrees = 0;      // turn, clockwise on screen
    double perspective = 0;  // each corner moved by this share of the symbol's side, each its own way
    int margin = 4;          // light modules around the symbol
    int dark = 30, light = 240;
    double blur = 0;   // Gaussian sigma in pixels
    int quality = 0;   // compression quality 1 to 100; 0 leaves the frame uncompressed
    int noise = 4;     // amplitude of the sensor noise
    double glare = 0;  // brightest lift of a soft glare spot
    Background background = Background::Flat;
    bool mirror = false;
};

namespace frames {

inline double real(GameRandom& rng, double low, double high) { return low + (high - low) * rng.unit(); }

inline std::string join_link(GameRandom& rng) {
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string room;
    for (int i = 0; i < 4; ++i) room += alphabet[rng.range(0, 31)];
    return "jorvizet://join?room=" + room + "&host=192.168." + std::to_string(rng.range(0, 255)) + "." +
           std::to_string(rng.range(1, 254)) + ":" + std::to_string(rng.range(1024, 65535));
}

// A room code or address short enough for version 1 (up to 14 bytes) or 2 (15 to 26).
inline std::string short_text(GameRandom& rng, int version) {
    const int length = version == 1 ? int(rng.range(4, 14)) : int(rng.range(15, 26));
    std::string out;
    for (int i = 0; i < length; ++i) out += char(rng.range(33, 126));
    return out;
}

inline void fill_background(GreyPicture& p, Background kind, GameRandom& rng) {
    if (kind == Background::Flat || kind == Background::Dark) {
        std::fill(p.pixels.begin(), p.pixels.end(), uint8_t(kind == Background::Dark ? rng.range(30, 80) : rng.range(60, 230)));
        return;
    }
    const double a = real(rng, 40, 220), b = real(rng, 40, 220), turn = real(rng, 0, 2 * M_PI);
    const double dx = std::cos(turn), dy = std::sin(turn), span = std::abs(dx) * p.width + std::abs(dy) * p.height;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const double t = std::clamp(((x - p.width / 2.0) * dx + (y - p.height / 2.0) * dy) / span + 0.5, 0.0, 1.0);
            p.at(x, y) = uint8_t(a + (b - a) * t);
        }
    if (kind != Background::Clutter) return;
    // Windows, icons and text lines of a desktop: boxes of every size and shade, some of them thin.
    for (int i = 0, n = int(rng.range(40, 120)); i < n; ++i) {
        const bool line = rng.range(0, 2) == 0;
        const int w = line ? int(rng.range(20, 300)) : int(rng.range(4, 200));
        const int h = line ? int(rng.range(2, 10)) : int(rng.range(4, 200));
        const int x0 = int(rng.range(-w / 2, p.width)), y0 = int(rng.range(-h / 2, p.height));
        const uint8_t shade = uint8_t(rng.range(0, 255));
        for (int y = std::max(0, y0); y < std::min(p.height, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(p.width, x0 + w); ++x) p.at(x, y) = shade;
    }
}

// Pixels [x0, x1) x [y0, y1), the region the symbol may reach, clipped to the frame.
struct Region {
    int x0, y0, x1, y1;
};

inline void blur(GreyPicture& p, const Region& r, double sigma) {
    if (sigma < 0.3) return;
    const int radius = int(std::ceil(3 * sigma));
    std::vector<double> kernel(size_t(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += kernel[size_t(i + radius)] = std::exp(-i * i / (2 * sigma * sigma));
    for (double& k : kernel) k /= sum;
    std::vector<double> line;
    for (int pass = 0; pass < 2; ++pass) {
        const bool rows = pass == 0;
        const int lines = rows ? r.y1 - r.y0 : r.x1 - r.x0, length = rows ? r.x1 - r.x0 : r.y1 - r.y0;
        for (int l = 0; l < lines; ++l) {
            auto px = [&](int i) -> uint8_t& { return rows ? p.at(r.x0 + i, r.y0 + l) : p.at(r.x0 + l, r.y0 + i); };
            line.assign(size_t(length), 0);
            for (int i = 0; i < length; ++i)
                for (int k = -radius; k <= radius; ++k)
                    line[size_t(i)] += kernel[size_t(k + radius)] * px(std::clamp(i + k, 0, length - 1));
            for (int i = 0; i < length; ++i) px(i) = uint8_t(std::clamp(line[size_t(i)] + 0.5, 0.0, 255.0));
        }
    }
}

// The loss of baseline JPEG on a grey picture: 8 x 8 cosine transform, quantised with the usual
// luminance table scaled to the quality, and back.
inline void compress(GreyPicture& p, const Region& r, int quality) {
    if (quality <= 0) return;
    static const int LUMA[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                 14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                 18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    int q[64];
    for (int i = 0; i < 64; ++i) q[i] = std::clamp((LUMA[i] * scale + 50) / 100, 1, 255);
    double basis[8][8];
    for (int u = 0; u < 8; ++u)
        for (int x = 0; x < 8; ++x) basis[u][x] = (u == 0 ? std::sqrt(0.125) : 0.5) * std::cos((2 * x + 1) * u * M_PI / 16);
    for (int by = r.y0 / 8 * 8; by + 8 <= r.y1; by += 8)
        for (int bx = r.x0 / 8 * 8; bx + 8 <= r.x1; bx += 8) {
            double block[8][8], tmp[8][8];
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) block[y][x] = p.at(bx + x, by + y) - 128.0;
            for (int y = 0; y < 8; ++y)
                for (int u = 0; u < 8; ++u) {
                    double s = 0;
                    for (int x = 0; x < 8; ++x) s += basis[u][x] * block[y][x];
                    tmp[y][u] = s;
                }
            for (int v = 0; v < 8; ++v)
                for (int u = 0; u < 8; ++u) {
                    double s = 0;
                    for (int y = 0; y < 8; ++y) s += basis[v][y] * tmp[y][u];
                    block[v][u] = std::round(s / q[v * 8 + u]) * q[v * 8 + u];
                }
            for (int v = 0; v < 8; ++v)
                for (int x = 0; x < 8; ++x) {
                    double s = 0;
                    for (int u = 0; u < 8; ++u) s += basis[u][x] * block[v][u];
                    tmp[v][x] = s;
                }
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    double s = 0;
                    for (int v = 0; v < 8; ++v) s += basis[v][y] * tmp[v][x];
                    p.at(bx + x, by + y) = uint8_t(std::clamp(s + 128.5, 0.0, 255.0));
                }
        }
}

}  // namespace frames

// The settings of one frame of a class, drawn from the generator.
inline FrameSpec frame_spec(FrameClass kind, GameRandom& rng) {
    using frames::real;
    FrameSpec s;
    s.text = frames::join_link(rng);
    s.module = real(rng, 4, 8);
    s.degrees = real(rng, 0, 360);
    s.perspective = real(rng, 0, 0.05);
    s.noise = int(rng.range(2, 8));
    s.quality = int(rng.range(30, 90));
    s.background = Background(rng.range(0, 3));
    s.mirror = rng.range(0, 9) == 0;
    switch (kind) {
        case FrameClass::SmallModules: s.module = real(rng, 2, 3.9); break;
        case FrameClass::Oblique:
            s.degrees = 90.0 * double(rng.range(0, 3)) + real(rng, 30, 60);
            s.perspective = real(rng, 0.05, 0.2);
            break;
        case FrameClass::LowContrast:
            s.dark = int(rng.range(100, 120));
            s.light = int(rng.range(155, 175));
            if (rng.range(0, 1) == 0) s.glare = real(rng, 30, 80);
            break;
        case FrameClass::NarrowQuiet: {
            const int version = int(rng.range(1, 2));
            s.text = frames::short_text(rng, version);
            s.margin = int(rng.range(0, 2));
            s.background = rng.range(0, 1) ? Background::Clutter : Background::Dark;
            break;
        }
        case FrameClass::Mixed:
            s.perspective = real(rng, 0, 0.2);
            if (rng.range(0, 2) == 0) s.dark = int(rng.range(100, 120)), s.light = int(rng.range(155, 175));
            if (rng.range(0, 3) == 0) s.glare = real(rng, 30, 80);
            break;
    }
    // A camera that sees modules of a few pixels is focused: blur stays well under a module.
    s.blur = real(rng, 0, std::min(2.0, 0.3 * s.module));
    return s;
}

// Draws the frame of a spec; `rng` moves the corners, places the symbol and draws the noise.
inline GreyPicture frame_of(const FrameSpec& s, GameRandom& rng) {
    using frames::real;
    GreyPicture p(1280, 720);
    frames::fill_background(p, s.background, rng);
    const QrMatrix symbol = QrCode::encode(s.text);
    QrMatrix card(symbol.side() + 2 * s.margin);
    for (int r = 0; r < symbol.side(); ++r)
        for (int c = 0; c < symbol.side(); ++c) card.set(r + s.margin, c + s.margin, symbol.at(r, c));
    const double side = card.side() * s.module;
    const double reach = side * (std::sqrt(0.5) + s.perspective) + 4;
    const double cx = real(rng, reach, std::max(reach, p.width - reach)), cy = real(rng, reach, std::max(reach, p.height - reach));
    Quad quad = square(cx, cy, side, s.degrees);
    for (Point& corner : quad) {
        const double turn = real(rng, 0, 2 * M_PI), shift = s.perspective * side;
        corner.x += shift * std::cos(turn);
        corner.y += shift * std::sin(turn);
    }
    // The card's light modules cover the background; its dark ones are drawn over them.
    QrMatrix light(card.side());
    draw(p, light, quad, s.light, s.light);
    draw(p, card, quad, s.dark, s.light);
    frames::Region region{std::max(0, int(cx - reach) - 16), std::max(0, int(cy - reach) - 16),
                          std::min(p.width, int(cx + reach) + 16), std::min(p.height, int(cy + reach) + 16)};
    if (s.glare > 0) {
        const double gx = real(rng, region.x0, region.x1), gy = real(rng, region.y0, region.y1), radius = side * real(rng, 0.3, 0.8);
        const int reach_x0 = std::max(0, int(gx - 3 * radius)), reach_x1 = std::min(p.width, int(gx + 3 * radius) + 1);
        for (int y = std::max(0, int(gy - 3 * radius)); y < std::min(p.height, int(gy + 3 * radius) + 1); ++y)
            for (int x = reach_x0; x < reach_x1; ++x) {
                const double d2 = ((x - gx) * (x - gx) + (y - gy) * (y - gy)) / (2 * radius * radius);
                p.at(x, y) = uint8_t(std::min(255.0, p.at(x, y) + s.glare * std::exp(-d2)));
            }
    }
    frames::blur(p, region, s.blur);
    frames::compress(p, region, s.quality);
    add_noise(p, rng, s.noise);
    return s.mirror ? mirrored(p) : p;
}

}  // namespace jz::qrtest
