#pragma once
// Auctions and trades: the bidder raises or passes, a trade's target accepts or rejects and the
// offerer withdraws, and the current player composes an offer. Opens by itself on every device
// when an auction or trade begins; only emits requests, without match or turn ids (the screen adds
// them).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrameNode.h"
#include "IslandOverlay.h"

class QComboBox;
class QSpinBox;

namespace jz {

class Caption;
class ItemPictures;
class Panel;
class PictureRect;
class Pressable;
class ScrollColumn;

using json = nlohmann::json;

class IslandMarketPanel : public IslandOverlay, public FrameNode {
    Q_OBJECT
public:
    static constexpr int MAX_CASH_FIELD = 10'000'000;
    static constexpr int PULSE_MS = 450;

    IslandMarketPanel(FrameClock& clock, std::shared_ptr<ItemPictures> pictures = {}, QWidget* parent = nullptr);
    ~IslandMarketPanel() override;

    void open_for(const json& view, bool online);
    void consume_view(const json& view, bool online = true);
    void release_wait();
    void tick(int64_t now_ms) override;

    bool reduced_motion = false;

    const std::string& mode() const { return mode_; }
    bool busy() const { return busy_; }
    bool compact() const { return compact_; }
    bool pulsing() const { return pulse_start_ >= 0; }
    int rebuild_count() const { return rebuilds_; }
    const json& offer() const { return offer_; }
    Caption* title() const { return title_; }
    Caption* timer_line() const { return timer_; }
    QWidget* body() const;
    QWidget* footer() const { return footer_; }

signals:
    void requested(const QString& action, const nlohmann::json& payload);

protected:
    void lay_out() override;

private:
    struct Seat {
        int seat;
        json player;
    };
    void rebuild();
    void build_auction(const json& auction);
    void build_trade(const json& trade);
    void build_compose();
    QWidget* hero(const QString& picture, const QString& headline, const QString& text);
    QWidget* trade_side(const json& trade, int seat, bool offerer);
    QWidget* compose_side(const QString& heading, int seat, bool own);
    Pressable* footer_button(const QString& name, const QString& text, const QString& action, json payload, bool enabled,
                             bool primary = false);
    void send(const QString& action, const json& payload);
    void update_send();
    void disable_footer();
    QString seat_text(int seat) const;
    json cell(int index) const;
    static std::vector<int> partners(const json& view);
    int cash_of(int seat) const;

    std::shared_ptr<ItemPictures> pictures_;
    json view_ = json::object();
    bool online_ = true;
    json signature_;
    // Phase and match of the latest view (the view itself is kept only when shown anew).
    std::string seen_phase_;
    std::string seen_match_;
    int partner_ = -1;
    bool busy_ = false;
    std::string mode_;
    json offer_ = json::object();
    int64_t phase_deadline_ = 0;
    int64_t bidder_deadline_ = 0;
    std::string deadline_key_;
    std::string auction_id_;
    int64_t auction_amount_ = 0;
    bool raised_ = false;
    int64_t pulse_start_ = -1;
    bool compact_ = false;
    int rebuilds_ = 0;
    Panel* box_ = nullptr;
    Caption* title_ = nullptr;
    Caption* timer_ = nullptr;
    ScrollColumn* scroll_ = nullptr;
    QWidget* footer_ = nullptr;
    PictureRect* gavel_ = nullptr;
    int gavel_size_ = 0;
    Pressable* send_ = nullptr;
};

}  // namespace jz
