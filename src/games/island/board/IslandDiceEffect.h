#pragma once
// Every throw of the dice on the island screen: the thrower winds up, two dice leave the right
// hand, tumble toward the camera and settle on the rolled faces while the board's camera closes
// in; a caption card names the thrower and shows the roll at the reveal; four sound cues. Runs in
// step with the move's timeline from the view, joins late where the view's time says, never
// rewinds, and hides the rolled values until the reveal. A full-screen widget that lets the
// pointer through, with a dice layer "ThrownDice" on the board.
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "MonotonicClock.h"
#include "IslandDiceBoard.h"

namespace jz {

class IslandDiceCard;

class IslandDiceEffect : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* DICE_PATH = "assets/island_dice/dice.glb";
    struct Cue {
        float at;
        const char* id;
    };

    // `clock` outlives the effect; `play` plays a sound cue (the sound service by default).
    explicit IslandDiceEffect(const MonotonicClock& clock, QWidget* parent = nullptr);
    ~IslandDiceEffect() override;

    // Adds the dice layer to the board; once. The board outlives the effect.
    void bind_board(IslandDiceBoard* board);
    void set_sound(std::function<void(const QString&)> play) { _play = std::move(play); }
    void consume_view(const nlohmann::json& view);
    // One frame of a running presentation at the clock's time.
    void frame();

    bool is_concealing() const { return !_revealed && !_values.empty(); }
    bool running() const { return _running; }
    const std::vector<int>& dice_values() const { return _values; }
    float elapsed() const { return _elapsed; }
    const IslandDiceTiming& timing() const { return _timing; }
    bool shown() const { return _shown; }
    SceneNode* layer() const { return _layer; }
    const IslandDiceCard& card() const { return *_card; }
    const IslandDiceThrow& placed_throw() const { return _throw; }
    bool has_actor() const { return _actor.figure != nullptr; }

signals:
    void result_revealed(const std::vector<int>& values);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void show_at(float t);
    void cancel();
    void refresh_title();
    void set_layer_visible(bool visible);
    void layout_card();

    const MonotonicClock& _clock;
    std::function<void(const QString&)> _play;
    IslandDiceBoard* _board = nullptr;
    SceneNode* _layer = nullptr;
    SceneNode* _dice[2] = {nullptr, nullptr};
    SceneNode* _light = nullptr;
    IslandDiceCard* _card;
    QTimer _timer;

    IslandDiceTiming _timing;
    std::vector<Cue> _cues;
    std::size_t _next_cue = 0;
    std::vector<int> _values;
    bool _revealed = true;
    bool _reveal_sent = false;
    bool _running = false;
    bool _shown = false;
    std::string _key;
    std::int64_t _clock_ms = 0;
    float _elapsed = 0;
    IslandDicePiece _actor;
    IslandDiceThrow _throw;
    nlohmann::json _caption_player;
    bool _player_known = false;
};

}  // namespace jz
