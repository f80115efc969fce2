#include <benchmark/benchmark.h>

#include "I18n.h"

namespace {

using jz::I18n;

// An island log line: a pattern holding a place name and a number, in English.
void BM_RenderNestedMessage(benchmark::State& state) {
    I18n i18n;
    I18n::set_locale("en");
    jz::json message = I18n::message("%s、%s", {I18n::place_message("码头 7"), I18n::message("麻将")});
    for (auto _ : state) benchmark::DoNotOptimize(I18n::render(message));
}
BENCHMARK(BM_RenderNestedMessage);

// A label translating its source after a language switch.
void BM_TextLookup(benchmark::State& state) {
    I18n i18n;
    I18n::set_locale("en");
    for (auto _ : state) benchmark::DoNotOptimize(I18n::text("云端飞行棋 · 支持 AI"));
}
BENCHMARK(BM_TextLookup);

}  // namespace
