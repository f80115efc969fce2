// Making one building's still picture: the model is cached, one frame is rendered and read back.
// Needs OpenGL: run on a display, e.g. tools/with_xvfb.sh.
#include <benchmark/benchmark.h>

#include "island/board/IslandPreviewPicture.h"
#include "island/quick3d/BoardViewport.h"
#include "island/scene/IslandModelPreview.h"

namespace {

void BM_ModelPicture(benchmark::State& state) {
    if (!jz::BoardViewport::gl_available()) {
        state.SkipWithError("no OpenGL on this platform");
        return;
    }
    const std::string path = jz::IslandModelPreview::building_path("hitech_estate", 3);
    jz::IslandPreviewPicture::model(path)->preview_viewport()->render();   // loads and measures once
    for (auto _ : state) {
        const auto picture = jz::IslandPreviewPicture::model(path);
        benchmark::DoNotOptimize(picture->preview_viewport()->render());
    }
}
BENCHMARK(BM_ModelPicture)->Unit(benchmark::kMillisecond);

}  // namespace
