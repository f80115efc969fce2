// The board camera each frame: placing it while a dice shot glides back, choosing the scenery
// targets and projecting 22 owner badges; and one tap's pick over 22 badges and plots.
#include <benchmark/benchmark.h>

#include <cmath>

#include "IslandBoardCamera.h"
#include "IslandBoardPicker.h"
#include "IslandOcclusionTargets.h"

namespace {

// 22 steps of 0.285 radians come to 6.27, just under a full turn, so the plots lie almost evenly
// on a circle of radius 28 without the last meeting the first.
std::vector<jz::BoardPlot> ring_of_plots() {
    std::vector<jz::BoardPlot> plots;
    for (int i = 0; i < 22; ++i)
        plots.push_back({i, {28 * std::cos(i * 0.285f), 3.6f, 28 * std::sin(i * 0.285f)}});
    return plots;
}

void BM_PlaceCameraWithBadgesAndOcclusion(benchmark::State& state) {
    jz::IslandBoardCamera cam;
    jz::OrthoRig rig;
    rig.set_viewport(1280, 720);
    cam.set_follow(true, false, -1, 0);
    cam.begin_dice_shot(0);
    cam.set_dice_shot(1, {3, 4, 5}, 4.8f, 1, -1);
    cam.place(rig, 0);
    cam.orbit(5, 0, 0);
    const auto plots = ring_of_plots();
    // Sized once for all 22 plots, so the timed loop overwrites entries and never grows the
    // vector.
    std::vector<jz::BoardBadge> badges(22);
    std::int64_t now = 0;
    for (auto _ : state) {
        // Time wraps before 280 ms, so the benchmark replays the same short stretch however many
        // iterations run; 272 is followed by 8.
        now = (now + 16) % 280;
        cam.place(rig, now);
        const auto targets = jz::IslandOcclusionTargets::choose(
            rig, {true, true, jz::Vec3{1, 3.6f, 1}, plots[4].position, cam.shot_visibility(now)});
        for (size_t i = 0; i < plots.size(); ++i) {
            // The badge hangs 2.4 units above its plot. Subtracting 20 from both coordinates
            // centres the 40 × 40 rectangle on the projected point.
            const auto p = rig.project(plots[i].position + jz::Vec3{0, 2.4f, 0});
            badges[i] = {plots[i].route_index, !rig.is_behind(plots[i].position), p[0] - 20, p[1] - 20, 40, 40};
        }
        benchmark::DoNotOptimize(targets.data());
        benchmark::DoNotOptimize(badges.data());
    }
}
BENCHMARK(BM_PlaceCameraWithBadgesAndOcclusion)->Unit(benchmark::kMicrosecond);

void BM_PickOneTap(benchmark::State& state) {
    jz::IslandBoardCamera cam;
    jz::OrthoRig rig;
    rig.set_viewport(1280, 720);
    cam.place(rig, 0);
    jz::SceneNode facilities;
    for (int i = 0; i < 3; ++i) {
        jz::SceneNode* box = facilities.add_child("Facility");
        box->set_position({float(i * 10), 4, -20});
        box->set_collision(jz::IslandBoardPicker::FACILITY_LAYER, jz::Box3::from({-1, 0, -1}, {1, 2, 1}));
        jz::IslandBoardPicker::tag_facility(*box, 12 + i);
    }
    const auto plots = ring_of_plots();
    std::vector<jz::BoardBadge> badges;
    // Every badge is the same 10 × 10 rectangle in the corner, far from the tap at (700, 400), so
    // the pick cannot be settled by a badge hit.
    for (const auto& p : plots) badges.push_back({p.route_index, true, 0, 0, 10, 10});
    for (auto _ : state) benchmark::DoNotOptimize(jz::IslandBoardPicker::pick(rig, &facilities, badges, plots, 700, 400));
}
BENCHMARK(BM_PickOneTap)->Unit(benchmark::kMicrosecond);

}  // namespace
