#pragma once
// Auctions of declined plots and trade offers between seats, for the rule sets "p3" and "all".
// The match owns its market; the market keeps a plain pointer back to its owner and changes only
// the owner's state (cash, owners, phase, deadline, log, events, request memo).
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;
class IslandMatch;

class IslandMarket {
public:
    static constexpr int64_t BID_STEP = 10;
    static constexpr int64_t BID_MS = 7000;
    static constexpr int64_t AUCTION_MS = 45000;
    static constexpr int64_t TRADE_MS = 20000;
    static constexpr int64_t AI_ANSWER_MS = 1200;
    static constexpr int64_t AI_BID_MS = 900;
    static constexpr int64_t CASH_LIMIT = 10000000;

    explicit IslandMarket(IslandMatch& game) : _game(&game) {}
    IslandMarket(const IslandMarket&) = delete;
    IslandMarket& operator=(const IslandMarket&) = delete;

    bool enabled() const;
    // The "market" record of the viewer's `IslandView` (`seat` -1 for none).
    json view_for(int64_t seat, int64_t now_ms) const;
    // "trade_offer", "trade_accept", "trade_reject", "trade_cancel", "auction_bid", "auction_pass";
    // `payload` without "matchId" and "turnId".
    json command(const std::string& member, const std::string& action, const json& payload, const std::string& match_id,
                 int64_t turn_id, const std::string& request_id, int64_t now_ms);
    // Opens an auction of the plot the current seat declined.
    void start_auction(int64_t index, int64_t now_ms);
    // Deadlines and AI answers and bids; the match hands it every frame of "auction" and "trade".
    void advance(int64_t now_ms);
    // Closes the open trade and resumes the interrupted phase with the time it had left; the
    // reasons are "accepted", "rejected", "cancelled", "expired", "disconnected" and "departed".
    void finish_trade(int64_t now_ms, std::string_view reason);
    // Drops both records without a sale, an exchange or a line (the ranked ending).
    void clear();

    // Whether `seat` is one of the open trade's two parties.
    bool trade_party(int64_t seat) const;

    json auction = json::object();
    json trade = json::object();
    bool trade_used = false;  // cleared by the match at each personal turn

private:
    // Read-only access, which leaves the match's shared view in place.
    const IslandMatch& game() const { return *_game; }
    bool available(int64_t seat) const;
    bool parties_available() const;
    // Test 7 of an offer: a level 1-3 property without mortgage owned by `owner` (any plot for -1).
    bool tradable(int64_t index, int64_t owner) const;
    bool offer(int64_t seat, const json& payload, int64_t now_ms);
    bool accept(int64_t now_ms);
    bool bid(int64_t amount, int64_t now_ms);
    void pass(int64_t now_ms);
    // The first eligible bidder from `from` on; ends the auction when nobody can bid.
    void next_bidder(int64_t from, int64_t now_ms);
    void finish_auction(int64_t now_ms);
    int64_t ai_ceiling(int64_t seat) const;
    bool ai_accepts() const;
    void answer_ai(int64_t now_ms);
    std::string next_id();

    IslandMatch* _game;  // the owner; never null
    int64_t _serial = 0;
    int64_t _bidder_deadline_ms = 0;
    int64_t _next_step_ms = 0;
    std::string _resume_phase = "roll";
    int64_t _resume_left_ms = 0;
};

}  // namespace jz
