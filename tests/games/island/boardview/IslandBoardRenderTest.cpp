#include <QApplication>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

#include "MidMatchView.h"
#include "FrameClock.h"
#include "ManualClock.h"
#include "IslandBoard.h"
#include "BoardViewport.h"

namespace jz {
namespace {

TEST(IslandBoardRender, MidMatchBoardDrawsPiecesBuildingsAndFrames) {
    if (!BoardViewport::gl_available()) GTEST_SKIP() << "needs OpenGL: run with the gl label under Xvfb";
    ManualClock time;
    FrameClock clock{time};
    IslandBoard board(clock);
    board.resize(1280, 720);
    board.show();
    ASSERT_TRUE(board.set_view(island_test::mid_match_view()));
    board.set_follow(true);
    for (int i = 0; i < 90; ++i) {
        time.advance(16);
        clock.frame();
        QApplication::processEvents();
    }
    const QImage frame = board.viewport()->grab_frame();
    frame.save("island_board_mid_match.png");
    // With the owner badges painted over the 3D view.
    board.grab().toImage().save("island_board_mid_match_badges.png");
    ASSERT_EQ(frame.size(), QSize(1280, 720));
    // Following the current seat: its piece stands near the middle of the view.
    const auto centre = board.camera().project(board.characters().piece(0).node->position() + Vec3{0, 1, 0});
    EXPECT_NEAR(centre[0], 640, 80);
    EXPECT_NEAR(centre[1], 360, 120);
    EXPECT_EQ(board.property_nodes().size(), 22u);
    // Draws: one per visible mesh surface (an instanced mesh draws its copies at once).
    int draws = 0;
    std::function<void(const SceneNode&)> count = [&](const SceneNode& n) {
        if (!n.visible()) return;
        if (n.mesh()) draws += int(n.mesh()->surfaces.size());
        for (const auto& c : n.children()) count(*c);
    };
    count(board.world());
    RecordProperty("draws", draws);
    std::printf("draws: %d\n", draws);
    for (const char* part : {"Pieces", "PlayableProperties", "kuloo_island", "IslandFacilities", "Building", "PropertyMarker", "Player_0"}) {
        draws = 0;
        if (SceneNode* n = board.world().find(part)) count(*n);
        std::printf("  %s: %d\n", part, draws);
    }
    int coloured = 0;
    for (int y = 0; y < 720; y += 8)
        for (int x = 0; x < 1280; x += 8) coloured += QColor(frame.pixel(x, y)) != QColor("#129dd2");
    EXPECT_GT(coloured, 2000);  // the island fills much of the view
}

}  // namespace
}  // namespace jz
