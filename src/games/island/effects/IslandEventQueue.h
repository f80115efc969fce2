#pragma once
// The queue half of the island event effect, without widgets: takes the well-formed events of
// each view that it has not taken before, holds them until they are due and while the dice are
// thrown, runs one card at a time and keeps the history that the journal lists. All times are
// this device's monotonic milliseconds; nothing rewinds.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class IslandEventQueue {
public:
    static constexpr size_t MAX_QUEUE = 8;
    static constexpr size_t MAX_HISTORY = 32;
    static constexpr size_t MAX_ENTRIES = 64;
    static constexpr int64_t EXPIRY_MS = 6000;
    static constexpr int64_t ROLL_MS = 3200;
    static constexpr int64_t MAX_ID = 1'000'000'000;
    static constexpr double CARD_END = 1.7;
    static constexpr double PAYMENT_END = 2.8;

    static const std::array<std::string_view, 27> TYPES;
    static const std::array<std::string_view, 8> PAYMENTS;
    static bool is_type(std::string_view type);
    static bool is_payment(std::string_view type);
    // A summary card stands for the events missed at a fresh start.
    static bool is_summary(const json& event);

    // What the card shows; the widget listens.
    std::function<void(const json& event)> on_show;
    std::function<void(double seconds)> on_step;
    std::function<void()> on_close;

    void consume_view(const json& view, int64_t now_ms);
    // One frame. `move_elapsed_s`: the bound board's time into the current move, none without a board.
    void frame(int64_t now_ms, std::optional<double> move_elapsed_s);
    // Closes the card now.
    void finish();
    void suspend_receipts();
    json history_entries() const;

    bool valid(const json& event) const;
    bool dice_thrown() const;
    bool showing() const { return !_active.empty(); }
    const json& active() const { return _active; }
    const json& latest() const { return _latest; }
    bool payment() const { return _payment; }
    double elapsed() const { return _elapsed; }
    size_t queued() const { return _queue.size(); }
    const std::deque<json>& history() const { return _history; }

private:
    void fresh_start(const json& view, int64_t now_ms);
    void take(const json& entry, int64_t now_ms);
    void hold_for_dice(int64_t now_ms);
    void try_next(int64_t now_ms);
    void show(json event, int64_t now_ms);
    void record(const json& event);
    bool due_entry(const json& entry) const;

    json _latest = json::object();
    json _active = json::object();
    // The sizes of the latest view's player and cell lists, which every check reads.
    int64_t _players = 0;
    int64_t _cells = 0;
    std::string _match_id;
    int64_t _last_id = 0;
    bool _baseline_pending = false;
    std::deque<json> _queue;
    std::deque<json> _history;
    int64_t _started = 0;
    double _elapsed = 0;
    bool _payment = false;
};

}  // namespace jz
