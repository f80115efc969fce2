/*
 * Measures the QR reader on plain, noisy and camera-like grey frames, either as a whole or as one
 * threshold and one search. Frames are made before timing starts and come out the same for both
 * readers. The camera runs also compare each text with the one expected for its frame, giving a
 * read rate beside the time. The memory run decodes two frames in turn and reports how much
 * resident memory grew.
 */
#include <benchmark/benchmark.h>

#include <fstream>

#include "QrCode.h"
#include "QrBitImage.h"
#include "QrDecoder.h"
#include "QrGreyImage.h"
#include "QrImageSearch.h"
#include "QrTestFrames.h"

namespace {

using jz::qrtest::GreyPicture;

// Argument 0: the first search alone (the reader before the added passes); 1: the whole reader.
std::string decode(const GreyPicture& frame, int64_t whole) {
    if (whole) return jz::QrDecoder::decode_image(frame.view());
    const jz::QrGreyImage grey = jz::QrGreyImage::of(frame.view());
    return jz::QrImageSearch::search(jz::QrBitImage::threshold(grey), &jz::QrDecoder::decode_matrix);
}

GreyPicture frame_with_symbol() {
    GreyPicture frame(1280, 720, 200);
    jz::qrtest::draw(frame, jz::QrCode::encode("jorvizet://join?room=K7QX&host=192.168.1.8:8787"),
                     jz::qrtest::square(640, 360, 33 * 12, 12));
    jz::GameRandom rng(1);
    // Added after drawing, so the noise covers the symbol as well as the background.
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
    // The second field of statm counts resident pages; times 4 gives kilobytes for 4 KB pages, so
    // 1000 pages are 4000. If the file cannot be read, the result is 0.
    return resident * 4;
}

void BM_DecodeImageSymbol(benchmark::State& state) {
    const GreyPicture frame = frame_with_symbol();
    for (auto _ : state) benchmark::DoNotOptimize(decode(frame, state.range(0)));
}

void BM_DecodeImageBlank(benchmark::State& state) {
    const GreyPicture frame(1280, 720, 180);
    for (auto _ : state) benchmark::DoNotOptimize(decode(frame, state.range(0)));
}

void BM_DecodeImageNoise(benchmark::State& state) {
    const GreyPicture frame = noise_frame();
    for (auto _ : state) benchmark::DoNotOptimize(decode(frame, state.range(0)));
}

// Resident memory after 10000 decodes of frames with and without a symbol, against after the first.
void BM_DecodeImageMemory(benchmark::State& state) {
    const GreyPicture frames[2] = {frame_with_symbol(), noise_frame()};
    (void)jz::QrDecoder::decode_image(frames[0].view());
    (void)jz::QrDecoder::decode_image(frames[1].view());
    // Taken after both frames have been decoded once, so memory that a first call sets up and
    // keeps does not count as growth.
    const long before = resident_kb();
    int64_t calls = 0;
    for (auto _ : state) benchmark::DoNotOptimize(jz::QrDecoder::decode_image(frames[calls++ % 2].view()));
    state.counters["rss_growth_kb"] = double(resident_kb() - before);
}

// Camera-like frames of one class (the tests' generator, more frames): time per frame and the share read.
// Arguments: first search alone or whole reader, then the class.
void BM_CameraFrames(benchmark::State& state) {
    constexpr int FRAMES = 100;
    const auto kind = jz::qrtest::FrameClass(state.range(1));
    std::vector<jz::qrtest::FrameSpec> specs;
    std::vector<GreyPicture> frames;
    // The seed depends on the class alone, so both readers are tried on the same frames.
    jz::GameRandom rng(1000 + uint64_t(kind));
    for (int i = 0; i < FRAMES; ++i) {
        specs.push_back(jz::qrtest::frame_spec(kind, rng));
        frames.push_back(jz::qrtest::frame_of(specs.back(), rng));
    }
    int64_t decoded = 0, read = 0, wrong = 0;
    for (auto _ : state) {
        const size_t i = size_t(decoded++ % FRAMES);
        const std::string text = decode(frames[i], state.range(0));
        // Counts the first pass only: decoded is already raised here, so frames 0 to 99 arrive as
        // 1 to 100. An empty text is a miss, not a wrong read.
        if (decoded <= FRAMES) {
            if (text == specs[i].text) ++read;
            else if (!text.empty()) ++wrong;
        }
    }
    state.SetLabel(jz::qrtest::class_name(kind));
    state.counters["read_rate"] = double(read) / double(std::min<int64_t>(decoded, FRAMES));
    state.counters["wrong"] = double(wrong);
}

}  // namespace

// Two readers by five classes make ten runs; the 100 iterations match FRAMES, so each frame is
// decoded once.
BENCHMARK(BM_CameraFrames)->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}})->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeImageSymbol)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeImageBlank)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeImageNoise)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeImageMemory)->Iterations(10000)->Unit(benchmark::kMillisecond);
