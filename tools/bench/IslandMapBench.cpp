// The island map's per-frame and load-time costs: landmark occlusion with five landmarks and four
// targets, while the camera moves and while it stays still, and dressing the map with its facilities.
#include <benchmark/benchmark.h>

#include "IslandFacilities.h"
#include "IslandModelLibrary.h"
#include "IslandSceneryOcclusion.h"

namespace {

// The member order matters: occlusion collects from the tree under root, so root is declared
// first, which builds it earlier and destroys it later than occlusion.
struct Map {
    Map() : root(jz::IslandModelLibrary::shared().instance("assets/kuloo_island/kuloo_island.glb")) {
        occlusion.collect(*root);
        camera.set_viewport(1280, 720);
        camera.set_view_height(30);
    }
    std::unique_ptr<jz::SceneNode> root;
    jz::IslandSceneryOcclusion occlusion;
    jz::OrthoRig camera;
    const std::vector<jz::Vec3> targets{{0, 5.1f, -31}, {-1.3f, 5.1f, -26}, {0, 5.1f, -26}, {1.3f, 5.1f, -26}};
};

void BM_OcclusionMovingCamera(benchmark::State& state) {
    Map map;
    float t = 0;
    for (auto _ : state) {
        t += 0.001f;
        // Only the eye slides along x while the point looked at stays fixed, so update meets a
        // changed camera pose.
        map.camera.look_at({t, 40, 10}, {0, 4, -28});
        map.occlusion.update(map.camera, map.targets);
    }
    state.counters["landmarks"] = double(map.occlusion.landmarks());
}
BENCHMARK(BM_OcclusionMovingCamera)->Unit(benchmark::kMicrosecond);

void BM_OcclusionStillCamera(benchmark::State& state) {
    Map map;
    // Placed once before the loop: each update then gets the same pose and the same targets.
    map.camera.look_at({0, 40, 10}, {0, 4, -28});
    for (auto _ : state) map.occlusion.update(map.camera, map.targets);
}
BENCHMARK(BM_OcclusionStillCamera)->Unit(benchmark::kMicrosecond);

void BM_AttachFacilities(benchmark::State& state) {
    for (auto _ : state) {
        // attach works on the node it is given, so each iteration starts from an empty root, made
        // off the clock. The root is freed at the end of the body, inside the timed part.
        state.PauseTiming();
        auto root = std::make_unique<jz::SceneNode>("kuloo_island");
        state.ResumeTiming();
        benchmark::DoNotOptimize(jz::IslandFacilities::attach(*root, "kuloo_island"));
    }
}
BENCHMARK(BM_AttachFacilities)->Unit(benchmark::kMillisecond);

}  // namespace
