#pragma once
// What the debtor sees while their seat owes more than it holds: the debt, the shortfall, what
// mortgaging or selling would raise, a countdown, and three ways out (the assets panel, paying in
// full, conceding with two presses). Shown and hidden by the views alone.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "FrameNode.h"
#include "IslandOverlay.h"

namespace jz {

class Caption;
class Panel;
class Pressable;

using json = nlohmann::json;

class IslandDebtPanel : public IslandOverlay, public FrameNode {
    Q_OBJECT
public:
    IslandDebtPanel(FrameClock& clock, QWidget* parent = nullptr);

    void consume_view(const json& view, bool online = true);
    void tick(int64_t now_ms) override;

    bool armed() const { return armed_; }
    bool small_texts() const { return small_; }
    Caption* details() const { return details_; }
    Caption* timer_line() const { return timer_; }
    Pressable* assets_button() const { return assets_; }
    Pressable* pay_button() const { return pay_; }
    Pressable* concede_button() const { return concede_; }

signals:
    void assets_requested();
    void pay_requested();
    void concede_requested();

protected:
    void lay_out() override;

private:
    struct Figures {
        int64_t amount = 0;
        int64_t cash = 0;
        int64_t mortgage = 0;
        int64_t sale = 0;
        json creditor;  // the creditor's player record, or null for the island's public fees
    };
    void press_concede();
    void show_texts();

    // The debt shown; none while hidden.
    std::optional<std::string> debt_id_;
    int64_t deadline_ms_ = 0;
    bool armed_ = false;
    bool small_ = false;
    Figures figures_;
    Panel* box_ = nullptr;
    Caption* title_ = nullptr;
    Caption* details_ = nullptr;
    Caption* timer_ = nullptr;
    Pressable* assets_ = nullptr;
    Pressable* pay_ = nullptr;
    Pressable* concede_ = nullptr;
};

}  // namespace jz
