#pragma once
// The backpack: the local player's items, using one on a target (chosen in the list or by tapping
// a plot on the board, with the panel moved to the right edge so the board stays visible), a
// discard that asks once more, the delivery button and the automatic-end switch. It rebuilds only
// when what it shows changed, and only emits.
#include <QList>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "IslandOverlay.h"

namespace jz {

class Caption;
class ItemPictures;
class Panel;
class Pressable;
class ScrollColumn;
class Toggle;

using json = nlohmann::json;

class IslandInventoryPanel : public IslandOverlay {
    Q_OBJECT
public:
    static constexpr int THUMBNAIL = 64;

    // `auto_end` is the switch's saved state; without `pictures`, drawn icons.
    IslandInventoryPanel(bool auto_end, std::shared_ptr<ItemPictures> pictures = {}, QWidget* parent = nullptr);
    ~IslandInventoryPanel() override;

    void open_for(const json& view, bool online = true);
    void close_panel();
    void consume_view(const json& view, bool online = true);
    // A plot was tapped on the board; true when that completed a use.
    bool choose_property(int route_index);
    bool selecting_property() const;
    // Rebuilds from the last view (after a change of language).
    void render();

    int rebuild_count() const { return rebuilds_; }
    const std::string& selected() const { return selected_; }
    const std::string& confirm_discard() const { return confirm_discard_; }
    bool waiting() const { return waiting_; }
    Caption* title() const { return title_; }
    Caption* status_line() const { return status_; }
    Pressable* delivery_button() const { return delivery_; }
    Toggle* auto_end_switch() const { return auto_end_; }
    QWidget* body() const;

signals:
    void delivery_requested();
    void auto_end_changed(bool enabled);
    void submitted(const QString& action, const QString& item_id, const QString& target_type, int target);
    void targets_changed(const QList<int>& indices);

protected:
    void lay_out() override;

private:
    json item(const std::string& id) const;
    json items() const;
    std::string kind_of(const json& item) const;
    void build_item_card(const json& item);
    void build_targets(const json& item);
    void submit(const char* action, const std::string& item_id, const char* target_type, int target);
    void select(const std::string& id);
    void ask_discard(const std::string& id);
    void rebuild_now();

    std::shared_ptr<ItemPictures> pictures_;
    json view_ = json::object();
    std::string match_id_;
    std::string selected_;
    std::string confirm_discard_;
    json signature_;
    bool online_ = true;
    bool waiting_ = false;
    bool choosing_ = false;
    int rebuilds_ = 0;
    Panel* box_ = nullptr;
    Caption* title_ = nullptr;
    Caption* status_ = nullptr;
    Pressable* close_ = nullptr;
    Pressable* delivery_ = nullptr;
    Toggle* auto_end_ = nullptr;
    ScrollColumn* scroll_ = nullptr;
    QWidget* list_ = nullptr;
};

}  // namespace jz
