#pragma once
// The player's own standing: five figures, the goals of every colour group they hold a plot in
// (members with a button that points the camera at each), and their plots with mortgage, redeem
// and a two-press sale. Only emits; the host's flags decide which buttons work.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "IslandOverlay.h"

class QGridLayout;

namespace jz {

class Caption;
class Panel;
class Pressable;
class ScrollColumn;

using json = nlohmann::json;

class IslandAssetsPanel : public IslandOverlay {
    Q_OBJECT
public:
    static constexpr int NAME_LENGTH = 12;

    explicit IslandAssetsPanel(QWidget* parent = nullptr);

    void open_for(const json& view);
    void consume_view(const json& view);
    void set_online(bool online);
    // Renders the whole panel (also after a change of language).
    void update_view(const json& view);

    int armed_sale() const { return armed_sale_; }
    const std::string& expanded_group() const { return expanded_; }
    int figure_columns() const { return figure_columns_; }
    Caption* title() const { return title_; }
    QWidget* goals() const { return goals_; }
    QWidget* plots() const { return plots_; }
    QWidget* figures() const { return figures_; }

signals:
    void management_requested(const QString& action, int index);
    void property_selected(int index);

protected:
    void lay_out() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static bool has_standing(const json& view);
    void render_goals();
    void render_figures();
    void arrange_figures();
    void render_plots();
    QWidget* member_row(const json& member);
    void press_sell(int index);
    void toggle_group(const std::string& id);
    void refresh_language();

    json view_ = json::object();
    std::string match_id_;
    int seat_ = -1;
    bool online_ = true;
    int armed_sale_ = -1;
    std::string expanded_;
    int figure_columns_ = 2;
    Panel* box_ = nullptr;
    Caption* title_ = nullptr;
    QWidget* figures_ = nullptr;
    QGridLayout* figure_grid_ = nullptr;
    std::vector<Panel*> figure_cells_;
    std::vector<Caption*> figure_labels_;
    std::vector<Caption*> figure_values_;
    Caption* goals_heading_ = nullptr;
    QWidget* goals_ = nullptr;
    QWidget* plots_ = nullptr;
};

}  // namespace jz
