#include <benchmark/benchmark.h>

#include <fstream>

#include "QrCode.h"
#include "QrDecoder.h"
#include "QrTestPictures.h"

namespace {

using jz::qrtest::GreyPicture;

GreyPicture frame_with_symbol() {
    GreyPicture frame(1280, 720, 200);
    jz::qrtest::draw(frame, jz::QrCode::encode("jorvizet://join?room=K7QX&host=192.168.1.8:8787"),
                     jz::qrtest::square(640, 360, 33 * 12, 12));
    jz::GameRandom rng(1);
    jz::qrtest::add_noise(frame, rng, 20);
    return frame;
}

// Fine noise passes many five-run ratio tests: the most finder sightings a frame can give.
GreyPicture noise_frame() {
    GreyPicture frame(1280, 720, 128);
    jz::GameRandom rng(2);
    jz::qrtest::add_noise(frame, rng, 127);
    return frame;
}

long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

void BM_DecodeImageSymbol(benchmark::State& state) {
    const GreyPicture frame = frame_with_symbol();
    for (auto _ : state) benchmark::DoNotOptimize(jz::QrDecoder::decode_image(frame.view()));
}

void BM_DecodeImageBlank(benchmark::State& state) {
    const GreyPicture frame(1280, 720, 180);
    for (auto _ : state) benchmark::DoNotOptimize(jz::QrDecoder::decode_image(frame.view()));
}

void BM_DecodeImageNoise(benchmark::State& state) {
    const GreyPicture frame = noise_frame();
    for (auto _ : state) benchmark::DoNotOptimize(jz::QrDecoder::decode_image(frame.view()));
}

// Resident memory after 10000 decodes of frames with and without a symbol, against after the first.
void BM_DecodeImageMemory(benchmark::State& state) {
    const GreyPicture frames[2] = {frame_with_symbol(), noise_frame()};
    (void)jz::QrDecoder::decode_image(frames[0].view());
    (void)jz::QrDecoder::decode_image(frames[1].view());
    const long before = resident_kb();
    int64_t calls = 0;
    for (auto _ : state) benchmark::DoNotOptimize(jz::QrDecoder::decode_image(frames[calls++ % 2].view()));
    state.counters["rss_growth_kb"] = double(resident_kb() - before);
}

}  // namespace

BENCHMARK(BM_DecodeImageSymbol)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeImageBlank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeImageNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeImageMemory)->Iterations(10000)->Unit(benchmark::kMillisecond);
