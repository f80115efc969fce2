/*
 * Draws symbols and finder shapes into grey pictures and follows them through the stages of
 * reading an image. A picture becomes a grey image of at most 480 pixels a side, then a dark/light
 * bit image; the finder search looks for the three corner patterns in it, and the sampler reads
 * modules through a perspective map. The search hands sampled matrices to a reader callback and
 * goes on while that returns an empty string. Some tests check one stage by itself, others run the
 * whole path, and the last ones feed degenerate geometry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QrCode.h"
#include "QrDecoder.h"
#include "QrFinderSearch.h"
#include "QrImageSearch.h"
#include "QrSymbolSampler.h"
#include "QrTestPictures.h"

namespace jz {
namespace {

using qrtest::GreyPicture;
using qrtest::Point;

const std::string JOIN_LINK = "jorvizet://join?room=K7QX&host=192.168.1.8:8787";

// A picture of the symbol of `text` with `module` pixels a module, turned by `degrees`.
GreyPicture picture_of(const std::string& text, double module, double degrees) {
    const QrMatrix m = QrCode::encode(text);
    const double side = m.side() * module;
    // The diagonal, side * sqrt(2), leaves room for any turn, and 8 modules more keep at least 4
    // light ones on each side. For the 33-module link at 4 pixels: 186.7 + 32, rounded up to 219.
    const int canvas = int(std::ceil(side * std::sqrt(2.0) + 8 * module));
    GreyPicture picture(canvas, canvas, 235);
    qrtest::draw(picture, m, qrtest::square(canvas / 2.0, canvas / 2.0, side, degrees));
    return picture;
}

TEST(QrDecodeImage, PicturesWithoutASymbolGiveNothing) {
    EXPECT_EQ(QrDecoder::decode_image(QrImage{}), "");
    const uint8_t pixel = 0;
    EXPECT_EQ(QrDecoder::decode_image(QrImage{&pixel, 0, 0, 0, QrImage::Format::Grey}), "");
    EXPECT_EQ(QrDecoder::decode_image(QrImage{&pixel, 1, 1, 0, QrImage::Format::Grey}), "");  // stride too short
    EXPECT_EQ(QrDecoder::decode_image(GreyPicture(320, 240, 255).view()), "");
    EXPECT_EQ(QrDecoder::decode_image(GreyPicture(320, 240, 0).view()), "");
    GameRandom rng(19);
    GreyPicture noise(480, 360, 128);
    qrtest::add_noise(noise, rng, 128);
    EXPECT_EQ(QrDecoder::decode_image(noise.view()), "");
}

TEST(QrDecodeImage, LongSidesAboveFourHundredEightyAreScaledDown) {
    struct Case {
        int w, h, out_w, out_h;
    };
    // The long side is brought down to 480 and the short one follows: 300 * 480 / 481 = 299.4
    // gives 299. For 2000 x 3 the height would be 0.72, yet one row must remain. Smaller pictures
    // are not enlarged.
    for (const Case& c : {Case{960, 540, 480, 270}, Case{480, 300, 480, 300}, Case{300, 481, 299, 480},
                          Case{2000, 3, 480, 1}, Case{7, 5, 7, 5}}) {
        GreyPicture picture(c.w, c.h, 90);
        const QrGreyImage grey = QrGreyImage::of(picture.view());
        EXPECT_EQ(grey.width, c.out_w) << c.w << "x" << c.h;
        EXPECT_EQ(grey.height, c.out_h) << c.w << "x" << c.h;
        EXPECT_EQ(grey.pixels.front(), 90);
    }
    // Colour pixels become their luma.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255};
    const QrGreyImage grey = QrGreyImage::of(QrImage{rgba, 2, 1, 8, QrImage::Format::Rgba});
    EXPECT_EQ(grey.pixels, (std::vector<uint8_t>{76, 150}));
    // The same bytes in the other channel order: the first pixel is now pure blue, 0.114 * 255 =
    // 29, instead of red, 0.299 * 255 = 76. Green sits in the middle of both orders and stays 150.
    const QrGreyImage bgra = QrGreyImage::of(QrImage{rgba, 2, 1, 8, QrImage::Format::Bgra});
    EXPECT_EQ(bgra.pixels, (std::vector<uint8_t>{29, 150}));
}

TEST(QrDecodeImage, APixelIsDarkBelowEightyFivePercentOfItsWindowMean) {
    // 9 x 9 at 100, window radius 4: the centre pixel's window is the whole picture.
    for (auto [centre, dark] : {std::pair{84, true}, std::pair{85, false}}) {
        GreyPicture picture(9, 9, 100);
        picture.at(4, 4) = uint8_t(centre);
        // A pixel is dark if value * count * 100 < sum * 85, which needs no division. With 84 in
        // the centre the sum is 80 * 100 + 84 = 8084 over 81 pixels.
        const QrBitImage bits = QrBitImage::threshold(QrGreyImage::of(picture.view()));
        EXPECT_EQ(bits.dark(4, 4), dark) << centre;  // 84 * 81 * 100 < 8084 * 85, 85 * 8100 >= 8085 * 85
        EXPECT_FALSE(bits.dark(0, 0));
    }
    // A corner's window is clipped to 5 x 5: 25 * 100 * 85 against 24 * 100 + g.
    GreyPicture picture(9, 9, 100);
    picture.at(0, 0) = 84;
    EXPECT_TRUE(QrBitImage::threshold(QrGreyImage::of(picture.view())).dark(0, 0));
    EXPECT_FALSE(QrBitImage().dark_at(0, 0));
    const QrBitImage bits = QrBitImage::threshold(QrGreyImage::of(picture.view()));
    EXPECT_TRUE(bits.dark_at(-0.5, 0.9));  // truncated toward zero
    EXPECT_FALSE(bits.dark_at(-1, 0));
    // Converting a NaN, an infinity or a huge double to int is undefined in C++, so the range has
    // to be tested on the double first. Such points count as light.
    EXPECT_FALSE(bits.dark_at(std::nan(""), 0));
    EXPECT_FALSE(bits.dark_at(std::numeric_limits<double>::infinity(), 0));
    EXPECT_FALSE(bits.dark_at(0, 1e300));
}

TEST(QrDecodeImage, BlockThresholdSplitsALowContrastEdgeAndLeavesFlatAreasLight) {
    // 110 left of x = 36, 165 right of it: only the 8 x 8 blocks across the edge have contrast.
    GreyPicture step(64, 32, 165);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 36; ++x) step.at(x, y) = 110;
    const QrGreyImage grey = QrGreyImage::of(step.view());
    EXPECT_TRUE(grey.has_contrast(24));
    const QrBitImage bits = QrBitImage::threshold_blocks(grey);
    // The edge lies in the block of columns 32 to 39, the one block with contrast (165 - 110 =
    // 55). Its threshold reaches two blocks to either side, so x = 20 in block 2 is dark, while x
    // = 2 in block 0 stays light although it has the same grey.
    EXPECT_TRUE(bits.dark(30, 10));
    EXPECT_TRUE(bits.dark(20, 10));
    EXPECT_FALSE(bits.dark(40, 10));
    EXPECT_FALSE(bits.dark(2, 10));  // more than two blocks from any edge
    const QrGreyImage flat = QrGreyImage::of(GreyPicture(64, 32, 90).view());
    EXPECT_FALSE(flat.has_contrast(24));
    const QrBitImage none = QrBitImage::threshold_blocks(flat);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_FALSE(none.dark(x, y));
}

TEST(QrSymbolSampler, FinderTurnFollowsTheFinderSquare) {
    QrMatrix finder(7);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) finder.set(r, c, std::max(std::abs(r - 3), std::abs(c - 3)) != 2);
    for (double degrees : {0.0, 20.0, 45.0, 70.0, 110.0}) {
        GreyPicture picture(160, 160, 240);
        qrtest::draw(picture, finder, qrtest::square(80, 80, 7 * 8, degrees));
        const QrBitImage bits = QrBitImage::threshold_blocks(QrGreyImage::of(picture.view()));
        const std::optional<double> turn = QrSymbolSampler::finder_turn(bits, {80, 80}, 8);
        ASSERT_TRUE(turn) << degrees;
        // The turn comes back in radians, and a square looks the same after 90 degrees, so only
        // the remainder counts. A result of 89 for 0 degrees gives off = 89, and the minimum with
        // 90 - off makes that an error of 1.
        const double off = std::fmod(std::abs(*turn * 180 / M_PI - degrees), 90.0);
        EXPECT_LT(std::min(off, 90 - off), 3.0) << degrees;
    }
    EXPECT_FALSE(QrSymbolSampler::finder_turn(QrBitImage::threshold_blocks(QrGreyImage::of(GreyPicture(40, 40, 240).view())),
                                              {20, 20}, 4));
}

TEST(QrFinderSearch, RatioTestTakesOneOneThreeOneOneWithinHalfAModule) {
    struct Case {
        QrFinderSearch::Runs runs;
        bool ok;
    };
    // Take a module as a seventh of the total. In 10:10:30:10:16 it is 76 / 7 = 10.9, and the last
    // run is 5.1 off, under half a module; with 17 it is 11, and 6 off is too much. 1:1:2:1:1 has
    // fair proportions but spans 6 pixels, fewer than the 7 modules of a finder. A run of zero
    // fails.
    const Case cases[] = {
        {{1, 1, 3, 1, 1}, true},   {{2, 2, 6, 2, 2}, true},     {{3, 3, 9, 3, 3}, true},
        {{2, 2, 4, 2, 2}, true},   {{4, 4, 12, 4, 5}, true},    {{10, 10, 30, 10, 16}, true},
        {{0, 1, 3, 1, 1}, false},  {{1, 1, 3, 1, 0}, false},    {{1, 1, 2, 1, 1}, false},
        {{1, 1, 1, 1, 1}, false},  {{2, 1, 3, 1, 1}, false},    {{10, 10, 30, 10, 17}, false},
        {{4, 4, 30, 4, 4}, false}, {{1, 1, 3, 1, 1000}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QrFinderSearch::ratio_ok(c.runs), c.ok)
            << c.runs[0] << ":" << c.runs[1] << ":" << c.runs[2] << ":" << c.runs[3] << ":" << c.runs[4];
}

TEST(QrFinderSearch, LenientRatioLetsOneOuterRunGoOnIntoTheSurroundings) {
    using Strictness = QrFinderSearch::Strictness;
    struct Case {
        QrFinderSearch::Runs runs;
        bool standard, lenient;
    };
    // One outer run may be too long, as when a dark surrounding touches the finder; the other four
    // must still fit. In 40:1:6:3:2 they add up to 12, six modules of 2 pixels, and the runs of 1
    // and 3 are off by exactly half a module, which passes. Two long outer runs fail, and so does
    // a short one.
    const Case cases[] = {
        {{2, 2, 6, 2, 2}, true, true},     {{40, 2, 6, 2, 2}, false, true}, {{2, 2, 6, 2, 40}, false, true},
        {{40, 2, 6, 2, 40}, false, false}, {{1, 4, 12, 4, 40}, false, false}, {{40, 2, 20, 2, 2}, false, false},
        {{40, 4, 6, 2, 2}, false, false},  {{0, 2, 6, 2, 2}, false, false},  {{40, 1, 6, 3, 2}, false, true},
        {{40, 1, 6, 4, 2}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QrFinderSearch::ratio_ok(c.runs, Strictness::Standard), c.standard) << c.runs[0] << ":" << c.runs[4];
        EXPECT_EQ(QrFinderSearch::ratio_ok(c.runs, Strictness::Lenient), c.lenient) << c.runs[0] << ":" << c.runs[4];
    }
}

TEST(QrFinderSearch, FindsTheThreeFinderCentres) {
    const QrMatrix m = QrCode::encode(JOIN_LINK);
    GreyPicture picture(33 * 6 + 60, 33 * 6 + 60, 255);
    qrtest::draw(picture, m, qrtest::square(picture.width / 2.0, picture.height / 2.0, 33 * 6, 0));
    auto found = QrFinderSearch::find(QrBitImage::threshold(QrGreyImage::of(picture.view())));
    ASSERT_GE(found.size(), 3u);
    // A finder centre lies 3.5 modules in from the symbol's edges, and the border is 30 pixels,
    // which gives 51 and 207. The fourth corner has no finder. Extra candidates are allowed.
    const double near = 30 + 3.5 * 6, far = 30 + (33 - 3.5) * 6;
    for (Point expected : {Point{near, near}, Point{far, near}, Point{near, far}}) {
        bool seen = false;
        for (const auto& c : found)
            if (std::abs(c.x - expected.x) < 1.5 && std::abs(c.y - expected.y) < 1.5 && std::abs(c.size - 6) < 1) seen = true;
        EXPECT_TRUE(seen) << expected.x << "," << expected.y;
    }
}

TEST(QrDecodeImage, ReadsTheJoinLinkAtEveryModuleSizeAndTurn) {
    for (int module = 2; module <= 8; ++module)
        for (double degrees : {0.0, 30.0, 45.0, 90.0, 180.0}) {
            // The largest picture is 438 pixels wide, below 480, so nothing is scaled and the
            // search sees the module sizes named here.
            const GreyPicture picture = picture_of(JOIN_LINK, module, degrees);
            EXPECT_EQ(QrDecoder::decode_image(picture.view()), JOIN_LINK) << module << " px, " << degrees << " deg";
        }
}

TEST(QrDecodeImage, AMirroredPictureReadsThroughTheTransposeRetry) {
    // Mirroring swaps rows and columns in the sampled matrix, so it reads only after being
    // transposed.
    const GreyPicture picture = qrtest::mirrored(picture_of(JOIN_LINK, 4, 10));
    EXPECT_EQ(QrDecoder::decode_image(picture.view()), JOIN_LINK);
}

TEST(QrDecodeImage, ReadsAVersionFourSymbolInPerspectiveThroughTheAlignmentMap) {
    const QrMatrix m = QrCode::encode(JOIN_LINK);
    GameRandom rng(6);
    const double side = 33 * 7;
    for (int trial = 0; trial < 16; ++trial) {
        GreyPicture picture(400, 400, 240);
        // The alignment score looks along the picture's axes, so the symbol stands near upright (or on a side).
        qrtest::Quad quad = qrtest::square(200, 200, side, 90.0 * double(trial % 4) + double(rng.range(-8, 8)));
        // Far corner out of the parallelogram by up to 15 %, or the whole symbol tilted away (keystone).
        if (trial % 2 == 0) {
            quad[2].x += side * 0.15 * (rng.unit() * 2 - 1);
            quad[2].y += side * 0.15 * (rng.unit() * 2 - 1);
        } else {
            const double pull = 0.05 + 0.1 * rng.unit();
            for (int i : {0, 1}) {
                // This is a reference, so the second pass sees the corner already moved by the
                // first. With pull = 0.1 the edge shrinks to 0.95 * 0.95 = 0.9025 of its length.
                const Point& other = quad[size_t(i == 0 ? 1 : 0)];
                quad[size_t(i)].x += (other.x - quad[size_t(i)].x) * pull / 2;
                quad[size_t(i)].y += (other.y - quad[size_t(i)].y) * pull / 2;
            }
        }
        qrtest::draw(picture, m, quad);
        int sampled = 0;
        // Counts the matrices handed over. One call means the first matrix sampled was read, so
        // the search did not need a second attempt.
        const QrImageSearch::MatrixReader read = [&](const QrMatrix& matrix) {
            ++sampled;
            return QrDecoder::decode_matrix(matrix);
        };
        EXPECT_EQ(QrImageSearch::search(QrBitImage::threshold(QrGreyImage::of(picture.view())), read), JOIN_LINK)
            << trial;
        EXPECT_EQ(sampled, 1) << trial << ": the alignment map comes first and reads";
    }
}

TEST(QrDecodeImage, NoisyWideFramesAndLargerVersionsRead) {
    GameRandom rng(8);
    const std::string long_text(150, 'w');  // version 9
    GreyPicture frame(1280, 720, 200);
    // Scaling 1280 to 480 shrinks the 583-pixel symbol to about 219, which leaves a little over
    // four pixels a module.
    qrtest::draw(frame, QrCode::encode(long_text), qrtest::square(640, 360, 53 * 11, 8));
    qrtest::add_noise(frame, rng, 30);
    EXPECT_EQ(QrDecoder::decode_image(frame.view()), long_text);

    GreyPicture small(240, 240, 250);
    qrtest::draw(small, QrCode::encode("K7QX"), qrtest::square(120, 120, 21 * 5, -20));
    qrtest::add_noise(small, rng, 45);
    EXPECT_EQ(QrDecoder::decode_image(small.view()), "K7QX");
}

TEST(QrDecodeImage, TwoSymbolsInOnePictureGiveOneOfTheTexts) {
    GreyPicture picture(470, 240, 245);
    qrtest::draw(picture, QrCode::encode("first"), qrtest::square(115, 120, 21 * 8, 0));
    // Six finders are now in view. A triple that mixes the two symbols must not end the search or
    // yield a third text.
    qrtest::draw(picture, QrCode::encode("second"), qrtest::square(350, 120, 21 * 8, 5));
    const std::string text = QrDecoder::decode_image(picture.view());
    EXPECT_TRUE(text == "first" || text == "second") << text;
}

TEST(QrDecodeImage, SamplesAtMostSixtyMatricesAPicture) {
    // Twelve finder-like squares on a grid: many right-angled triples, none a symbol.
    QrMatrix finder(7);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            int d = std::max(std::abs(r - 3), std::abs(c - 3));
            finder.set(r, c, d != 2);
        }
    GreyPicture picture(480, 360, 250);
    for (int gy = 0; gy < 3; ++gy)
        for (int gx = 0; gx < 4; ++gx) qrtest::draw(picture, finder, qrtest::square(60 + gx * 120, 60 + gy * 120, 42, 0));
    int sampled = 0;
    // An empty answer means the matrix could not be read, so the search keeps trying until it runs
    // out of candidates or reaches its limit. The lower bound below shows that it really went on.
    const QrImageSearch::MatrixReader count = [&](const QrMatrix&) {
        ++sampled;
        return std::string();
    };
    EXPECT_EQ(QrImageSearch::search(QrBitImage::threshold(QrGreyImage::of(picture.view())), count), "");
    EXPECT_GE(sampled, 30);  // six triples, five versions each
    EXPECT_LE(sampled, 60);
}

TEST(QrPerspective, DegenerateMapsAreRefusedOrSampleLight) {
    using Q = std::array<Point, 4>;
    const Q unit{Point{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_FALSE(QrPerspective::solve(unit, Q{Point{5, 5}, {5, 5}, {5, 5}, {5, 5}}));        // all one point
    EXPECT_FALSE(QrPerspective::solve(unit, Q{Point{0, 0}, {1, 1}, {2, 2}, {3, 3}}));        // collinear
    EXPECT_FALSE(QrPerspective::solve(unit, Q{Point{std::nan(""), 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_FALSE(QrPerspective::solve(Q{Point{0, 0}, {0, 0}, {1, 1}, {0, 1}}, unit));

    // A map whose vanishing line crosses the symbol: points beyond it count as light.
    auto steep = QrPerspective::solve(unit, Q{Point{0, 0}, {100, 0}, {1000, 1000}, {0, 100}});
    ASSERT_TRUE(steep);
    // Here the divisor of the map is 1 - 9/19 * (u + v): 1/19 at the corner (1, 1), zero where u +
    // v is about 2.1, and negative at (10, 10). Points past that line have no image, so module
    // (20, 20) must sample as light.
    EXPECT_FALSE(steep->map(10, 10));
    GreyPicture black(64, 64, 0);
    // In an all-black picture no pixel is below 85 % of its mean, since 0 < 0 is false. One white
    // pixel lifts the mean around it and turns the black pixels there dark.
    black.at(0, 0) = 255;
    const QrBitImage bits = QrBitImage::threshold(QrGreyImage::of(black.view()));
    const QrMatrix m = QrSymbolSampler::sample(bits, *steep, 21);
    EXPECT_FALSE(m.at(20, 20));

    auto huge = QrPerspective::solve(unit, Q{Point{0, 0}, {1e200, 0}, {1e200, 1e200}, {0, 1e200}});
    // Products of such coordinates overflow a double, so solving may fail or give a map. Both are
    // accepted; if there is a map, sampling through it just has to finish.
    if (huge) (void)QrSymbolSampler::sample(bits, *huge, 57);
    EXPECT_FALSE(QrSymbolSampler::find_alignment(bits, {10, 10}, std::nan("")));
    // A module size far beyond the picture must be refused, like the NaN above.
    EXPECT_FALSE(QrSymbolSampler::find_alignment(bits, {10, 10}, 1e12));
}

}  // namespace
}  // namespace jz
