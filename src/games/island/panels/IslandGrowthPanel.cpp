/*
 * Shows the growth quotes of one board cell as up to three cards, with an upgrade button below
 * them. open_for picks the cell, and later views come in through consume_view, which renews the
 * heading and the button each time but rebuilds the cards just when their signature differs.
 * refresh_language and lay_out clear that signature and replay the stored view_, because a card's
 * texts and thumbnail size are fixed when it is built. The upgrade itself is left to whoever
 * receives the signal.
 */
#include "IslandGrowthPanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "JsonRead.h"
#include "I18n.h"
#include "I18nService.h"
#include "IslandButtons.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "ItemPictures.h"
#include "PictureRect.h"
#include "UiKit.h"
#include "ScrollColumn.h"

namespace jz {

namespace {

const QColor GOLD{0xff, 0xc8, 0x3d};
const QColor TEAL{0x4f, 0xd6, 0xd0};
const QColor SOFT_TEXT{0xc9, 0xcd, 0xec};
// Indexed by level minus one, so level 3 takes the last name.
constexpr const char* STAGE_NAMES[] = {"初阶小屋", "进阶宅邸", "满级地标"};

// Phases in which consume_view hides the panel. open_for has no phase test of its own, but it
// passes through consume_view and so closes again at once in these.
bool hiding_phase(const std::string& phase) {
    return phase == "setup" || phase == "characters" || phase == "trade" || phase == "auction" || phase == "finished";
}

}  // namespace

// Without given pictures it falls back to drawn ones, so build_stages can use pictures_ with no
// null check. The closing refresh_language call fills the captions created empty here; view_ holds
// no object yet, so no cards are built.
IslandGrowthPanel::IslandGrowthPanel(std::shared_ptr<ItemPictures> pictures, QWidget* parent)
    : IslandOverlay(GROWTH, QColor::fromRgbF(0.02f, 0.03f, 0.08f, 0.6f), true, parent),
      pictures_(pictures ? std::move(pictures) : std::make_shared<DrawnItemPictures>()) {
    box_ = new Panel(UiKit::box(UiKit::NAVY, 24, UiKit::GLASS_BORDER, 1), this);
    box_->setObjectName(QStringLiteral("GrowthBox"));
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(8);
    QWidget* header = UiKit::hbox(10);
    QWidget* titles = UiKit::vbox(2);
    title_ = UiKit::raw_label({}, 20, UiKit::WHITE, true);
    title_->setObjectName(QStringLiteral("GrowthTitle"));
    subtitle_ = UiKit::raw_label({}, 13, SOFT_TEXT);
    subtitle_->setObjectName(QStringLiteral("GrowthSubtitle"));
    UiKit::add(titles, title_);
    UiKit::add(titles, subtitle_);
    UiKit::add(header, titles, 1);
    Pressable* close = island::text_button({}, [this] { hide(); }, island::Face::Yellow, 40, 15);
    close->setObjectName(QStringLiteral("CloseGrowth"));
    close->setMinimumWidth(84);
    UiKit::add(header, close, 0, Qt::AlignTop);
    column->addWidget(header);

    auto* scroll = new ScrollColumn(0);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UiKit::drag_scroll(scroll);
    stages_ = UiKit::hbox(10);
    stages_->setObjectName(QStringLiteral("GrowthStages"));
    UiKit::add(scroll->column(), stages_);
    column->addWidget(scroll, 1);
    note_ = UiKit::raw_label({}, 12, SOFT_TEXT);
    note_->setWordWrap(true);
    column->addWidget(note_);
    upgrade_ = island::text_button({}, [this] { press_upgrade(); }, island::Face::Yellow, 52, 17);
    upgrade_->setObjectName(QStringLiteral("GrowthUpgrade"));
    column->addWidget(upgrade_);
    I18nService::connect_changed(this, &IslandGrowthPanel::refresh_language);
    refresh_language();
}

IslandGrowthPanel::~IslandGrowthPanel() = default;

// Gives a copy of the cell, or an empty object for a negative index, one past the board or a cell
// that isn't an object. With 40 cells, index 40 gives the empty object, which has no kind and so
// doesn't pass for a property.
json IslandGrowthPanel::cell_at(const json& view, int index) {
    const json board = read_list(view, "board");
    if (index < 0 || index >= island::MAX_CELLS || static_cast<size_t>(index) >= board.size()) return json::object();
    const json& cell = board[static_cast<size_t>(index)];
    return cell.is_object() ? cell : json::object();
}

void IslandGrowthPanel::open_for(const json& view, int index, bool online) {
    if (read_string(cell_at(view, index), "kind") != "property") return;
    index_ = index;
    // Forces the cards to be built anew, even when the new plot has the same growth, level and
    // group as the last one.
    signature_.clear();
    show();
    raise();
    consume_view(view, online);
    lay_out();
}

// Expects index_ to be set by open_for. If the cell is no longer a property or the phase hides the
// panel, it closes and keeps the older view_.
void IslandGrowthPanel::consume_view(const json& view, bool online) {
    if (isHidden()) return;
    const json cell = cell_at(view, index_);
    const std::string phase = island::phase_of(view);
    if (read_string(cell, "kind") != "property" || hiding_phase(phase)) {
        hide();
        return;
    }
    view_ = view;
    online_ = online;
    title_->setText(QString::fromStdString(I18n::place(read_string(cell, "name"))));
    // A negative owner means nobody holds the plot. Seats count from 0 and are shown from 1, so
    // seat 0 reads P1.
    const int owner = island::seat_at(cell, "owner");
    const QString holder =
        owner < 0 ? island::tr("无主地产")
                  : island::fmt("P%d · %s", {owner + 1, island::player_name(island::player_at(view, owner), 24).toStdString()});
    subtitle_->setText(island::fmt("建筑成长 · %s · 组合租金 +%d%%",
                                   {holder.toStdString(), island::whole(cell, "groupBonus", 0, 1000, 0)}));
    // Covers the fields whose change should redraw the cards. Owner, group bonus and cash are left
    // out because the heading and the button are refreshed on each call anyway.
    const std::string signature = dump(json::array({island::value_at(cell, "growth"), island::value_at(cell, "level"),
                                                    island::value_at(cell, "group")}));
    if (signature != signature_) {
        signature_ = signature;
        build_stages(cell);
    }

    const int self = island::self_seat(view);
    const json player = island::player_at(view, self);
    const int level = static_cast<int>(island::whole(cell, "level", 0, 3, 0));
    // The viewer must own the plot, be the current seat in the end phase and stand on this very
    // cell, with no upgrade used, a level below 3 and no mortgage. A missing position falls back
    // to -1, which can't match a cell index.
    const bool possible = self >= 0 && owner == self && island::seat_at(view, "currentSeat") == self && phase == "end" &&
                          island::whole(player, "position", 0, island::MAX_CELLS - 1, -1) == index_ &&
                          !read_bool(view, "upgradeUsed") && level < 3 && island::coins(cell, "mortgage") == 0;
    const int64_t cost = island::coins(cell, "upgradeCost");
    upgrade_->setVisible(possible);
    island::caption_of(upgrade_)->setText(island::fmt("升级 · %d", {cost}));
    // Lack of cash or connection leaves the button visible but unusable, so the price can still be
    // read; the other conditions hide it.
    island::set_usable(upgrade_, possible && online && island::coins(player, "cash") >= cost);
}

// Replaces the cards with ones for the first three quotes at most. short_ must be up to date
// before this runs, as it picks the thumbnail size and hides the current-level mark.
void IslandGrowthPanel::build_stages(const json& cell) {
    ++rebuilds_;
    ScrollColumn::empty(stages_);
    const int current = static_cast<int>(island::whole(cell, "level", 0, 3, 0));
    const json growth = read_list(cell, "growth");
    const int thumbnail = short_ ? SMALL_THUMBNAIL : THUMBNAIL;
    for (size_t i = 0; i < growth.size() && i < 3; ++i) {
        const json& quote = growth[i];
        // A quote without a level takes its place in the list, so the second one counts as level
        // 2. The range 1 to 3 also keeps the index into STAGE_NAMES valid.
        const int level = static_cast<int>(island::whole(quote, "level", 1, 3, static_cast<int64_t>(i) + 1));
        const QColor tint = level == 3 ? GOLD : TEAL;
        // On an unbuilt plot current is 0, which matches no quote, so no card is highlighted.
        const bool here = level == current;
        QColor fill = tint;
        fill.setAlphaF(here ? 0.22f : 0.08f);
        QColor edge = tint;
        if (!here) edge.setAlphaF(0.5f);
        Panel* stage = new Panel(UiKit::box(fill, 18, edge, here ? 2 : 1));
        stage->setObjectName(QStringLiteral("GrowthStage_%1").arg(level));
        auto* lines = new QVBoxLayout(stage);
        lines->setContentsMargins(10, 10, 10, 10);
        lines->setSpacing(4);
        lines->addWidget(UiKit::raw_label(island::tr(STAGE_NAMES[level - 1]), 17, tint, true, Qt::AlignHCenter));
        PictureRect* picture = UiKit::texture_rect(pictures_->building(level, thumbnail, tint), {60, thumbnail});
        picture->setObjectName(QStringLiteral("GrowthThumbnail"));
        picture->setFixedHeight(thumbnail);
        lines->addWidget(picture);
        lines->addWidget(UiKit::raw_label(island::fmt("租金 %d", {island::coins(quote, "rent")}), 14, UiKit::WHITE, true,
                                          Qt::AlignHCenter));
        lines->addWidget(UiKit::raw_label(island::fmt("估值 %d", {island::coins(quote, "value")}), 13, UiKit::CREAM, false,
                                          Qt::AlignHCenter));
        // The cost of level 1 is labelled as the purchase, the later ones as upgrade spending.
        lines->addWidget(UiKit::raw_label(island::fmt(level == 1 ? "购入 %d" : "升级投入 %d", {island::coins(quote, "cost")}),
                                          13, UiKit::CREAM, false, Qt::AlignHCenter));
        if (here) {
            Caption* mark = UiKit::raw_label(island::tr("当前等级"), 13, tint, true, Qt::AlignHCenter);
            mark->setObjectName(QStringLiteral("CurrentGrowthLevel"));
            mark->setVisible(!short_);
            lines->addWidget(mark);
        }
        lines->addStretch(1);
        UiKit::add(stages_, stage, 1);
    }
}

void IslandGrowthPanel::press_upgrade() {
    if (!upgrade_->isEnabled()) return;
    // Blocks repeated presses until the next consume_view works out afresh whether the upgrade is
    // possible.
    island::set_usable(upgrade_, false);
    emit upgrade_requested();
}

void IslandGrowthPanel::refresh_language() {
    for (Pressable* close : findChildren<Pressable*>(QStringLiteral("CloseGrowth")))
        island::caption_of(close)->setText(island::tr("关闭"));
    note_->setText(island::tr("三级模型与报价 · 预览按当前归属和活动计算，抵押期间不收租。"));
    // The cards hold text already translated, so an unchanged signature would leave them in the
    // old language. A hidden panel needs no replay, since open_for clears the signature too.
    signature_.clear();
    if (isVisible() && view_.is_object()) consume_view(view_, online_);
}

void IslandGrowthPanel::lay_out() {
    const QSizeF area = design_size();
    const bool was_short = short_;
    short_ = area.height() < SHORT_SCREEN;
    note_->setVisible(!short_);
    // Crossing the height limit changes the thumbnail size, so the cards are rebuilt from the
    // stored view. A resize that stays on one side of the limit just moves and sizes the box.
    if (short_ != was_short && isVisible() && view_.is_object()) {
        signature_.clear();
        consume_view(view_, online_);
    }
    // An area of 1000 by 600 gives the full 800 by 540, while 700 by 400 gives 676 by 376.
    place_centred(box_, QSizeF(std::min(800.0, std::max(280.0, area.width() - 24)),
                               std::min(540.0, std::max(240.0, area.height() - 24))));
}

}  // namespace jz
