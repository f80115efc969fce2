#pragma once
// The island's services for the current player: the item shop on landing there (or the delivery
// that the backpack opens on delivery turns), redemption at principal at the bank, and the ferry
// at a pier. Opens by itself on site; only emits.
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

using json = nlohmann::json;

class IslandServicePanel : public IslandOverlay {
    Q_OBJECT
public:
    static constexpr int THUMBNAIL = 56;

    explicit IslandServicePanel(std::shared_ptr<ItemPictures> pictures = {}, QWidget* parent = nullptr);
    ~IslandServicePanel() override;

    void open_delivery(const json& view, bool online = true);
    void consume_view(const json& view, bool online = true);

    bool delivery_mode() const { return delivery_; }
    int rebuild_count() const { return rebuilds_; }
    Caption* title() const { return title_; }
    Caption* status_line() const { return status_; }
    Pressable* inventory_button() const { return inventory_; }
    Pressable* leave_button() const { return leave_; }
    QWidget* body() const;

signals:
    void purchase_requested(const QString& kind, const QString& source);
    void bank_requested(int index);
    void ferry_requested();
    void inventory_requested();
    void leave_requested();

protected:
    void lay_out() override;

private:
    void rebuild(const json& view, const std::string& kind);
    void build_shop(const json& view);
    void build_bank(const json& view);
    void build_pier(const json& view);
    void add_reason(const std::string& reason);
    void press_leave();
    void refresh_language();

    std::shared_ptr<ItemPictures> pictures_;
    bool delivery_ = false;
    bool online_ = true;
    std::string match_id_;
    json turn_id_;
    // A delivery is bought before rolling: it closes once the phase it opened in is over.
    std::string phase_;
    std::string signature_;
    json last_view_;
    int rebuilds_ = 0;
    Panel* box_ = nullptr;
    Caption* title_ = nullptr;
    Caption* status_ = nullptr;
    ScrollColumn* scroll_ = nullptr;
    Pressable* inventory_ = nullptr;
    Pressable* leave_ = nullptr;
};

}  // namespace jz
