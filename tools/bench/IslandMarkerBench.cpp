// The board's per-frame costs of owned plots: placing 22 owner badges from the camera, painting
// the overlay with 22 cards, and one frame of a running level-3 construction on the scene tree.
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "IslandBuildEffect.h"
#include "IslandPropertyMarker.h"
#include "OwnerBadgeOverlay.h"
#include "ProceduralMesh.h"

namespace {

// The markers hold on to plot nodes that world owns. With world declared first, the markers are
// destroyed before the nodes they were built on.
struct Plots {
    Plots() {
        camera.set_viewport(1280, 720);
        camera.look_at({0, 60, 40}, {0, 0, 0});
        camera.set_view_height(30);
        for (int i = 0; i < 22; ++i) {
            jz::SceneNode* plot = world.add_child("Plot");
            // Six columns 5 apart and rows 4 apart: i = 21 is column 3, row 3, at x = 3 and z = 6.
            plot->set_position({float(i % 6) * 5 - 12, 0, float(i / 6) * 4 - 6});
            markers.push_back(std::make_unique<jz::IslandPropertyMarker>(*plot));
            markers.back()->configure(i % 6, 1 + i % 3, {{"avatar", "C05"}}, i % 6 == 0, jz::Rgba::hex("#58b5ff"));
        }
    }
    jz::SceneNode world;
    jz::OrthoRig camera;
    std::vector<std::unique_ptr<jz::IslandPropertyMarker>> markers;
};

void BM_PlaceBadges22(benchmark::State& state) {
    Plots plots;
    float wobble = 0;
    for (auto _ : state) {
        wobble += 0.01f;
        // Eye and target shift by the same amount, so the view slides without turning and the
        // badges need new places.
        plots.camera.look_at({wobble, 60, 40}, {wobble, 0, 0});
        for (auto& m : plots.markers) m->update_camera(plots.camera, false);
    }
}
BENCHMARK(BM_PlaceBadges22)->Unit(benchmark::kMicrosecond);

void BM_PaintOverlay22Cards(benchmark::State& state) {
    Plots plots;
    std::vector<const jz::OwnerBadge*> badges;
    for (auto& m : plots.markers) {
        m->update_camera(plots.camera, false);
        // Set after update_camera, so all 22 badges are on for the painting whatever that call
        // decided.
        m->badge().set_visible(true);
        badges.push_back(&m->badge());
    }
    jz::OwnerBadgeOverlay overlay;
    overlay.set_badges(badges);
    QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
    float wobble = 0;
    for (auto _ : state) {
        // The badges move with the camera; their faces stay the same.
        wobble += 0.5f;
        // A badge moves right by 0.5 for 100 frames, until wobble is 50. Frame 101 makes it 50.5,
        // so the badge jumps back 50 to where it began and wobble restarts at 0.
        for (auto& m : plots.markers) m->badge().set_top_left(m->badge().top_left() + QPointF(wobble > 50 ? -50 : 0.5, 0));
        if (wobble > 50) wobble = 0;
        // The image is reused, so without clearing it the cards of earlier frames would show under
        // the moved ones.
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        for (const jz::OwnerBadge* b : badges) overlay.paint_badge(painter, *b);
    }
}
BENCHMARK(BM_PaintOverlay22Cards)->Unit(benchmark::kMillisecond);

void BM_ConstructionFrameLevel3(benchmark::State& state) {
    // Declared before the effect, so the tree outlives the effect that works on it.
    jz::SceneNode plot;
    jz::SceneNode* building = plot.add_child("Building");
    building->add_child("body")->set_mesh(jz::ProceduralMesh::box({2, 3, 2}));
    jz::IslandBuildEffect::decorate(*building, 3);
    auto effect = std::make_unique<jz::IslandBuildEffect>(plot);
    effect->start(building, nullptr, jz::Rgba::hex("#58b5ff"), 3, false);
    float t = 0;
    for (auto _ : state) {
        t += 0.0001f;
        // The elapsed time passed on climbs from about 0.01 to 1.31 in steps of 0.0001, some
        // 13,000 frames for each run of the effect.
        if (t > 1.3f) t = 0;
        effect->apply_elapsed(0.01f + t);   // never rewinds: restart the effect off the clock
        // The exact comparison holds because t is 0 here just when the line above has reset it;
        // otherwise the step has made it positive.
        if (t == 0) {
            state.PauseTiming();
            effect = std::make_unique<jz::IslandBuildEffect>(plot);
            effect->start(building, nullptr, jz::Rgba::hex("#58b5ff"), 3, false);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ConstructionFrameLevel3)->Unit(benchmark::kMicrosecond);

}  // namespace
