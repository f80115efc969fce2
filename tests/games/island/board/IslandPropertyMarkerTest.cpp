/*
 * Checks the marker that shows who owns a plot: a tinted base with four borders, a flag, and a
 * badge drawn in screen space. configure() sets seat, level, player and colour at once,
 * plant_flag() starts a timed claim that update() advances, and update_camera() sizes and places
 * the badge from the camera. The badges are then handed to an overlay widget that paints them.
 * Times are passed in as plain numbers, so the tests can pick exact moments of the animation.
 */
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "I18n.h"
#include "I18nService.h"
#include "IslandPropertyMarker.h"
#include "OwnerBadgeOverlay.h"
#include "NodeTint.h"
#include "AvatarView.h"

namespace jz {
namespace {

// Alpha is left out of the comparison; only red, green and blue have to match.
void expect_color(Rgba got, Rgba want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
}

class Marker : public ::testing::Test {
protected:
    // The locale is shared beyond the fixture, so it is set here and again in the destructor.
    // Without that, the test that switches to English would change the texts expected by whichever
    // test runs next.
    Marker() {
        I18n::set_locale("zh_CN");
        plot.set_position({10, 4, -6});
        camera.set_viewport(1280, 720);
        camera.look_at({10, 60, 40}, {10, 4, -6});
    }
    ~Marker() override { I18n::set_locale("zh_CN"); }

    I18nService service;
    SceneNode plot{"Plot"};
    OrthoRig camera;
    const Rgba blue = Rgba::hex("#58b5ff");
    const json player{{"avatar", "C17"}, {"character", 1}};
};

TEST(IslandPropertyMarkerTest, AvatarIdForAPlayer) {
    struct Case {
        json player;
        const char* id;
    };
    // A well-formed avatar id wins over the character number. Otherwise the number picks the id
    // counting from zero and is held within 0 to 5: 5 gives C06, 9 is cut to 5 and also gives C06,
    // and -3 becomes 0 and gives C01. A number of the wrong type, or a player that is not an
    // object, falls back to C01.
    const Case cases[] = {
        {{{"avatar", "C17"}, {"character", 3}}, "C17"},
        {{{"avatar", "X9"}, {"character", 0}}, "C01"},
        {{{"avatar", ""}, {"character", 5}}, "C06"},
        {{{"avatar", "C01x"}, {"character", 9}}, "C06"},
        {{{"character", -3}}, "C01"},
        {{{"avatar", 17}, {"character", "2"}}, "C01"},
        {json::array(), "C01"},
    };
    for (const Case& c : cases) EXPECT_EQ(IslandPropertyMarker::avatar_id_for(c.player), c.id) << c.player.dump();
}

TEST_F(Marker, GeometryOnThePlot) {
    IslandPropertyMarker marker(plot);
    EXPECT_EQ(marker.node().parent(), &plot);
    EXPECT_EQ(marker.base().mesh()->bounds().size().x, 4.16f);
    EXPECT_EQ(marker.borders().size(), 4u);
    EXPECT_EQ(marker.flag().position(), (Vec3{-1.79f, 0, 1.4f}));
    EXPECT_NEAR(marker.flag().find("FlagPole")->mesh()->bounds().size().y, 1.45f, 1e-5f);
    EXPECT_EQ(marker.owner_seat(), -1);
    { IslandPropertyMarker gone(plot); }
    // The second marker has left its scope by now, so the one child still on the plot belongs to
    // the first.
    EXPECT_EQ(plot.children().size(), 1u) << "a marker takes its nodes with it";
}

TEST_F(Marker, ClaimDropsTheFlagAndBlendsTheColours) {
    IslandPropertyMarker marker(plot);
    marker.configure(1, 1, player, true, blue);
    const Rgba target = mix_color(Rgba{}, blue, 0.37f);
    // Made without a claim: final colours at once.
    expect_color(node_tint(marker.base()), target);
    expect_color(node_tint(*marker.borders()[0]), blue);
    EXPECT_FLOAT_EQ(marker.badge().claim_scale(), 1);

    // The claim lasts 650, so 1325 is exactly half-way and 1650 is the end. Half-way the flag has
    // fallen to a quarter of its starting height, 0.75 * 0.5 * 0.5 = 0.1875, while the colours
    // have gone half the distance from their claim tints to the owner's colours.
    marker.plant_flag(1000);
    EXPECT_TRUE(marker.claiming());
    EXPECT_NEAR(marker.flag().position().y, 0.75f, 1e-6f);
    marker.update(1325);
    EXPECT_NEAR(marker.flag().position().y, 0.1875f, 1e-6f);
    EXPECT_NEAR(marker.flag().scale().y, 0.66f, 1e-5f);
    EXPECT_NEAR(marker.badge().claim_scale(), 0.825f, 1e-6f);
    expect_color(node_tint(marker.base()), mix_color(Rgba::hex("#d2e9b5"), target, 0.5f));
    expect_color(node_tint(*marker.borders()[3]), mix_color(Rgba::hex("#fff5d5"), blue, 0.5f));
    marker.update(1650);
    EXPECT_FALSE(marker.claiming());
    EXPECT_FLOAT_EQ(marker.claim_progress(), 1);
    // Taken after the update that finished the claim, so a later update that touches the flag's
    // node again would show up as a changed revision.
    const std::uint64_t rev = marker.flag().revision();
    marker.update(1700);
    EXPECT_EQ(marker.flag().revision(), rev) << "no per-frame work after the claim";
    // A new claim starts over.
    marker.plant_flag(5000);
    marker.update(5000);
    EXPECT_FLOAT_EQ(marker.claim_progress(), 0);
}

TEST_F(Marker, BadgeGrowsFromPennantToCardAsTheCameraComesClose) {
    IslandPropertyMarker marker(plot);
    marker.configure(2, 3, player, true, blue);
    struct Case {
        float height;
        double w, h, c;
    };
    // The card's share c is 1 at view heights 20 and 30, 0.5 at 40 and 0 at 80. Size follows it
    // from 33 x 23 to 110 x 44: at c = 0.5 the width is 33 + 77 * 0.5 = 71.5 and the height 23 +
    // 21 * 0.5 = 33.5. The heights go down, up and down again on one marker, so the result must
    // not depend on the previous state.
    for (const Case& c : {Case{30, 110, 44, 1}, Case{20, 110, 44, 1}, Case{80, 33, 23, 0}, Case{40, 71.5, 33.5, 0.5}}) {
        SCOPED_TRACE(c.height);
        camera.set_view_height(c.height);
        marker.update_camera(camera, false);
        const OwnerBadge& badge = marker.badge();
        EXPECT_DOUBLE_EQ(badge.size().width(), c.w);
        EXPECT_DOUBLE_EQ(badge.size().height(), c.h);
        EXPECT_NEAR(badge.card_opacity(), c.c, 1e-6);
        EXPECT_NEAR(badge.compact_opacity(), 1 - c.c, 1e-6);
        EXPECT_EQ(badge.portrait_shown(), c.c > 0.01);
        // The badge hangs on a point 1.55 above the flag's origin. It starts 2 px right of that
        // point and has 0.6 of its height above it, which is 26.4 px for the full 44 px card. The
        // pivot lies at the same 0.6, level with the anchor, so scaling the badge keeps it
        // attached there.
        const Vec3 anchor = marker.flag().global_transform().map_point({0, 1.55f, 0});
        const auto at = camera.project(anchor);
        EXPECT_NEAR(badge.top_left().x(), at[0] + 2, 1e-3);
        EXPECT_NEAR(badge.top_left().y(), at[1] - 0.6 * c.h, 1e-3);
        EXPECT_DOUBLE_EQ(badge.pivot().y(), 0.6 * c.h);
        EXPECT_TRUE(badge.visible());
    }
    // Seats count from zero but are shown from one, so seat 2 reads P3.
    EXPECT_EQ(marker.badge().compact_text(), "P3");
    EXPECT_EQ(marker.badge().owner_text(), "P3·我的");
    EXPECT_EQ(marker.badge().level_text(), "3 级地产");
}

TEST_F(Marker, BadgeHidesOffScreenBehindTheCameraOrSuppressed) {
    IslandPropertyMarker marker(plot);
    marker.configure(0, 1, player, false, blue);
    camera.set_view_height(40);
    // The second argument suppresses the badge even though the plot is in view.
    marker.update_camera(camera, true);
    EXPECT_FALSE(marker.badge().visible());
    // Partly on screen: the anchor just past the right edge, the badge reaching back in.
    const Vec3 anchor = marker.flag().global_transform().map_point({0, 1.55f, 0});
    const auto at = camera.project(anchor);
    // World units per screen pixel, which turns a wanted shift in pixels into a move along the
    // camera's right axis.
    const float per_px = camera.view_height() / camera.viewport_height();
    // The first shift puts the anchor at x = 1270, so the badge starts at 1272, still inside the
    // 1280 px view. The second puts it at 1285 and the badge starts at 1287, wholly outside.
    for (const auto& [shift_px, shown] : {std::pair{1280 - at[0] - 10, true}, {1280 - at[0] + 5, false}}) {
        plot.set_position(plot.position() + camera.right() * (shift_px * per_px));
        marker.update_camera(camera, false);
        EXPECT_EQ(marker.badge().visible(), shown) << shift_px;
        // Moves the plot back, because both shifts are measured from the position where the anchor
        // was projected.
        plot.set_position(plot.position() - camera.right() * (shift_px * per_px));
    }
    // Behind the camera.
    plot.set_position(camera.position() + camera.forward() * -20);
    marker.update_camera(camera, false);
    EXPECT_FALSE(marker.badge().visible());
}

TEST_F(Marker, LanguageOwnerAndAvatarChangesRedrawTheBadge) {
    IslandPropertyMarker marker(plot);
    // Seat -1 stands for no owner and leaves both texts empty, even with a level and a player
    // given.
    marker.configure(-1, 1, player, true, blue);
    EXPECT_TRUE(marker.badge().owner_text().isEmpty());
    EXPECT_TRUE(marker.badge().level_text().isEmpty());
    marker.configure(4, 2, player, true, blue);
    AvatarView* portrait = marker.badge().portrait();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(marker.badge().avatar_id(), "C17");
    const std::uint64_t rev = marker.badge().revision();
    // No configure() call follows, so the badge itself has to pick up the language change and
    // raise its revision to be painted again.
    I18n::set_locale("en");
    EXPECT_EQ(marker.badge().owner_text(), "P5 · Mine");
    EXPECT_EQ(marker.badge().level_text(), "Level 2 property");
    EXPECT_NE(marker.badge().revision(), rev);

    const Rgba coral = Rgba::hex("#ff706e");
    marker.configure(0, 2, json{{"avatar", "C02"}}, false, coral);
    EXPECT_NE(marker.badge().portrait(), portrait) << "a new avatar id, a new portrait";
    EXPECT_EQ(marker.badge().portrait()->ring_color, QColor::fromRgbF(coral.r, coral.g, coral.b));
    EXPECT_EQ(marker.badge().card_style().border_color, QColor::fromRgbF(coral.r, coral.g, coral.b));
    EXPECT_EQ(marker.badge().color(), QColor::fromRgbF(coral.r, coral.g, coral.b));
    expect_color(node_tint(marker.base()), mix_color(Rgba{}, coral, 0.37f));
    expect_color(node_tint(*marker.borders()[1]), coral);
    EXPECT_EQ(marker.badge().owner_text(), "P1");
}

// The overlay in the pennant, half-way and card states, saved for a look.
TEST_F(Marker, OverlayPaintsBadgesInEveryState) {
    // The overlay gets plain pointers to badges that the markers own. Each marker sits behind a
    // unique_ptr so that it stays put while the vector grows, and the vector is declared before
    // the overlay so that it outlives it.
    std::vector<std::unique_ptr<IslandPropertyMarker>> markers;
    std::vector<const OwnerBadge*> badges;
    const float heights[] = {80, 40, 30};
    for (int i = 0; i < 3; ++i) {
        markers.push_back(std::make_unique<IslandPropertyMarker>(plot));
        markers.back()->configure(i, i + 1, json{{"avatar", "C0" + std::to_string(i + 3)}}, i == 1,
                                  Rgba::hex(i == 0 ? "#ff706e" : i == 1 ? "#58b5ff" : "#76d7aa"));
        camera.set_view_height(heights[i]);
        markers.back()->update_camera(camera, false);
        OwnerBadge& b = markers.back()->badge();
        // Replaces the position found by update_camera() with a fixed one, putting the left edges
        // at 20, 150 and 280. The widest badge, 110 px, then ends at 390, inside the 420 px
        // overlay.
        b.set_top_left({20.0 + i * 130, 20});
        badges.push_back(&b);
    }
    OwnerBadgeOverlay overlay;
    overlay.resize(420, 90);
    overlay.set_badges(badges);
    QImage image(overlay.size(), QImage::Format_ARGB32);
    image.fill(QColor("#7fb8d6"));
    // DrawChildren without the window background flag keeps the blue fill behind the badges.
    overlay.render(&image, {}, {}, QWidget::DrawChildren);
    image.save("island_owner_badges.png");
    // The pennant in its seat colour, the card's cream face.
    const QColor pennant = image.pixel(22, 41);
    // The sample lies 2 px in and 21 px down in the 33 x 23 pennant at (20, 20). The blue fill has
    // a red of only 127, so this fails if nothing was painted there.
    EXPECT_GT(pennant.red(), 200);
    EXPECT_LT(pennant.green(), 150);
    // This point is 40 px in and 40 px down in the third badge, near the bottom of its 44 px card.
    const QColor card = image.pixel(320, 60);
    EXPECT_GT(card.red(), 240);
    EXPECT_GT(card.green(), 240);
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace jz
