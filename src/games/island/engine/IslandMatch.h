#pragma once
// The host-side engine of one island match: seats, board and options, the opening phases, the
// turn machine with dice and the walk along the ring, landings, property, services, items, debt
// and the endings. Every draw comes from `rng`; time comes from the caller.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRandom.h"
#include "GameSeat.h"
#include "IslandEngine.h"
#include "IslandFeed.h"
#include "IslandMarket.h"
#include "IslandState.h"
#include "IslandView.h"

namespace jz {

using json = nlohmann::json;

class IslandMatch : public IslandEngine {
public:
    static constexpr int64_t START_CASH = 1500;
    static constexpr int64_t PASS_START_REWARD = 200;
    static constexpr int64_t ROLL_MS = 3200;
    static constexpr int64_t GIFT_ITEMS = 2;
    static constexpr int64_t FERRY_FARE = 60;
    static constexpr int64_t COIN_AMOUNT = 60;
    static constexpr int64_t FULL_BACKPACK_COINS = 40;
    static constexpr int64_t LONG_DEADLINE_MS = 45000;  // "roll" and "characters"
    static constexpr int64_t DEADLINE_MS = 30000;
    static constexpr int64_t AUTO_STEP_MS = 900;
    static constexpr int64_t UPGRADE_STEP_MS = 850;
    static constexpr std::array<std::string_view, 6> CHARACTER_NAMES{"珊瑚船长",   "深蓝潜航员", "薄荷花匠",
                                                                     "酷噜发明家", "阳光大厨",   "灯塔守望者"};

    GameRandom rng;
    int64_t ai_cash_reserve = 350;

    IslandMatch();
    // The market keeps a pointer back to its match, so a match is neither copied nor moved.
    IslandMatch(const IslandMatch&) = delete;
    IslandMatch& operator=(const IslandMatch&) = delete;

    // A match as the room starts one: options first, then characters; `rng` seeded with `seed`.
    static std::unique_ptr<IslandMatch> for_room(const std::vector<GameSeat>& seats, const std::string& match_id,
                                                 uint64_t seed, int64_t now_ms);

    // Starts a new match on this object with 2 to 6 `GameSeat` records.
    void setup(const json& players, const std::string& id, int64_t now_ms, bool choose_characters = false,
               bool configure_first = false);
    // Why the board could not be built ("" when it was): such a match stays in "setup".
    const std::string& board_error() const { return _board_error; }

    json configure(const json& value, const std::string& match_id, const std::string& request_id);
    json begin_characters(const std::string& match_id, const std::string& request_id, int64_t now_ms);
    json choose_character(const std::string& member, const json& value, const std::string& match_id,
                          const std::string& request_id, int64_t now_ms);
    // "roll", "buy", "skip", "upgrade", "end_turn", "pay_debt", "concede", "leave_service", "ferry".
    json command(const std::string& member, const std::string& action, const std::string& match_id, int64_t turn_id,
                 const std::string& request_id, int64_t now_ms);
    // "mortgage", "redeem", "sell" of the property at `index`.
    json economy_command(const std::string& member, const std::string& action, const json& index,
                         const std::string& match_id, int64_t turn_id, const std::string& request_id, int64_t now_ms);
    json bank_command(const std::string& member, const json& index, const std::string& match_id, int64_t turn_id,
                      const std::string& request_id, int64_t now_ms);
    json purchase_command(const std::string& member, const json& kind, const json& source, const std::string& match_id,
                          int64_t turn_id, const std::string& request_id, int64_t now_ms);
    json item_command(const std::string& member, const json& action, const json& item_id, const json& target_type,
                      const json& target, const std::string& match_id, int64_t turn_id, const std::string& request_id,
                      int64_t now_ms);

    int seat_of(std::string_view member) const;

    // Where a move of `steps` would take the seat: {path, obstacles, shieldConsumed, landing, name, rent}.
    json preview_move(int64_t seat, int64_t steps) const;
    // The remote dice's pair for `steps` (2 to 12), drawn from `rng`.
    std::array<int64_t, 2> remote_dice_pair(int64_t steps);
    // The current seat walks `steps`; `remote` for a remote dice.
    void move(int64_t now_ms, int64_t steps, bool remote);
    void set_phase(std::string_view value, int64_t now_ms);
    // Gives an item (announced with an event and a line, or silently); 40 coins with a full backpack.
    void give_item(int64_t seat, std::string_view kind, bool announce, const json& extra, int64_t now_ms);

    // Mortgages, then sells, until the open debt is covered; then settles, conceding when still short.
    void raise_money(int64_t now_ms);
    // `service_view` / `supply_view` of the seat.
    json service_view(int64_t seat) const;
    json supply_view(int64_t seat) const;

    // The member's `IslandView` at `now` ("selfSeat" -1 for a member without a seat).
    json view_for(const std::string& member_id, int64_t now_ms) const;
    // The dump of the seat's view, written from the parts the seats share.
    std::string view_text(int64_t seat, int64_t now_ms) const;

    // Mutable access may change what a view shows without a new version: it drops the shared view.
    IslandState& state() {
        _views.clear();
        return _state;
    }
    const IslandState& state() const { return _state; }
    const IslandFeed& feed() const { return _feed; }
    // Auctions and trades; a fresh one for every setup.
    IslandMarket& market() {
        _views.clear();
        return *_market;
    }
    const IslandMarket& market() const { return *_market; }
    // A seat's name as a log argument: a catalogue name as a message, any other as plain text.
    json seat_message(int64_t seat) const;

    // MatchEngine and IslandEngine.
    json seats() const override;
    void set_online(const std::string& member_id, bool online) override;
    void hand_over_to_ai(const std::string& member_id) override;
    std::optional<json> view_for_member(const std::string& member_id, int64_t now_ms) override;
    std::optional<std::string> view_text_for_member(const std::string& member_id, int64_t now_ms) override;
    json command(const std::string& member_id, const std::string& type, const json& payload,
                 const std::string& request_id, int64_t now_ms) override;
    void advance(int64_t now_ms) override;
    const std::string& match_id() const override { return _state.match_id; }
    std::string phase() const override { return _state.phase; }
    int rules_version() const override { return _state.rules_version(); }
    void finish_early(int64_t now_ms) override;

private:
    friend class IslandAutoPlay;
    friend class IslandMarket;

    // The common guard: an answer when the command stops here, with `seat` set otherwise.
    std::optional<json> guard(const std::string& member, const std::string& match_id, int64_t turn_id,
                              const std::string& request_id, bool round_over_check, int64_t& seat) const;
    json succeed(const std::string& key);
    void log(std::string_view source, json::array_t args = {});
    void event(std::string_view type, int64_t now_ms, json data = json::object());
    json welcome() const;
    bool build_board();
    // Gives free characters to offline humans (all humans past the deadline), then the AI seats
    // once every human has one; true when anything changed.
    bool complete_characters(int64_t now_ms);
    void begin_turn(int64_t now_ms);
    void end_personal_turn();
    bool end_turn(int64_t now_ms);
    bool roll(int64_t now_ms);
    void land(int64_t now_ms);
    void land_on_chance(int64_t index, int64_t now_ms);
    // Takes `amount` from the current seat for `creditor` (-1: the bank) with a payment event of
    // type `cause`; opens a debt instead when the cash is short.
    bool charge(int64_t amount, int64_t creditor, std::string_view cause, int64_t index, int64_t now_ms);
    void open_debt(int64_t amount, int64_t creditor, std::string_view cause, int64_t index, int64_t now_ms);
    // The current seat pays `amount` (owed `owed`) with a payment event; `extra` adds the type's fields.
    void pay(std::string_view type, int64_t index, int64_t amount, int64_t owed, int64_t creditor, bool bankrupt,
             const json& extra, int64_t now_ms);
    void receive(std::string_view type, int64_t index, int64_t amount, int64_t now_ms);
    bool buy(int64_t now_ms);
    bool skip(int64_t now_ms);
    bool upgrade(int64_t now_ms);
    bool ferry(int64_t now_ms);
    bool leave_service(int64_t now_ms);
    bool manage_property(std::string_view action, int64_t index, int64_t now_ms);
    bool bank_redeem(int64_t index, int64_t now_ms);
    bool purchase(std::string_view kind, std::string_view source, int64_t now_ms);
    json place(int64_t index) const;
    void use_item(size_t slot, int64_t target, int64_t now_ms);
    // Pays the open debt in full, or as far as the cash goes and then goes bankrupt.
    void settle(bool concede, int64_t now_ms);
    void go_bankrupt(int64_t seat, int64_t now_ms);
    void finish_ranked(bool early, int64_t now_ms);

    IslandState _state;
    IslandFeed _feed;
    std::unique_ptr<IslandMarket> _market;
    mutable IslandViewCache _views;
    std::string _board_error;
    int64_t _now_ms = 0;  // the latest time a caller gave, for operations that take none
};

}  // namespace jz
