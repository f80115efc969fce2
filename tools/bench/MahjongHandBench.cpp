#include <benchmark/benchmark.h>

#include "GameRandom.h"
#include "GameRound.h"
#include "JorviZetRuleSet.h"

namespace {

// One engine operation of a standard-variant hand (draw, discard or an answer to an offer),
// with the state record built for the listener as the match driver has it built.
void BM_HandEngineOperation(benchmark::State& state) {
    jz::GameRandom walls(5), policy(6);
    jz::GameRound round(walls, std::make_shared<jz::JorviZetRuleSet>());
    size_t bytes = 0;
    round.on_state_changed([&](const nlohmann::json& s) { bytes += s.size(); });
    round.start_round({"A", "B", "C", "D"}, 0, 0, 1);
    for (auto _ : state) {
        switch (round.phase()) {
        case jz::GameRound::DRAWING:
            round.draw_for_current();
            break;
        case jz::GameRound::DISCARDING:
            round.discard_tile(int(policy.range(0, int64_t(round.get_my_hand(round.current_seat()).size()) - 1)));
            break;
        case jz::GameRound::RESPONDING:
            round.process_action(round.pending_actions().front().seat, "pass");
            break;
        default:
            if (!round.start_next_round()) round.restart_match();
        }
    }
    benchmark::DoNotOptimize(bytes);
}

}  // namespace

BENCHMARK(BM_HandEngineOperation);
