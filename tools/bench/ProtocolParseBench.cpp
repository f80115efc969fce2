/*
 * Measures how fast protocol messages are parsed, for a game command of about 2 KB and for a chat
 * message filled up to the largest packet size. Both texts are built before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "JsonRead.h"
#include "JorviZetProtocol.h"

using P = jz::JorviZetProtocol;

namespace {

std::string envelope_of_size(size_t bytes) {
    jz::json msg = P::make_message("K7QX", P::CHAT_SEND, "r12-0a1b2c3d", 41, {{"kind", "text"}, {"text", ""}});
    size_t base = jz::dump(msg).size();
    // Each x adds one byte: with a base of 120, a request for 1000 takes 880 of them. At or below
    // the base the text stays empty.
    msg["payload"]["text"] = std::string(bytes > base ? bytes - base : 0, 'x');
    return jz::dump(msg);
}

// A command of about 2 KB with the nested records a game command carries.
void BM_ParseTypicalCommand(benchmark::State& state) {
    jz::json items = jz::json::array();
    jz::json msg;
    std::string text;
    // Adds one record a pass and rebuilds the message, stopping at the first text of 2000 bytes or
    // more.
    while (text.size() < 2000) {
        items.push_back({{"seat", items.size() % 4}, {"tile", 100 + items.size()}, {"name", "player"}});
        msg = P::make_message("K7QX", P::MJ_ACTION, "r12-0a1b2c3d", 41, {{"action", "chi"}, {"choice", items}});
        text = jz::dump(msg);
    }
    for (auto _ : state) benchmark::DoNotOptimize(P::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_ParseMaxPacket(benchmark::State& state) {
    std::string text = envelope_of_size(P::MAX_PACKET);
    for (auto _ : state) benchmark::DoNotOptimize(P::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

}  // namespace

BENCHMARK(BM_ParseTypicalCommand);
BENCHMARK(BM_ParseMaxPacket);
