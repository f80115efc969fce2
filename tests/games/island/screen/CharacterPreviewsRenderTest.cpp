// The character picker's live 3D figures: each character renders on its own transparent
// picture, moves from frame to frame, and the picker draws them only while it shows.
#include <QCoreApplication>
#include <cmath>
#include <gtest/gtest.h>

#include "BoardViewport.h"
#include "FrameClock.h"
#include "I18nService.h"
#include "IslandCharacter.h"
#include "IslandCharacterPicker.h"
#include "IslandCharacterPreviews.h"
#include "IslandViewSamples.h"
#include "ManualClock.h"
#include "UiKit.h"

namespace jz {
namespace {

// Pixels drawn over the transparent background.
int drawn(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 40;
    return n;
}

// The counting wrapper lets the test see which renders the picker asks for.
class Counted : public CharacterPreviews {
public:
    Counted(std::unique_ptr<CharacterPreviews> inner, int& renders) : _inner(std::move(inner)), _renders(renders) {}
    QImage render(int index, qint64 now_ms) override {
        ++_renders;
        return _inner->render(index, now_ms);
    }

private:
    std::unique_ptr<CharacterPreviews> _inner;
    int& _renders;
};

class CharacterPreviewsRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BoardViewport::gl_available()) GTEST_SKIP() << "needs OpenGL: run with the gl label under Xvfb";
    }
};

TEST_F(CharacterPreviewsRenderTest, EachFigureRendersAloneAndMoves) {
    IslandCharacterPreviews previews;
    EXPECT_EQ(previews.figure(0), nullptr);  // nothing made before the first picture
    std::vector<QImage> first;
    for (int i = 0; i < 6; ++i) {
        const QImage image = previews.render(i, 0);
        ASSERT_EQ(image.size(), CharacterPreviews::PICTURE_SIZE) << i;
        const int pixels = drawn(image);
        // A standing figure: clearly there, yet most of the picture stays clear.
        EXPECT_GT(pixels, 180 * 152 / 20) << i;
        EXPECT_LT(pixels, 180 * 152 * 3 / 4) << i;
        EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0) << i;
        for (const QImage& other : first) EXPECT_NE(image, other) << i;
        first.push_back(image);
        EXPECT_EQ(previews.figure(i)->current_motion(), "idle");
    }
    // Idle breathes: a later frame differs; a long pause moves it on by one short step only.
    EXPECT_NE(previews.render(0, 400), first[0]);
    const float before = previews.figure(1)->mixer()->position();
    previews.render(1, 60'000);
    const float step = previews.figure(1)->mixer()->position() - before;
    EXPECT_TRUE(std::abs(step - IslandCharacterPreviews::LONGEST_STEP) < 1e-3 || step < 0) << step;  // or looped
}

TEST_F(CharacterPreviewsRenderTest, PickerDrawsTheFiguresOnlyWhileShown) {
    I18nService i18n;
    I18n::set_locale("zh_CN");
    ManualClock clock;
    FrameClock frames(clock);
    QWidget screen;
    UiKit::apply_theme(&screen);
    screen.resize(1280, 720);
    screen.setAutoFillBackground(true);
    screen.setPalette(QColor(0x1d, 0x5f, 0x85));
    int renders = 0;
    IslandCharacterPicker picker(frames, {}, &screen);
    picker.set_previews(std::make_unique<Counted>(IslandCharacterPreviews::make(), renders));
    picker.setGeometry(screen.rect());
    screen.show();
    json view = test::island_view("characters", 0);
    view["players"][1]["character"] = 2;
    picker.consume_view(view, true);
    for (int i = 0; i < 3; ++i) {
        clock.advance(16);
        frames.frame();
    }
    EXPECT_EQ(renders, 18);
    QCoreApplication::processEvents();
    const QImage shot = screen.grab().toImage();
    if (qEnvironmentVariableIsSet("JZ_SHOTS")) shot.save("island_character_picker.png");

    picker.consume_view(test::island_view("roll", 0), true);
    EXPECT_TRUE(picker.isHidden());
    clock.advance(16);
    frames.frame();
    EXPECT_EQ(renders, 18);
}

}  // namespace
}  // namespace jz
