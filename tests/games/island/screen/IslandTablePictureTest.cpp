// The whole island table on the 3D board with the real wallet: a busy six-seat turn with a rent
// card flying, saved as island_table_screen.png for checking the look by eye.
#include <QApplication>
#include <gtest/gtest.h>

#include "BoardViewport.h"
#include "FakeIslandLink.h"
#include "FrameClock.h"
#include "I18nService.h"
#include "IslandActivityBar.h"
#include "IslandBoard.h"
#include "IslandBoardStage.h"
#include "IslandDiceBoard.h"
#include "IslandEventBoard.h"
#include "IslandEventEffect.h"
#include "IslandTableView.h"
#include "IslandTableViews.h"
#include "IslandWalletRender.h"
#include "ManualClock.h"

namespace jz::test {
namespace {

TEST(IslandTablePicture, TheWholeTableOverTheBoardWithAPaymentCard) {
    if (!BoardViewport::gl_available()) GTEST_SKIP() << "needs OpenGL: run with the gl label under Xvfb";
    I18nService i18n;
    I18n::set_locale("zh_CN");
    ManualClock time;
    FrameClock clock{time};
    FakeIslandLink link;
    auto* stage = new IslandBoardStage(clock);
    auto wallet = std::make_unique<IslandWalletRender>();
    ASSERT_TRUE(wallet->loaded());
    IslandTableView screen(link, clock, nullptr, stage, std::move(wallet));
    screen.resize(1280, 720);
    screen.show();
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            time.advance(16);
            clock.frame();
            QApplication::processEvents();
        }
    };
    link.send(island_test::table_mid_match_view(1, 0));
    run(130);  // past the fresh start's summary card
    link.send(island_test::table_mid_match_view(2, 1));
    run(75);  // the rent card is open, the wallet on it
    EXPECT_EQ(stage->board()->view()["players"].size(), 6u);
    EXPECT_TRUE(screen.event_effect()->queue().showing());
    EXPECT_TRUE(screen.event_effect()->wallet_shown());
    EXPECT_FALSE(screen.activity_bar()->isHidden());

    // The effects reach the board: pieces by seat, and cell anchors in the screen's coordinates.
    EXPECT_NE(stage->dice_board()->piece(1).figure, nullptr);
    EXPECT_EQ(stage->dice_board()->piece(6).figure, nullptr);
    EXPECT_EQ(stage->dice_board()->piece(-1).node, nullptr);
    ASSERT_NE(stage->board()->world().find("ThrownDice"), nullptr);  // the dice layer lives on the board
    const auto anchor = stage->event_board()->project_event_anchor(7);
    ASSERT_TRUE(anchor.has_value());
    EXPECT_FALSE(anchor->behind);
    const auto in_board = stage->board()->camera().project(stage->board()->event_anchor(7) + Vec3{0, 1.3f, 0});
    EXPECT_NEAR(anchor->point.x(), stage->x() + in_board[0], 0.5);
    EXPECT_NEAR(anchor->point.y(), stage->y() + in_board[1], 0.5);
    EXPECT_GT(stage->y(), 0);

    const QImage board = stage->board()->viewport()->grab_frame();
    const QImage picture = screen.grab().toImage();
    picture.save("island_table_screen.png");
    ASSERT_EQ(picture.size(), QSize(1280, 720));
    // The board under the bars is drawn, not left blank: its middle holds many colours.
    QSet<QRgb> colours;
    for (int y = 200; y < 500; y += 10)
        for (int x = 300; x < 1000; x += 10) colours.insert(board.pixel(x * board.width() / 1280, y * board.height() / 720));
    EXPECT_GT(colours.size(), 50);
}

}  // namespace
}  // namespace jz::test
