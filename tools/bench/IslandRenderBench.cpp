// Frame time of the 3D board's showcase scene at 1280 × 720 (shadowed sun, torus, billboard text,
// 12 instanced spheres, a skinned strip), with and without 4× multisampling. Each frame is
// rendered and read back. Needs OpenGL: run on a display, e.g. tools/with_xvfb.sh.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "island/quick3d/BoardViewport.h"
#include "quick3d/ShowcaseScene.h"

namespace {

void BM_ShowcaseFrame1280x720(benchmark::State& state) {
    if (!jz::BoardViewport::gl_available()) {
        state.SkipWithError("no OpenGL on this platform");
        return;
    }
    jz::BoardViewport view(jz::Rgba::hex("#129dd2"), int(state.range(0)));
    view.resize(1280, 720);
    jz::showcase::build(*view.stage());
    view.show();
    for (int i = 0; i < 3; ++i) {
        view.render_frame();
        QApplication::processEvents();
    }
    for (auto _ : state) {
        view.render_frame();
        benchmark::DoNotOptimize(view.grab_frame());
    }
}
BENCHMARK(BM_ShowcaseFrame1280x720)->Arg(0)->Arg(4)->ArgName("msaa")->Unit(benchmark::kMillisecond);

}  // namespace
