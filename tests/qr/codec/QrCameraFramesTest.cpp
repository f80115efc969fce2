/*
 * Runs QrDecoder on drawn and distorted QR pictures: symbols it should read must give their exact
 * text, and pictures without a readable symbol an empty string. Specs come from frame_spec or from
 * clean() with a few fields changed, and fixed seeds make the runs repeatable. The last two tests
 * draw their pictures directly and also run QrExtraPasses alone, to check that it samples no more
 * than MAX_SAMPLED matrices.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "QrBitImage.h"
#include "QrDecoder.h"
#include "QrExtraPasses.h"
#include "QrGreyImage.h"
#include "QrTestFrames.h"
#include "QrTestSymbols.h"

namespace jz {
namespace {

using qrtest::Background;
using qrtest::FrameClass;
using qrtest::FrameSpec;
using qrtest::GreyPicture;

const std::string JOIN_LINK = "jorvizet://join?room=K7QX&host=192.168.1.8:8787";

// The generator is made anew from the seed, so a frame does not depend on those drawn before it.
GreyPicture frame(const FrameSpec& spec, uint64_t seed) {
    GameRandom rng(seed);
    return qrtest::frame_of(spec, rng);
}

// Sets just these three fields; the rest keep their FrameSpec defaults until a test changes them.
FrameSpec clean(const std::string& text, double module, double degrees) {
    FrameSpec s;
    s.text = text;
    s.module = module;
    s.degrees = degrees;
    return s;
}

// Runs the added passes alone on a picture and counts the matrices they sample.
int sampled_by_extra_passes(const GreyPicture& picture, std::string* text = nullptr) {
    const QrGreyImage grey = QrGreyImage::of(picture.view());
    int sampled = 0;
    // The callback counts a matrix before trying to decode it, so unreadable ones count towards
    // the budget too.
    const std::string read = QrExtraPasses::search(picture.view(), grey, QrBitImage::threshold(grey), [&](const QrMatrix& m) {
        ++sampled;
        return QrDecoder::decode_matrix(m);
    });
    if (text) *text = read;
    return sampled;
}

TEST(QrCameraFrames, EveryClassReadsAtItsRateAndNoFrameGivesAWrongText) {
    constexpr int FRAMES = 16;
    struct Floor {
        FrameClass kind;
        int reads;  // of FRAMES
    };
    // Mixed may leave one frame of 16 unread; a wrong text is not tolerated in any class.
    const Floor floors[] = {{FrameClass::SmallModules, 16}, {FrameClass::Oblique, 16}, {FrameClass::LowContrast, 16},
                            {FrameClass::NarrowQuiet, 16}, {FrameClass::Mixed, 15}};
    for (const Floor& floor : floors) {
        GameRandom rng(1000 + uint64_t(floor.kind));
        int reads = 0;
        for (int i = 0; i < FRAMES; ++i) {
            const FrameSpec spec = qrtest::frame_spec(floor.kind, rng);
            const std::string text = QrDecoder::decode_image(qrtest::frame_of(spec, rng).view());
            if (text == spec.text) ++reads;
            else EXPECT_EQ(text, "") << qrtest::class_name(floor.kind) << " frame " << i;
        }
        EXPECT_GE(reads, floor.reads) << qrtest::class_name(floor.kind);
        std::cout << qrtest::class_name(floor.kind) << ": " << reads << " of " << FRAMES << "\n";
    }
}

TEST(QrCameraFrames, JoinLinkWithModulesOfTwoAndThreePixelsReads) {
    // The link encodes to 33 modules a side, so at 2 pixels each the whole symbol is just 66
    // pixels wide.
    for (double module : {2.0, 3.0})
        for (double degrees : {0.0, 30.0, 60.0}) {
            FrameSpec s = clean(JOIN_LINK, module, degrees);
            s.blur = 0.5;
            EXPECT_EQ(QrDecoder::decode_image(frame(s, 21).view()), JOIN_LINK) << module << " px, " << degrees << " deg";
        }
}

TEST(QrCameraFrames, TurnedSymbolsInPerspectiveRead) {
    for (double degrees : {30.0, 45.0, 60.0})
        for (double perspective : {0.05, 0.1, 0.2}) {
            FrameSpec s = clean(JOIN_LINK, 6, degrees);
            s.perspective = perspective;
            EXPECT_EQ(QrDecoder::decode_image(frame(s, 5).view()), JOIN_LINK) << degrees << " deg, " << perspective;
        }
}

TEST(QrCameraFrames, LowContrastAndGlareRead) {
    for (double glare : {0.0, 70.0})
        for (double degrees : {0.0, 35.0}) {
            FrameSpec s = clean(JOIN_LINK, 5, degrees);
            // Dark and light lie only 165 - 110 = 55 apart.
            s.dark = 110;
            s.light = 165;
            s.glare = glare;
            s.quality = 60;
            EXPECT_EQ(QrDecoder::decode_image(frame(s, 9).view()), JOIN_LINK) << "glare " << glare << ", " << degrees << " deg";
        }
}

TEST(QrCameraFrames, VersionOneAndTwoWithNarrowMarginsRead) {
    for (const std::string text : {"K7QX", "192.168.1.8:8787 K7QX"})
        for (int margin : {0, 1, 2}) {
            FrameSpec s = clean(text, 6, 12);
            s.margin = margin;
            // Against a dark background the light margin alone sets the symbol off, and margin 0
            // leaves none.
            s.background = Background::Dark;
            // Confirms the versions meant here: 4 bytes fit version 1 with side 21, while the 21
            // bytes of the second text need version 2 with side 25.
            ASSERT_EQ(QrCode::encode(text).side(), text.size() <= 14 ? 21 : 25);
            EXPECT_EQ(QrDecoder::decode_image(frame(s, 3).view()), text) << text << ", margin " << margin;
        }
}

// Finder patterns placed like a symbol's three corners, with nothing between them.
GreyPicture three_finders() {
    QrMatrix finders(25);
    // The far corners start at 25 - 7 = 18. By distance from the centre, 0 and 1 are the dark
    // core, 2 the light ring and 3 the dark border.
    for (auto [r0, c0] : {std::pair{0, 0}, std::pair{0, 18}, std::pair{18, 0}})
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) finders.set(r0 + r, c0 + c, std::max(std::abs(r - 3), std::abs(c - 3)) != 2);
    GreyPicture picture(1280, 720, 200);
    qrtest::draw(picture, finders, qrtest::square(640, 360, 25 * 8, 10));
    return picture;
}

TEST(QrCameraFrames, FramesWithoutASymbolGiveNothingWithinTheBudget) {
    GreyPicture noise(1280, 720, 128);
    GameRandom rng(2);
    qrtest::add_noise(noise, rng, 127);
    GreyPicture blank(1280, 720, 180);
    GreyPicture finders = three_finders();
    // Texture without structure, no contrast at all, and finder patterns without readable data:
    // three different ways to hold no symbol.
    for (const GreyPicture* picture : {&noise, &blank, &finders}) {
        EXPECT_EQ(QrDecoder::decode_image(picture->view()), "");
        EXPECT_LE(sampled_by_extra_passes(*picture), QrExtraPasses::MAX_SAMPLED);
    }
    EXPECT_EQ(sampled_by_extra_passes(blank), 0);  // no contrast anywhere: nothing to look at again
}

TEST(QrCameraFrames, SymbolsBeyondCorrectionGiveNothingAndKeepToTheBudget) {
    // Four symbols whose every block has one wrong codeword more than it can correct.
    GreyPicture picture(1280, 720, 210);
    for (int i = 0; i < 4; ++i) {
        QrMatrix m = QrCode::encode(JOIN_LINK);
        qrtest::Damage damage(m);
        // The link's side of 33 is 4 * 4 + 17, hence version 4. At level M each block has 18 check
        // codewords, which correct 9 errors, so 10 are damaged.
        for (const auto& block : qrtest::block_positions(QrLevel::M, 4))
            for (int k = 0; k < 10; ++k) damage.codeword(block[size_t(k)], 0x5A);
        // Centres fall at x = 170, 480, 790 and 1100, with sides of 33 * 7 = 231 pixels, turned by
        // 0, 25, 50 and 75 degrees.
        qrtest::draw(picture, m, qrtest::square(170 + 310 * i, 360, 33 * 7, 25.0 * i));
    }
    std::string text;
    const int sampled = sampled_by_extra_passes(picture, &text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(QrDecoder::decode_image(picture.view()), "");
    // Shows that the passes did sample something, so the budget is not kept merely by doing
    // nothing.
    EXPECT_GT(sampled, 0);
    EXPECT_LE(sampled, QrExtraPasses::MAX_SAMPLED);
}

}  // namespace
}  // namespace jz
