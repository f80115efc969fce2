#include <benchmark/benchmark.h>

#include "QrCode.h"
#include "QrDecoder.h"

namespace {

const std::string JOIN_LINK = "jorvizet://join?room=K7QX&host=192.168.1.8:8787";

void BM_EncodeJoinLink(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(jz::QrCode::encode(JOIN_LINK));
}

// A full version 10 symbol, read as sampled (the usual case) and mirrored (the retry).
void BM_DecodeMatrixVersion10(benchmark::State& state) {
    const jz::QrMatrix m = jz::QrCode::encode(std::string(213, 'q'));
    const jz::QrMatrix mirrored = m.transposed();
    const jz::QrMatrix& input = state.range(0) ? mirrored : m;
    for (auto _ : state) benchmark::DoNotOptimize(jz::QrDecoder::decode_matrix(input));
}

}  // namespace

BENCHMARK(BM_EncodeJoinLink);
BENCHMARK(BM_DecodeMatrixVersion10)->Arg(0)->Arg(1);
