#pragma once
// The host's driver of one mahjong match at four seats: the setup phase, the deal hold, draws,
// turn timers, self-action offers and the claims window with its resolution, play for AI
// seats and for humans out of time, refusal of stale and repeated commands, and the view of
// every seat. Time comes only from the `now_ms` arguments and every random draw from the
// generator seeded at creation, so a match replays exactly.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRandom.h"
#include "GameSeat.h"
#include "MahjongEngine.h"
#include "ClaimsWindow.h"
#include "GameRound.h"
#include "JorviZetAI.h"
#include "MahjongRuleSet.h"

namespace jz {

using json = nlohmann::json;

class MahjongMatch final : public MahjongEngine {
public:
    static constexpr int SEATS = 4;
    static constexpr int64_t DEAL_MS = 2600;
    static constexpr int64_t DRAW_DELAY_MS = 350;
    static constexpr int64_t SELF_ACTION_MS = 12000;
    static constexpr int64_t OFFLINE_MS = 1500;
    static constexpr int64_t AI_MIN_MS = 500;
    static constexpr int64_t AI_MAX_MS = 1500;
    static constexpr int64_t NO_LIMIT_MS = 86400000;
    static constexpr int DEFAULT_RESPONSE_SECONDS = 8;
    static constexpr int MIN_RESPONSE_SECONDS = 3;
    static constexpr int MAX_RESPONSE_SECONDS = 30;

    // Timer seats besides 0..3.
    static constexpr int NO_TIMER = -1;
    static constexpr int CLAIMS_TIMER = -2;

    // The rule set of each match from the options in force.
    using RulesMaker = std::function<std::shared_ptr<MahjongRuleSet>(const json& options)>;

    // Without a maker the variant's own rule set plays (`MahjongVariants::create_rules`).
    explicit MahjongMatch(uint64_t seed, RulesMaker rules = nullptr);

    // Developer switch: no deal hold, no draw delay, no thinking time.
    bool instant = false;

    // Enters the setup phase. `options` is a `MahjongOptions` record that may also carry
    // "responseSeconds"; `unix_seconds` stamps the match id the first time.
    void setup(const std::vector<GameSeat>& seats, const json& options, int64_t unix_seconds);
    json configure(const json& options);
    // Deals the first hand; `dealer` -1 draws one.
    json begin(int64_t now_ms, int dealer = -1);
    json next_round();
    json back_to_setup();
    json submit_discard(const std::string& member_id, const std::string& tile_instance, int64_t decision_id,
                        const std::string& request_id);
    json submit_action(const std::string& member_id, const std::string& action, const json& choice,
                       int64_t decision_id, const std::string& request_id);
    // The pacing: draws, time-outs and AI moves that are due.
    void tick(int64_t now_ms);

    int seat_of(const std::string& member_id) const;
    std::vector<int> human_seats() const;
    json view_for(int seat) const;

    // MatchEngine / MahjongEngine
    json seats() const override { return _seats; }
    void set_online(const std::string& member_id, bool online) override;
    void hand_over_to_ai(const std::string& member_id) override;
    std::optional<json> view_for_member(const std::string& member_id, int64_t now_ms) override;
    // MJ_DISCARD, MJ_ACTION, MJ_CONFIG, MJ_BEGIN, MJ_NEXT and MJ_SETUP with their payloads.
    json command(const std::string& member_id, const std::string& type, const json& payload,
                 const std::string& request_id, int64_t now_ms) override;
    void advance(int64_t now_ms) override { tick(now_ms); }
    json options() const override { return _options; }
    void set_instant(bool on) override { instant = on; }

    const std::string& match_id() const { return _match_id; }
    int64_t decision_id() const { return _decision_id; }
    int deal_id() const { return _deal_id; }
    int64_t response_ms() const { return _response_ms; }
    bool in_setup() const { return !_round; }
    bool dealing() const { return _hold_until > 0; }
    int timer_seat() const { return _timer.seat; }
    // The hand in play, none in the setup phase.
    const GameRound* round() const { return _round.get(); }

private:
    struct Timer {
        int seat = NO_TIMER;
        int64_t start_ms = 0;
        int64_t due_ms = 0;
    };

    json discard_checked(int seat, const std::string& tile_instance, int64_t decision_id);
    json action_checked(int seat, const std::string& action, const json& choice, int64_t decision_id);
    // The entry's own form of `choice` for `action`, or nothing when it fails the check.
    static std::optional<json> clean_choice(const PendingAction& entry, const std::string& action,
                                            const json& choice);
    std::optional<json> refusal_before_play(int seat, int64_t decision_id) const;

    void on_hand_changed();
    void track_drawn_tiles();
    void replan();
    void arm(int seat, int64_t limit_ms);
    void open_claims_window();
    void start_deal_hold();
    void forget_hand_tracking();
    void tick_claims_window();
    void resolve_window();
    void discard_for(int seat, int position);
    int fallback_discard(int seat) const;
    void note_time(int64_t now_ms);

    const PendingAction* pending_for(int seat) const;
    const json& seat_record(int seat) const;
    bool is_human(int seat) const;
    bool is_online(int seat) const;
    int64_t turn_ms() const;
    bool timer_on() const;
    int64_t thinking_ms();
    json timer_view(int seat) const;

    GameRandom _rng;
    RulesMaker _make_rules;
    JorviZetAI _ai;
    json _seats = json::array();
    json _options;
    std::string _match_id;
    int64_t _decision_id = 0;
    int _deal_id = 0;
    int64_t _response_ms = DEFAULT_RESPONSE_SECONDS * 1000;
    std::unique_ptr<GameRound> _round;  // refers to `_rng`, so it is declared after it
    json _hand_state = json::object();  // the hand's latest `RoundState`

    int64_t _now = 0;
    int64_t _hold_until = 0;
    int64_t _draw_due = -1;
    Timer _timer;
    std::array<std::optional<int64_t>, SEATS> _ai_due{};
    std::optional<ClaimsWindow> _window;
    std::array<int, SEATS> _last_drawn{-1, -1, -1, -1};
    std::array<std::vector<int>, SEATS> _prev_hands;
};

}  // namespace jz
