/*
 * Renders the wallet with OpenGL and judges the pixels, first on its own and then inside a payment
 * card drawn by IslandEventEffect. Both tests skip when OpenGL is not available. They check loose
 * colour shares and counts, not exact images, and save pictures in the working directory for
 * viewing.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "ManualClock.h"
#include "I18n.h"
#include "EventViews.h"
#include "IslandCardMotion.h"
#include "IslandEventEffect.h"
#include "IslandWalletRender.h"
#include "BoardViewport.h"
#include "IslandTexts.h"

namespace jz {
namespace {

// The share of opaque pixels whose colour is near `c`.
double share_near(const QImage& image, QColor c) {
    // Each second pixel in both directions is sampled, and those with an alpha under 200 are left
    // out, so soft edges do not blur the share.
    int opaque = 0, near = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 200) continue;
            ++opaque;
            const int d = std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) + std::abs(qBlue(p) - c.blue());
            // Lit surfaces keep the hue: compare the colour's direction, not its brightness.
            const double len_p = std::hypot(qRed(p), qGreen(p), qBlue(p)), len_c = std::hypot(c.red(), c.green(), c.blue());
            // The cosine ignores brightness: (100, 50, 25) against (200, 100, 50) gives 1,
            // although the channels differ by 175 in sum. The lower bound of 1.0 avoids dividing
            // by zero on black.
            const double cosine = (qRed(p) * c.red() + qGreen(p) * c.green() + qBlue(p) * c.blue()) / std::max(1.0, len_p * len_c);
            if (cosine > 0.985 || d < 60) ++near;
        }
    // An image without opaque samples gives 0 and not a division by zero.
    return opaque ? double(near) / opaque : 0;
}

TEST(WalletRender, TheLeatherTakesTheSeatColourAndTheLidOpens) {
    if (!BoardViewport::gl_available()) GTEST_SKIP() << "needs OpenGL: run with the gl label under Xvfb";
    IslandWalletRender wallet;
    ASSERT_TRUE(wallet.loaded());
    wallet.set_leather(island::seat_color(1));
    wallet.set_lid(0);
    const QImage closed = wallet.render();
    // Fatal on purpose: the loops below read pixels at fixed bounds of 320 by 240.
    ASSERT_EQ(closed.size(), QSize(320, 240));
    EXPECT_EQ(qAlpha(closed.pixel(2, 2)), 0);  // transparent around the wallet
    EXPECT_GT(share_near(closed, island::seat_color(1)), 0.4);
    EXPECT_LT(share_near(closed, island::seat_color(0)), 0.1);
    closed.save("island_wallet_closed.png");

    // The same object is recoloured and opened, so this also covers changes after a first render.
    wallet.set_leather(island::seat_color(4));
    wallet.set_lid(-1.05);
    const QImage open = wallet.render();
    open.save("island_wallet_open.png");
    EXPECT_GT(share_near(open, island::seat_color(4)), 0.3);
    int changed = 0;
    for (int y = 0; y < 240; y += 2)
        for (int x = 0; x < 320; x += 2) changed += qAlpha(open.pixel(x, y)) != qAlpha(closed.pixel(x, y));
    // 160 * 120 = 19200 points are compared, so 200 is about one in a hundred. Only alpha is
    // compared, since the new leather colour would alter the rest anyway.
    EXPECT_GT(changed, 200);  // the raised lid changes the outline

    // Running renders every frame; stopping ends it. The per-frame time is printed for the record.
    wallet.set_running(true);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 20; ++i) wallet.render();
    std::printf("wallet frame: %.2f ms\n", timer.nsecsElapsed() / 20.0 / 1e6);
    wallet.set_running(false);
}

// A payment card with the real wallet, grabbed for a look by eye.
TEST(WalletRender, APaymentCardShowsTheRenderedWallet) {
    if (!BoardViewport::gl_available()) GTEST_SKIP() << "needs OpenGL: run with the gl label under Xvfb";
    I18n i18n;
    I18n::set_locale("zh_CN");
    QWidget screen;
    screen.resize(1280, 720);
    screen.setAutoFillBackground(true);
    QPalette palette;
    // This background has a red of 46, too low for the lilac test at the end, so bare screen
    // cannot count as wallet.
    palette.setColor(QPalette::Window, QColor("#2e6f8e"));
    screen.setPalette(palette);
    ManualClock clock;
    FrameClock frames(clock);
    // Declared after the screen, the clock and the frame clock, so it is destroyed before them.
    IslandEventEffect effect(frames, &screen, std::make_unique<IslandWalletRender>());
    effect.setGeometry(screen.rect());
    // The first view only sets the baseline, and seat 9 keeps it from showing a summary card; the
    // rent in the second view then gets a card of its own.
    effect.consume_view(test::event_view("end", json::array(), {{"currentSeat", 9}}));
    effect.consume_view(test::event_view("end", json::array({test::rent_event(1, {{"seat", 3}, {"targetSeat", 1}})})));
    ASSERT_TRUE(effect.wallet_running());
    // 20 steps of 50 ms make 1000 ms, within the 2800 ms of a rent card, so the card is still up
    // when the screen is grabbed.
    for (int i = 0; i < 20; ++i) {
        // The clock moves before the frame runs, so that each frame sees the new time.
        clock.advance(50);
        frames.frame();
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    const QImage image = screen.grab().toImage();
    image.save("island_event_card_wallet.png");
    // The resting place is relative to the card, so the card's corner is added. The effect fills
    // the screen from its origin, which makes the result usable in the grabbed image.
    const QRectF wallet = effect.layout().wallet_rest.translated(effect.layout().card.topLeft());
    int tinted = 0;
    for (int y = int(wallet.top()); y < int(wallet.bottom()); y += 3)
        for (int x = int(wallet.left()); x < int(wallet.right()); x += 3) {
            const QRgb p = image.pixel(x, y);
            tinted += qRed(p) > 120 && qBlue(p) > 150 && qGreen(p) < qBlue(p);  // seat 3's lilac
        }
    EXPECT_GT(tinted, 50);
}

}  // namespace
}  // namespace jz
