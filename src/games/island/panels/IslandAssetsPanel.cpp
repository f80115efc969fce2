/*
 * Shows the local player's own standing in a match as a modal-style box: money figures,
 * colour-group goals and owned plots with their buttons. open_for pins the match and seat, then
 * consume_view feeds it later views and hides it as soon as either one changes. Both go through
 * update_view, which stores the view in view_ and lets the three render methods read from that
 * copy, so a press or a language change can redraw without new data. The panel changes no game
 * state itself: presses leave as signals, and armed_sale_ and expanded_ are the only choices kept
 * between redraws.
 */
#include "IslandAssetsPanel.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "JsonRead.h"
#include "I18n.h"
#include "I18nService.h"
#include "IslandButtons.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "UiKit.h"
#include "ScrollColumn.h"

namespace jz {

namespace {

// Upper bound on the rows built from one list of a view, so an oversized list cannot make the
// panel create widgets without limit.
constexpr size_t MAX_ROWS = 64;
const QColor SOFT_TEXT{0xc9, 0xcd, 0xec};
const QColor CARD = QColor::fromRgbF(1, 1, 1, 0.07f);

QString qs(const std::string& text) { return QString::fromStdString(text); }

Caption* wrapped(Caption* caption) {
    caption->setWordWrap(true);
    return caption;
}

// Copies the object entries of a list and stops at MAX_ROWS. Entries of another type are skipped
// and do not use up the limit: 3 numbers followed by 70 objects give the first 64 objects. The
// render methods can therefore read fields from each entry without checking its type.
json capped_list(const json& record, const char* key) {
    json list = json::array();
    for (const json& entry : read_list(record, key)) {
        if (list.size() >= MAX_ROWS) break;
        if (entry.is_object()) list.push_back(entry);
    }
    return list;
}

// Gives the board cell of a plot or group member, with -1 as the fallback. Callers test for a
// negative value before they build a button that would send the index on.
int route_index(const json& record) {
    return static_cast<int>(island::whole(record, "index", 0, island::MAX_CELLS - 1, -1));
}

// Builds an empty rounded card with a vertical layout already installed. Callers fill it through
// layout()->addWidget, so that layout has to exist before the card is returned.
Panel* card(const QString& name) {
    Panel* panel = new Panel(UiKit::box(CARD, 16, UiKit::GLASS_BORDER, 1));
    panel->setObjectName(name);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    return panel;
}

// One cell of the figure grid: key names the field in selfAssets, label and unit are source texts
// translated on each render rather than here, so they follow a change of language.
struct Figure {
    const char* key;
    const char* label;
    const char* unit;
};
// The order here is the order on screen, and the position in this table also indexes
// figure_cells_, figure_labels_ and figure_values_. A new row needs no other change as long as
// selfAssets carries its key.
constexpr Figure FIGURES[] = {{"total", "净资产", "金币"},
                              {"cash", "现金", "金币"},
                              {"propertyValue", "地产估值", "金币"},
                              {"propertyCount", "持有房产", "处"},
                              {"debtPrincipal", "抵押本金", "金币"}};

}  // namespace

// Builds the fixed frame only. Goals and plots start as empty boxes, and the figure cells are
// created on the first render, because their contents come from a view. Strong focus lets the
// panel receive the Escape key once open_for gives it focus.
IslandAssetsPanel::IslandAssetsPanel(QWidget* parent)
    : IslandOverlay(ASSETS, QColor::fromRgbF(0.02f, 0.03f, 0.08f, 0.6f), true, parent) {
    setFocusPolicy(Qt::StrongFocus);
    box_ = new Panel(UiKit::box(UiKit::NAVY, 24, UiKit::GLASS_BORDER, 1), this);
    box_->setObjectName(QStringLiteral("AssetsBox"));
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(8);
    QWidget* header = UiKit::hbox(10);
    title_ = UiKit::raw_label(island::tr("本局资产"), 20, UiKit::WHITE, true);
    title_->setObjectName(QStringLiteral("AssetsTitle"));
    UiKit::add(header, title_, 1);
    // Made without text; the caption is filled in at the end of the constructor through
    // caption_of.
    Pressable* close = island::text_button({}, [this] { hide(); }, island::Face::Yellow, 40, 15);
    close->setObjectName(QStringLiteral("CloseAssets"));
    close->setMinimumWidth(84);
    UiKit::add(header, close);
    column->addWidget(header);

    // Everything below the header goes into this scrolling column, so the title and the close
    // button stay in place while long lists move.
    auto* scroll = new ScrollColumn(10);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->column()->layout()->setContentsMargins(0, 0, 10, 0);
    UiKit::drag_scroll(scroll);
    QWidget* body = scroll->column();
    figures_ = new QWidget;
    figure_grid_ = new QGridLayout(figures_);
    figure_grid_->setContentsMargins(0, 0, 0, 0);
    figure_grid_->setSpacing(8);
    UiKit::add(body, figures_);
    UiKit::add(body, wrapped(UiKit::label("净资产 = 现金 + 地产估值 − 抵押本金。抵押停止收租，出售将放弃地产。", 13, SOFT_TEXT)));
    goals_heading_ = UiKit::label("经营目标 · 同类地产", 16, UiKit::WHITE, true);
    UiKit::add(body, goals_heading_);
    goals_ = UiKit::vbox(8);
    goals_->setObjectName(QStringLiteral("AssetGoals"));
    UiKit::add(body, goals_);
    UiKit::add(body, UiKit::label("我的房产", 16, UiKit::WHITE, true));
    plots_ = UiKit::vbox(8);
    plots_->setObjectName(QStringLiteral("AssetPlots"));
    UiKit::add(body, plots_);
    column->addWidget(scroll, 1);
    I18nService::connect_changed(this, &IslandAssetsPanel::refresh_language);
    island::caption_of(close)->setText(island::tr("关闭"));
}

// Tells whether the view holds anything to show: the match is past setup and character choice, the
// viewer has a seat, and selfAssets is not empty. A spectator, whose seat is negative, fails the
// second test.
bool IslandAssetsPanel::has_standing(const json& view) {
    const std::string phase = island::phase_of(view);
    return phase != "setup" && phase != "characters" && island::self_seat(view) >= 0 &&
           !read_record(view, "selfAssets").empty();
}

// Does nothing when the view gives the player no standing. Otherwise it remembers match and seat
// for consume_view to compare against, and drops any armed sale or open group left from the last
// time the panel was shown.
void IslandAssetsPanel::open_for(const json& view) {
    if (!has_standing(view)) return;
    match_id_ = read_string(view, "matchId");
    seat_ = island::self_seat(view);
    armed_sale_ = -1;
    expanded_.clear();
    show();
    raise();
    setFocus();
    // Rendering comes before lay_out, so on the first opening the figure cells already exist when
    // the column count is settled.
    update_view(view);
    lay_out();
}

// Ignored while hidden, so the stored view may be old; open_for always renders from the view it is
// given. A different match or seat closes the panel instead of showing another game's plots under
// the pinned seat. Within the same match an armed sale and an open group survive the update.
void IslandAssetsPanel::consume_view(const json& view) {
    if (isHidden()) return;
    if (!has_standing(view) || read_string(view, "matchId") != match_id_ || island::self_seat(view) != seat_) {
        hide();
        return;
    }
    update_view(view);
}

void IslandAssetsPanel::set_online(bool online) {
    // Stored even while hidden, because render_plots reads it on the next opening.
    online_ = online;
    if (isHidden()) return;
    // Going offline disables the existing plot buttons at once. Coming back online enables nothing
    // here: which buttons work depends on the flags in the view, so they wait for the next
    // render_plots.
    for (Pressable* button : plots_->findChildren<Pressable*>())
        if (!online) island::set_usable(button, false);
}

void IslandAssetsPanel::update_view(const json& view) {
    // The json assignment takes its argument by value, which is why refresh_language can pass
    // view_ itself.
    view_ = view;
    title_->setText(island::fmt("%s · 本局资产", {island::player_name(island::player_at(view, seat_), 24).toStdString()}));
    render_goals();
    render_figures();
    render_plots();
}

// Creates the cells on the first call and afterwards only replaces their texts, unlike goals and
// plots, which are rebuilt each time. The number of figures is fixed, so nothing has to be
// removed.
void IslandAssetsPanel::render_figures() {
    const json assets = read_record(view_, "selfAssets");
    if (figure_values_.empty()) {
        for (const Figure& figure : FIGURES) {
            // Wrapped in a string_view to compare the characters; comparing two const char
            // pointers would compare addresses.
            const bool highlight = std::string_view(figure.key) == "total";
            Panel* cell = new Panel(highlight ? UiKit::box(QColor(0xff, 0xd2, 0x3f, 0x30), 14, UiKit::YELLOW, 2)
                                              : UiKit::box(CARD, 14, UiKit::GLASS_BORDER, 1));
            cell->setObjectName(QStringLiteral("Asset_") + figure.key);
            auto* lines = new QVBoxLayout(cell);
            lines->setContentsMargins(12, 8, 12, 8);
            lines->setSpacing(2);
            figure_labels_.push_back(UiKit::raw_label({}, 13, SOFT_TEXT));
            figure_values_.push_back(UiKit::raw_label({}, 19, highlight ? UiKit::YELLOW : UiKit::WHITE, true));
            lines->addWidget(figure_labels_.back());
            lines->addWidget(figure_values_.back());
            figure_cells_.push_back(cell);
        }
        arrange_figures();
    }
    for (size_t i = 0; i < std::size(FIGURES); ++i) {
        figure_labels_[i]->setText(island::tr(FIGURES[i].label));
        figure_values_[i]->setText(
            island::fmt("%d %s", {island::coins(assets, FIGURES[i].key), I18n::text(FIGURES[i].unit)}));
    }
}

// Places the cells row by row for the current column count. With 2 columns the fifth cell, index
// 4, lands in row 4 / 2 = 2, column 4 % 2 = 0; with 1 column it lands in row 4. Before the first
// render there are no cells and the call has no effect. figure_columns_ must stay at least 1,
// since it is the divisor.
void IslandAssetsPanel::arrange_figures() {
    for (size_t i = 0; i < figure_cells_.size(); ++i) {
        figure_grid_->removeWidget(figure_cells_[i]);
        const int at = static_cast<int>(i);
        figure_grid_->addWidget(figure_cells_[i], at / figure_columns_, at % figure_columns_);
    }
}

// Throws the old group cards away and builds new ones from view_. Heading and list are hidden
// together when there are no groups and also in phase "debt", where only the figures and plots are
// left on show.
void IslandAssetsPanel::render_goals() {
    ScrollColumn::empty(goals_);
    const json groups = capped_list(read_record(view_, "selfAssets"), "groups");
    const bool shown = island::phase_of(view_) != "debt" && !groups.empty();
    goals_heading_->setVisible(shown);
    goals_->setVisible(shown);
    if (!shown) return;
    for (const json& group : groups) {
        const std::string id = read_string(group, "groupId");
        Panel* goal = card(qs("Group_" + id));
        const int64_t total = island::whole(group, "total", 0, island::MAX_CELLS, 0);
        goal->layout()->addWidget(UiKit::raw_label(
            island::fmt("%s · 有效 %d/%d · 租金 +%d%%", {I18n::text(read_string(group, "name")),
                                                     island::whole(group, "effectiveOwned", 0, island::MAX_CELLS, 0), total,
                                                     island::whole(group, "bonus", 0, 1000, 0)}),
            15, UiKit::WHITE, true));
        const int64_t missing = island::whole(group, "missingForNext", 0, island::MAX_CELLS, 0);
        // The order of the tests matters: a group of one plot also has nothing missing, so the
        // size is checked first and it gets the standalone text. A group with total 3, missing 1
        // and nextBonus 50 falls through to the last text, with 1 more plot for +50%.
        Caption* hint = wrapped(UiKit::raw_label(
            total <= 1      ? island::tr("独立地产，没有集齐加成")
            : missing == 0 ? island::tr("完整持有 · 保持未抵押可收取组合租金")
                           : island::fmt("再增加 %d 块有效持有 → 租金 +%d%%", {missing, island::whole(group, "nextBonus", 0, 1000, 0)}),
            13, SOFT_TEXT));
        hint->setObjectName(QStringLiteral("NextGroupReward"));
        goal->layout()->addWidget(hint);
        // At most one group is open at a time, because expanded_ holds a single id.
        const bool open = expanded_ == id;
        // The lambda keeps its own copy of the id, as the group record it was read from is gone
        // once this render returns.
        Pressable* expand =
            island::text_button(island::tr(open ? "收起" : "同组地产"), [this, id] { toggle_group(id); }, island::Face::Dark, 36, 14);
        expand->setObjectName(qs("Expand_" + id));
        goal->layout()->addWidget(expand);
        if (open)
            for (const json& member : capped_list(group, "members")) goal->layout()->addWidget(member_row(member));
        UiKit::add(goals_, goal);
    }
}

// Builds one line of an opened group: place, cell, holder and, when the cell index is usable, a
// button that locates it.
QWidget* IslandAssetsPanel::member_row(const json& member) {
    const int index = route_index(member);
    const int owner = island::seat_at(member, "owner");
    QString holder;
    // A negative owner means nobody holds the plot, so its price is shown instead of a name. Seats
    // count from 0 but are shown from 1: owner 2 appears as P3.
    if (owner < 0) holder = island::fmt("无主 · 地价 %d", {island::coins(member, "price")});
    else if (owner == seat_) holder = island::tr("我的地产");
    else holder = island::fmt("P%d · %s", {owner + 1, island::player_name(island::player_at(view_, owner), NAME_LENGTH).toStdString()});
    // The field is an amount, not a flag; anything above 0 counts as mortgaged.
    const bool mortgaged = island::coins(member, "mortgage") > 0;
    QWidget* row = UiKit::hbox(8);
    UiKit::add(row, wrapped(UiKit::raw_label(
                        island::fmt("%s · 第%d格\n%s%s", {I18n::place(read_string(member, "name")), index, holder.toStdString(),
                                                          mortgaged ? I18n::text(" · 已抵押") : std::string()}),
                        13, UiKit::CREAM)),
               1);
    if (index >= 0) {
        Pressable* locate = island::text_button(island::tr("定位"), [this, index] {
            // The signal goes out before the panel hides, so receivers run while it is still open.
            emit property_selected(index);
            hide();
        }, island::Face::Yellow, 36, 14);
        locate->setObjectName(QStringLiteral("Locate_%1").arg(index));
        locate->setFixedWidth(80);
        UiKit::add(row, locate, 0, Qt::AlignVCenter);
    }
    return row;
}

// Rebuilds all plot cards from view_, online_ and armed_sale_. Each of the three must be set
// before the call for the buttons to match it.
void IslandAssetsPanel::render_plots() {
    ScrollColumn::empty(plots_);
    const json plots = capped_list(read_record(view_, "selfAssets"), "properties");
    if (plots.empty()) {
        Caption* none = wrapped(UiKit::label("还没有房产，落在无主地产时可以购买。", 14, SOFT_TEXT));
        none->setObjectName(QStringLiteral("NoProperties"));
        UiKit::add(plots_, none);
        return;
    }
    for (const json& plot : plots) {
        const int index = route_index(plot);
        // A plot without a usable cell gets no card, because every button on the card sends that
        // index.
        if (index < 0) continue;
        Panel* entry = card(QStringLiteral("AssetProperty_%1").arg(index));
        const bool mortgaged = island::coins(plot, "mortgage") > 0;
        entry->layout()->addWidget(UiKit::raw_label(qs(I18n::place(read_string(plot, "name"))), 16, UiKit::WHITE, true));
        entry->layout()->addWidget(UiKit::raw_label(
            island::fmt("%d 级 · 租金 %d 金币 · 估值 %d 金币",
                        {island::whole(plot, "level", 0, 3, 0), island::coins(plot, "rent"), island::coins(plot, "value")}),
            13, UiKit::CREAM));
        entry->layout()->addWidget(UiKit::raw_label(
            island::fmt("组合 %d/%d · 租金 +%d%%%s",
                        {island::whole(plot, "groupOwned", 0, island::MAX_CELLS, 0),
                         island::whole(plot, "groupTotal", 0, island::MAX_CELLS, 0), island::whole(plot, "groupBonus", 0, 1000, 0),
                         mortgaged ? I18n::text(" · 已抵押") : std::string()}),
            13, SOFT_TEXT));
        QWidget* buttons = UiKit::hbox(8);
        // Holds one of two buttons: a free plot offers the mortgage, a mortgaged one the
        // redemption. Either works only when online and when the view's own flag for that action
        // allows it.
        Pressable* manage;
        if (!mortgaged) {
            manage = island::text_button(island::fmt("抵押 +%d", {island::coins(plot, "mortgageAmount")}),
                                         [this, index] { emit management_requested(QStringLiteral("mortgage"), index); });
            manage->setObjectName(QStringLiteral("mortgage_%1").arg(index));
            island::set_usable(manage, online_ && read_bool(plot, "canMortgage"));
        } else {
            manage = island::text_button(island::fmt("赎回 −%d", {island::coins(plot, "redeemCost")}),
                                         [this, index] { emit management_requested(QStringLiteral("redeem"), index); });
            manage->setObjectName(QStringLiteral("redeem_%1").arg(index));
            island::set_usable(manage, online_ && read_bool(plot, "canRedeem"));
        }
        // The armed plot shows the confirming text on the red face; the other plots keep the plain
        // sell button.
        const bool armed = armed_sale_ == index;
        Pressable* sell = island::text_button(
            island::fmt(armed ? "确认出售 +%d" : "出售 +%d", {island::coins(plot, "saleProceeds")}),
            [this, index] { press_sell(index); }, armed ? island::Face::Danger : island::Face::Dark);
        sell->setObjectName(QStringLiteral("sell_%1").arg(index));
        island::set_usable(sell, online_ && read_bool(plot, "canSell"));
        UiKit::add(buttons, manage, 1);
        UiKit::add(buttons, sell, 1);
        entry->layout()->addWidget(buttons);
        UiKit::add(plots_, entry);
    }
}

// A sale takes two presses on the same plot. Pressing 5 and then 9 only moves the arming to 9;
// another press on 9 emits the sale of 9.
void IslandAssetsPanel::press_sell(int index) {
    if (armed_sale_ != index) {
        armed_sale_ = index;
        render_plots();
        return;
    }
    // Disarmed and redrawn before the signal, so the next sale needs two presses again. The index
    // is a by-value parameter and stays valid although the redraw replaces the button that was
    // pressed.
    armed_sale_ = -1;
    render_plots();
    emit management_requested(QStringLiteral("sell"), index);
}

// Pressing the open group closes it, pressing another switches to that one. Only the goals are
// redrawn, as no other section reads expanded_.
void IslandAssetsPanel::toggle_group(const std::string& id) {
    expanded_ = expanded_ == id ? std::string() : id;
    render_goals();
}

// A hidden panel is left alone, since open_for renders all these texts again.
void IslandAssetsPanel::refresh_language() {
    if (isVisible()) update_view(view_);
}

// Escape closes the panel and is consumed here; other keys go on to the base class.
void IslandAssetsPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && isVisible()) {
        hide();
        event->accept();
        return;
    }
    IslandOverlay::keyPressEvent(event);
}

// Keeps a margin of 16 on each side and holds the box between 240 and 620 wide. An area 400 wide
// gives 368 and one column of figures; one 1000 wide gives 968, cut to 620, and two columns. Below
// 272 the minimum wins and the margin shrinks.
void IslandAssetsPanel::lay_out() {
    const QSizeF area = design_size();
    const qreal width = std::min(620.0, std::max(240.0, area.width() - 32));
    const int columns = width >= 420 ? 2 : 1;
    // The grid is refilled only when the count really changes, not on each resize.
    if (columns != figure_columns_) {
        figure_columns_ = columns;
        arrange_figures();
    }
    place_centred(box_, QSizeF(width, std::min(600.0, std::max(180.0, area.height() - 32))));
}

}  // namespace jz
