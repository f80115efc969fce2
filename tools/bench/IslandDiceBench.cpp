// One frame of a running throw on the scene tree: the thrower's pose, two dice, the camera shot
// and the card's opacity.
#include <benchmark/benchmark.h>

#include "ManualClock.h"
#include "IslandDiceEffect.h"
#include "IslandCharacter.h"

namespace {

// A minimal board for the effect: one figure stands for every seat, and the dice hang from the
// same root as its node. The shot callbacks move no camera.
struct Board : jz::IslandDiceBoard {
    Board() {
        node = root.add_child("Piece");
        figure = std::make_unique<jz::IslandCharacter>(*node);
        figure->setup(2);
    }
    jz::SceneNode& dice_parent() override { return root; }
    jz::IslandDicePiece piece(int) override { return {figure.get(), node}; }
    void begin_dice_shot(int) override {}
    void set_dice_shot(const jz::IslandDiceShot& s) override { benchmark::DoNotOptimize(s); }
    void end_dice_shot() override {}
    // The figure is built on a node that belongs to root, so it is declared last and destroyed
    // first.
    jz::SceneNode root;
    jz::SceneNode* node;
    std::unique_ptr<jz::IslandCharacter> figure;
};

void BM_DiceThrowFrame(benchmark::State& state) {
    Board board;
    jz::ManualClock clock;
    jz::IslandDiceEffect effect(clock);
    effect.set_sound({});
    effect.bind_board(&board);
    const nlohmann::json players = nlohmann::json::array({{{"name", "A"}}});
    int id = 0;
    // Each throw carries a new id, which sets it apart from the one before, and its remaining time
    // equals its duration, so it starts from the beginning.
    const auto start = [&] {
        const nlohmann::json move{{"id", ++id}, {"matchId", "m"}, {"seat", 0},
                                  {"durationMs", 3200}, {"remainingMs", 3200}};
        effect.consume_view({{"phase", "moving"}, {"matchId", "m"}, {"move", move}, {"dice", {3, 5}}, {"players", players}});
    };
    start();
    for (auto _ : state) {
        clock.advance(1);
        effect.frame();
        // A finished throw is replaced with the timer paused, so start-up is left out of the frame
        // cost.
        if (!effect.running()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DiceThrowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
