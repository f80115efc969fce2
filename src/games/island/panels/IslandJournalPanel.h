#pragma once
// The match journal: the ranking page (the leaderboard, with the winner banner once finished)
// and the history page (the kept events as cards, and the reduced-motion switch). Rebuilds only
// when phase, records or language changed; sends nothing but the switch.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "IslandOverlay.h"

namespace jz {

class Caption;
class IslandEventJournal;
class Panel;
class Pressable;
class ScrollColumn;
class Toggle;

using json = nlohmann::json;

class IslandJournalPanel : public IslandOverlay {
    Q_OBJECT
public:
    static constexpr size_t MAX_ENTRIES = 64;

    explicit IslandJournalPanel(QWidget* parent = nullptr);

    // `journal` must outlive the panel's use of it (the screen owns both).
    void open_for(const json& view, const IslandEventJournal* journal, const std::string& mode = "ranking");
    void consume_view(const json& view);
    void close_panel();

    const std::string& mode() const { return mode_; }
    int rebuild_count() const { return rebuilds_; }
    Caption* heading() const { return heading_; }
    Caption* subtitle() const { return subtitle_; }
    Toggle* motion_switch() const { return motion_; }
    QWidget* motion_row() const { return motion_row_; }
    QWidget* cards() const;
    Pressable* continue_button() const { return continue_; }

signals:
    void reduced_motion_changed(bool value);

protected:
    void lay_out() override;

private:
    void set_motion_switch(bool on);
    void build_ranking(const json& records);
    void build_history(const json& records);
    QWidget* rank_card(const json& entry);
    struct EventCard {
        Panel* card = nullptr;
        Panel* emblem = nullptr;
        Caption* symbol = nullptr;
        Caption* title = nullptr;
        Caption* who = nullptr;
        Caption* description = nullptr;
        Caption* amount = nullptr;
        Caption* balance = nullptr;
    };
    EventCard make_event_card();
    void fill_event_card(EventCard& card, const json& event);
    QWidget* winner_banner();
    void refresh_language();

    std::string mode_ = "ranking";
    const IslandEventJournal* journal_ = nullptr;
    json view_;
    json signature_;
    int rebuilds_ = 0;
    Panel* box_ = nullptr;
    Caption* heading_ = nullptr;
    Caption* subtitle_ = nullptr;
    QWidget* motion_row_ = nullptr;
    Caption* motion_text_ = nullptr;
    Toggle* motion_ = nullptr;
    ScrollColumn* scroll_ = nullptr;
    QWidget* ranking_ = nullptr;
    Caption* empty_line_ = nullptr;
    std::vector<EventCard> event_cards_;
    Pressable* continue_ = nullptr;
};

}  // namespace jz
