// The island figures on the scene tree: one frame of twelve figures (six pieces, six picker
// previews) while a cross-fade runs, and sampling where the hand will be during a throw.
#include <benchmark/benchmark.h>

#include "island/scene/IslandCharacter.h"

namespace {

void BM_TwelveFiguresFrameWithCrossFade(benchmark::State& state) {
    jz::SceneNode world;
    std::vector<std::unique_ptr<jz::IslandCharacter>> figures;
    for (int i = 0; i < 12; ++i) {
        figures.push_back(std::make_unique<jz::IslandCharacter>(*world.add_child("spot")));
        figures.back()->setup(i % 6);
    }
    int frame = 0;
    for (auto _ : state) {
        // Every few frames each figure switches motion, so a fade is always under way.
        if (frame++ % 6 == 0)
            for (auto& f : figures) f->play_motion(f->current_motion() == "walk" ? "idle" : "walk", 1.8f);
        for (auto& f : figures) f->advance(1.0f / 60);
    }
}
BENCHMARK(BM_TwelveFiguresFrameWithCrossFade)->Unit(benchmark::kMicrosecond);

void BM_SampleThrowHand(benchmark::State& state) {
    jz::SceneNode world;
    jz::IslandCharacter figure(*world.add_child("spot"));
    figure.setup(0);
    figure.advance(0.3f);
    for (auto _ : state) benchmark::DoNotOptimize(figure.sample_throw_hand(0.58f));
}
BENCHMARK(BM_SampleThrowHand)->Unit(benchmark::kMicrosecond);

}  // namespace
