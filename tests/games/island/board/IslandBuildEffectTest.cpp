/*
 * Plays the construction effect on small scene trees and compares poses, tints and particles with
 * values worked out by hand. The fixture's plot is the shared parent: tests hang buildings under
 * it, start an effect on it and move the effect along with apply_elapsed, whose argument is the
 * time since the start and not a step. Nodes are looked up by name in the plot, so their absence
 * shows that the effect has cleaned up. A run lasts 1.35 s, after which the new building stands at
 * its rest pose and the old one is gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "I18n.h"
#include "I18nService.h"
#include "IslandBuildEffect.h"
#include "IslandModelPreview.h"
#include "NodeTint.h"
#include "ProceduralMesh.h"

namespace jz {
namespace {

constexpr float kPi = 3.14159265358979f;

void expect_vec(Vec3 got, Vec3 want, float tolerance = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

class BuildEffect : public ::testing::Test {
protected:
    // Members are built before this body runs, so service exists when the locale is set. The
    // destructor sets zh_CN again because a test may switch to another locale.
    BuildEffect() { I18n::set_locale("zh_CN"); }
    ~BuildEffect() override { I18n::set_locale("zh_CN"); }

    // A building 2 high standing at the rest height, as the board places it.
    SceneNode* add_building(const char* name, int level) {
        SceneNode* b = plot.add_child(name);
        b->set_position({0, 0.1f, 0});
        // The box is centred on its own origin, so raising it by 1 puts its base at the building's
        // origin: it spans 0 to 2 there and 0.1 to 2.1 in the plot.
        SceneNode* body = b->add_child("body");
        body->set_mesh(ProceduralMesh::box({2, 2, 2}));
        body->set_position({0, 1, 0});
        IslandBuildEffect::decorate(*b, level);
        return b;
    }
    SceneNode* caption() { return plot.find("ConstructionCaption"); }

    I18nService service;
    SceneNode plot{"Plot"};
};

TEST_F(BuildEffect, ReducedMotionSettlesAtOnceWithoutAnything) {
    SceneNode* fresh = add_building("fresh", 2);
    // Keeps the id instead of the pointer, because the effect removes the old building and find_id
    // can then tell whether it is still there.
    const std::uint64_t old_id = add_building("old", 1)->id();
    fresh->set_scale({3, 3, 3});
    IslandBuildEffect effect(plot);
    effect.start(fresh, plot.find_id(old_id), Rgba::hex("#ff706e"), 2, true);
    EXPECT_TRUE(effect.settled());
    EXPECT_EQ(fresh->scale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(fresh->position().y, 0.1f);
    EXPECT_EQ(plot.find_id(old_id), nullptr);
    EXPECT_EQ(plot.find("ConstructionEffect"), nullptr);
    EXPECT_EQ(effect.node(), nullptr);
}

TEST_F(BuildEffect, CaptionsByLevelAndOldBuilding) {
    struct Case {
        int level;
        bool old;
        const char* zh;
        const char* en;
    };
    const Case cases[] = {{3, true, "地标落成", "Landmark complete"},
                          {3, false, "地标落成", "Landmark complete"},
                          {2, true, "焕然一新", "Good as new"},
                          {1, false, "新家落成", "New home built"}};
    for (const char* locale : {"zh_CN", "en"}) {
        I18n::set_locale(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(c.level));
            SceneNode* fresh = add_building("fresh", c.level);
            SceneNode* old = c.old ? add_building("old", c.level - 1) : nullptr;
            // Measured before start, because start squashes the building to 0.04 of its height and
            // the caption must clear the full-size top.
            const float top = IslandModelPreview::bounds(*fresh).max.y;   // the crown's top at level 3
            EXPECT_GE(top, 2.1f);
            IslandBuildEffect effect(plot);
            effect.start(fresh, old, Rgba::hex("#58b5ff"), c.level, false);
            EXPECT_EQ(effect.caption_text(), QString::fromUtf8(std::string(locale) == "en" ? c.en : c.zh));
            ASSERT_NE(caption(), nullptr);
            EXPECT_TRUE(caption()->mesh()->surfaces[0].material->texture);
            // The top of the building + 1.0, then rising.
            EXPECT_NEAR(caption()->position().y, top + 1.0f, 1e-5f);
            effect.apply_elapsed(0.5f);
            // The caption climbs 0.65 per second: with a top of 2.1 it starts at 3.1 and stands at
            // 3.425 after 0.5 s.
            EXPECT_NEAR(caption()->position().y, top + 1.0f + 0.65f * 0.5f, 1e-5f);
            EXPECT_FLOAT_EQ(node_tint(*caption()).a, 1);
            // The effect object lives until the end of the loop body, so it is ended while its
            // building still exists. Clearing the plot then keeps find from meeting the previous
            // case's nodes of the same name.
            effect.finish();
            plot.clear_children();
        }
    }
}

TEST_F(BuildEffect, PosesAlongTheTimeline) {
    SceneNode* fresh = add_building("fresh", 3);
    SceneNode* crown = fresh->find("MaxLevelCrown");
    ASSERT_NE(crown, nullptr);
    const std::uint64_t old_id = add_building("old", 2)->id();
    IslandBuildEffect effect(plot);
    effect.start(fresh, plot.find_id(old_id), Rgba::hex("#76d7aa"), 3, false);
    // At the start: flat, 0.7 below the ground, ring at 0.45, caption fully shown.
    EXPECT_FLOAT_EQ(fresh->scale().y, 0.04f);
    EXPECT_NEAR(fresh->position().y, -0.7f, 1e-6f);
    SceneNode* ring = plot.find("ConstructionRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_NEAR(ring->scale().x, 0.45f, 1e-6f);
    EXPECT_FLOAT_EQ(ring->position().y, 0.13f);

    // Half of the old building's 0.32 s exit: it has half its size and has sunk 0.325 from its
    // rest height of 0.1.
    effect.apply_elapsed(0.16f);
    SceneNode* old = plot.find_id(old_id);
    ASSERT_NE(old, nullptr);
    expect_vec(old->scale(), {0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(old->position().y, -0.225f, 1e-6f);
    effect.apply_elapsed(0.3f);
    EXPECT_NEAR(crown->scale().x, 0.0085f, 1e-6f);
    effect.apply_elapsed(0.32f);
    EXPECT_EQ(plot.find_id(old_id), nullptr);
    effect.apply_elapsed(0.45f);
    // The height overshoots 1 by almost 9% while the width is still growing. The building has
    // covered 0.6 of the 0.8 climb from -0.7 to 0.1.
    expect_vec(fresh->scale(), {0.875f, 1.0876975f, 0.875f});
    EXPECT_NEAR(fresh->position().y, -0.1f, 1e-6f);
    effect.apply_elapsed(0.7f);
    EXPECT_NEAR(crown->scale().x, 0.425f, 1e-6f);
    effect.apply_elapsed(1.0f);
    EXPECT_NEAR(ring->scale().x, 2.05f, 1e-5f);
    // The alpha is 0.75 times the share of the run left: 0.35 / 1.35 of it gives about 0.194.
    EXPECT_NEAR(node_tint(*ring).a, 0.75f * (1 - 1.0f / 1.35f), 1e-5f);
    effect.apply_elapsed(1.2f);
    EXPECT_NEAR(node_tint(*caption()).a, 1.0f / 3, 1e-5f);
    EXPECT_FALSE(effect.settled());
    effect.apply_elapsed(1.35f);
    EXPECT_TRUE(effect.settled());
    EXPECT_EQ(fresh->scale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(fresh->position().y, 0.1f);
    // The crown ends at the 0.85 that decorate gave it, not at 1 like the building.
    EXPECT_FLOAT_EQ(crown->scale().x, 0.85f);
    EXPECT_EQ(plot.find("ConstructionEffect"), nullptr);
}

TEST_F(BuildEffect, ParticlesSpreadRiseAndFade) {
    SceneNode* fresh = add_building("fresh", 3);
    IslandBuildEffect effect(plot);
    effect.start(fresh, nullptr, Rgba::hex("#c093f8"), 3, false);
    SceneNode* dust = plot.find("ConstructionDust");
    SceneNode* sparks = plot.find("ConstructionSparks");
    ASSERT_TRUE(dust && sparks);
    EXPECT_EQ(dust->instances().size(), 12u);
    EXPECT_EQ(sparks->instances().size(), 24u);
    EXPECT_TRUE(dust->mesh()->surfaces[0].material->unshaded);
    EXPECT_TRUE(sparks->mesh()->surfaces[0].material->alpha_blend);
    const Rgba glow = Rgba::hex("#ffd786");
    expect_vec(sparks->mesh()->surfaces[0].material->emission, Vec3{glow.r, glow.g, glow.b} * 0.65f);

    const float e = 0.6f, f = 1 - e / 1.35f;
    effect.apply_elapsed(e);
    // The picks stay below 12 so that they index both lists, and they vary i % 5 and i % 4. For i
    // = 7 the radius is 0.8 + 0.6 * (0.7 + 2 * 0.21) = 1.472.
    for (int i : {0, 7, 11}) {
        SCOPED_TRACE(i);
        const float a = i * 2.399963f, r = 0.8f + e * (0.7f + (i % 5) * 0.21f);
        const float arc = std::sin(kPi * e / 1.35f);
        const SceneInstance& d = dust->instances()[i];
        expect_vec(d.position, {std::cos(a) * r, 0.15f + arc * 0.4f, std::sin(a) * r * 0.8f});
        // Dust fades with the square of the time left and sparks in proportion to it: at 0.6 s f
        // is about 0.556, so the dust alpha is about 0.17.
        EXPECT_NEAR(d.color.a, 0.55f * f * f, 1e-6f);
        EXPECT_NEAR(d.scale.x, (1 + 1.7f * e) * f, 1e-5f);
        const SceneInstance& s = sparks->instances()[i];
        EXPECT_NEAR(s.position.y, 0.15f + arc * (2.2f + (i % 4) * 0.4f), 1e-5f);
        EXPECT_NEAR(s.color.a, f, 1e-6f);
        EXPECT_NEAR(s.scale.x, 0.8f + 0.3f * std::sin(12 * e + i), 1e-5f);
        // Compares a turned vector rather than the quaternions, since q and -q are the same
        // rotation.
        expect_vec(s.rotation.rotate({1, 0, 0}), Quat::from_axis_angle({0, 1, 0}, a + e).rotate({1, 0, 0}));
    }
    // Dust fades to nothing, but no particle is ever scaled below 0.01.
    effect.apply_elapsed(1.349f);
    // Just before the end the plain formula would give about 0.0024, so this reaches the lower
    // limit. At 1.35 s the effect would settle and its nodes would be gone.
    for (const SceneInstance& d : dust->instances()) EXPECT_GE(d.scale.x, 0.01f);

    plot.clear_children();
    IslandBuildEffect house(plot);
    house.start(add_building("house", 1), nullptr, Rgba::hex("#c093f8"), 1, false);
    EXPECT_EQ(plot.find("ConstructionSparks")->instances().size(), 14u);
}

TEST_F(BuildEffect, NeverRewindsAndEndsWhenTheBuildingGoesOrTheEffectLeaves) {
    SceneNode* fresh = add_building("fresh", 1);
    {
        IslandBuildEffect effect(plot);
        effect.start(fresh, nullptr, Rgba::hex("#ffbd5c"), 1, false);
        effect.apply_elapsed(0.5f);
        const Vec3 scale = fresh->scale();
        const Vec3 ring = plot.find("ConstructionRing")->scale();
        effect.apply_elapsed(0.3f);
        EXPECT_EQ(fresh->scale(), scale);
        EXPECT_EQ(plot.find("ConstructionRing")->scale(), ring);
        EXPECT_FLOAT_EQ(effect.elapsed(), 0.5f);
        plot.remove_child(fresh);
        // One small step is enough for the effect to notice that its building has left the plot;
        // it does not run on to 1.35 s.
        effect.advance(0.016f);
        EXPECT_TRUE(effect.settled());
        EXPECT_EQ(plot.find("ConstructionEffect"), nullptr);
    }
    fresh = add_building("fresh", 2);
    const std::uint64_t old_id = add_building("old", 1)->id();
    {
        IslandBuildEffect effect(plot);
        effect.start(fresh, plot.find_id(old_id), Rgba::hex("#ffbd5c"), 2, false);
        // At 0.2 s the old building is still shrinking, so the destructor itself has to remove it,
        // restore the new one and drop the effect's nodes.
        effect.apply_elapsed(0.2f);
    }  // leaves the board before it settles
    EXPECT_EQ(fresh->scale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(fresh->position().y, 0.1f);
    EXPECT_EQ(plot.find_id(old_id), nullptr);
    EXPECT_EQ(plot.find("ConstructionEffect"), nullptr);
}

TEST_F(BuildEffect, OnlyLandmarksAreCrowned) {
    for (int level : {1, 2}) {
        SceneNode building;
        EXPECT_EQ(IslandBuildEffect::decorate(building, level), nullptr);
        EXPECT_TRUE(building.children().empty());
    }
    SceneNode building;
    building.add_child("body")->set_mesh(ProceduralMesh::box({1, 3, 1}));  // top at 1.5
    SceneNode* crown = IslandBuildEffect::decorate(building, 3);
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(crown->name(), "MaxLevelCrown");
    EXPECT_EQ(crown->parent(), &building);
    // The crown sits 0.28 above the building's highest point: 1.5 + 0.28 = 1.78.
    expect_vec(crown->position(), {0, 1.78f, 0});
    EXPECT_EQ(crown->scale(), (Vec3{0.85f, 0.85f, 0.85f}));
    EXPECT_FALSE(crown->children().empty()) << "the crown's model";
}

}  // namespace
}  // namespace jz
