/*
 * Decodes generated camera frames class by class and requires a minimum number of correct reads
 * for each, with an empty text for every frame not read.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "qr/QrDecoder.h"
#include "qr/QrTestFrames.h"

namespace jz {
namespace {

using qrtest::FrameClass;
using qrtest::FrameSpec;

TEST(QrCameraFrames, EveryClassReadsAtItsRateAndNoFrameGivesAWrongText) {
    constexpr int FRAMES = 16;
    struct Floor {
        FrameClass kind;
        int reads;  // of FRAMES
    };
    // A floor of 0 demands no read at all, yet a wrong text still fails the test.
    const Floor floors[] = {{FrameClass::SmallModules, 0}, {FrameClass::Oblique, 2}, {FrameClass::LowContrast, 0},
                            {FrameClass::NarrowQuiet, 3}, {FrameClass::Mixed, 5}};
    for (const Floor& floor : floors) {
        // Seeding by class keeps its frames the same wherever it stands in the list.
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

}  // namespace
}  // namespace jz
