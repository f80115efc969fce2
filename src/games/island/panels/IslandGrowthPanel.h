/*
 * Declares an overlay that is opened on one cell index and then fed with views. It keeps the last
 * accepted view so that a language or size change can redraw the cards without waiting for a new
 * one.
 */
#pragma once
// One plot's three building levels side by side (model, rent, value, cost), the current level
// marked, and the upgrade when the viewer may upgrade this plot now. Only emits.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "IslandOverlay.h"

namespace jz {

class Caption;
class ItemPictures;
class Panel;
class Pressable;

using json = nlohmann::json;

class IslandGrowthPanel : public IslandOverlay {
    Q_OBJECT
public:
    static constexpr int THUMBNAIL = 142;
    static constexpr int SMALL_THUMBNAIL = 78;
    // Design heights below this count as short: 499 gets the small thumbnails and loses the note,
    // 500 does not.
    static constexpr int SHORT_SCREEN = 500;

    explicit IslandGrowthPanel(std::shared_ptr<ItemPictures> pictures = {}, QWidget* parent = nullptr);
    ~IslandGrowthPanel() override;

    void open_for(const json& view, int index, bool online = true);
    void consume_view(const json& view, bool online = true);

    int index() const { return index_; }
    // Counts runs of build_stages, so it stays put when a view leaves the cards unchanged.
    int rebuild_count() const { return rebuilds_; }
    bool short_screen() const { return short_; }
    Caption* title() const { return title_; }
    Caption* subtitle() const { return subtitle_; }
    Caption* note() const { return note_; }
    Pressable* upgrade_button() const { return upgrade_; }
    QWidget* stages() const { return stages_; }

signals:
    void upgrade_requested();

protected:
    void lay_out() override;

private:
    static json cell_at(const json& view, int index);
    void build_stages(const json& cell);
    void press_upgrade();
    void refresh_language();

    std::shared_ptr<ItemPictures> pictures_;
    int index_ = -1;
    // Dump of the growth, level and group last drawn; clearing it forces a rebuild.
    std::string signature_;
    json view_;
    bool online_ = true;
    bool short_ = false;
    int rebuilds_ = 0;
    Panel* box_ = nullptr;
    Caption* title_ = nullptr;
    Caption* subtitle_ = nullptr;
    Caption* note_ = nullptr;
    QWidget* stages_ = nullptr;
    Pressable* upgrade_ = nullptr;
};

}  // namespace jz
