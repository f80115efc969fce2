/*
 * Renders QR cards and holds their pixels and geometry against the module matrix the view exposes.
 * The view fits the symbol plus a border of four modules on each side into the shorter side, takes
 * the whole-number cell size and centres the modules. Text that fits no symbol gives an empty
 * matrix, cell 0 and no ink.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "QrView.h"
#include "UiKit.h"

namespace jz {
namespace {

const QColor INK = UiKit::INK;

bool is_ink(const QImage& image, int x, int y) { return image.pixelColor(x, y) == INK; }

TEST(QrView, DrawsTheJoinLinkWithCellFourAndOffsetEighteenAt168Px) {
    std::unique_ptr<QrView> view(QrView::make("jorvizet://join?room=K7QX&host=192.168.1.8:8787", 168));
    EXPECT_EQ(view->size(), QSize(168, 168));
    EXPECT_EQ(view->minimumSize(), QSize(168, 168));
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
    // A side of 33 plus 8 border modules makes 41, so the cell is 168 / 41 = 4 and the offset (168
    // - 33 * 4) / 2 = 18.
    ASSERT_EQ(view->matrix().side(), 33);
    EXPECT_EQ(view->cell(), 4);
    EXPECT_EQ(view->origin(), QPoint(18, 18));

    const QImage image = view->grab().toImage();
    if (qEnvironmentVariableIsSet("JZ_SHOTS")) image.save("qr_view_join.png");
    for (int r = 0; r < 33; ++r)
        for (int c = 0; c < 33; ++c) {
            const int x = 18 + 4 * c, y = 18 + 4 * r;
            EXPECT_EQ(is_ink(image, x, y), view->matrix().at(r, c));
            // The opposite corner of the same 4 px cell: with both corners checked, a cell drawn
            // too small or shifted by a pixel fails.
            EXPECT_EQ(is_ink(image, x + 3, y + 3), view->matrix().at(r, c));
        }
    for (int i = 16; i < 152; ++i) {  // the quiet zone stays white
        EXPECT_EQ(image.pixelColor(i, 17), QColor(Qt::white)) << i;
        EXPECT_EQ(image.pixelColor(17, i), QColor(Qt::white)) << i;
        EXPECT_EQ(image.pixelColor(150, i), QColor(Qt::white)) << i;
    }
}

TEST(QrView, TextTooLongForASymbolShowsTheEmptyCard) {
    std::unique_ptr<QrView> view(QrView::make(std::string(214, 'x'), 168));
    EXPECT_TRUE(view->matrix().empty());
    EXPECT_EQ(view->cell(), 0);
    const QImage image = view->grab().toImage();
    for (int y = 0; y < 168; y += 3)
        for (int x = 0; x < 168; x += 3) ASSERT_FALSE(is_ink(image, x, y));
    EXPECT_EQ(image.pixelColor(84, 84), QColor(Qt::white));
}

TEST(QrView, CellFollowsTheShorterSide) {
    std::unique_ptr<QrView> view(QrView::make("K7QX", 100));
    view->resize(300, 120);  // version 1: 21 + 8 modules across
    EXPECT_EQ(view->cell(), 120 / 29);
    // The height decides: the cell is 4 and the symbol 84 px, which puts the origin at (108, 18).
    EXPECT_EQ(view->origin(), QPoint((300 - 21 * 4) / 2, (120 - 21 * 4) / 2));
}

}  // namespace
}  // namespace jz
