// Making one building's still picture: the model is cached, one frame is rendered and read back.
// The off-screen target is shared by pictures of one set-up, made by the first picture.
// Needs OpenGL: run on a display, e.g. tools/with_xvfb.sh.
#include <benchmark/benchmark.h>

#include "IslandPreviewPicture.h"
#include "BoardViewport.h"
#include "IslandModelPreview.h"

namespace {

void BM_ModelPicture(benchmark::State& state) {
    if (!jz::BoardViewport::gl_available()) {
        state.SkipWithError("no OpenGL on this platform");
        return;
    }
    const std::string path = jz::IslandModelPreview::building_path("hitech_estate", 3);
    // Loads and measures once, and keeps the shared target, as an open panel does.
    const auto first = jz::IslandPreviewPicture::model(path);
    first->render();
    for (auto _ : state) {
        const auto picture = jz::IslandPreviewPicture::model(path);
        benchmark::DoNotOptimize(picture->render());
    }
}
BENCHMARK(BM_ModelPicture)->Unit(benchmark::kMillisecond);

// A frame of a picture that exists already (what each frame of a bounce costs).
void BM_ModelPictureFrame(benchmark::State& state) {
    if (!jz::BoardViewport::gl_available()) {
        state.SkipWithError("no OpenGL on this platform");
        return;
    }
    const auto picture = jz::IslandPreviewPicture::model(jz::IslandModelPreview::building_path("hitech_estate", 3));
    for (auto _ : state) benchmark::DoNotOptimize(picture->render());
}
BENCHMARK(BM_ModelPictureFrame)->Unit(benchmark::kMillisecond);

}  // namespace
