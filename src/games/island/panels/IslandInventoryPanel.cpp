/*
 * Lists the viewer's items as cards and walks them through using or discarding one. Views come in
 * through consume_view, which compares a signature and calls rebuild_now; that draws either the
 * cards or, once selected_ names a usable item, the buttons for its targets. A target can be
 * picked from those buttons or from outside through choose_property, and both ways end in submit,
 * which emits the request and closes the panel. targets_changed tells listeners which plots can be
 * picked at the moment, with an empty list when there are none.
 */
#include "IslandInventoryPanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "JsonRead.h"
#include "I18n.h"
#include "IslandButtons.h"
#include "IslandItemTable.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "ItemPictures.h"
#include "UiKit.h"
#include "ScrollColumn.h"

namespace jz {

namespace {

// Limits on what is drawn from one view, so an overlong list can't fill the panel with widgets.
constexpr size_t MAX_ITEMS = 8;
constexpr size_t MAX_TARGETS = 48;
constexpr qreal BUTTON_FADE = 0.42;
const QColor SOFT_TEXT{0xc9, 0xcd, 0xec};

Caption* wrapped(Caption* caption) {
    caption->setWordWrap(true);
    return caption;
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The target's number, or nothing when it is not a whole number in range.
std::optional<int> target_id(const json& target) {
    // The range also makes the narrowing cast to int lossless.
    const auto id = read_whole(target, "id", -1, 1'000'000);
    return id ? std::optional<int>(static_cast<int>(*id)) : std::nullopt;
}

// Works on a copy and drops what lies past the limit, so the buttons and choose_property see the
// same targets.
json targets_of(const json& item) {
    json targets = read_list(item, "targets");
    if (targets.size() > MAX_TARGETS) targets.erase(targets.begin() + MAX_TARGETS, targets.end());
    return targets;
}

}  // namespace

// The delivery button and the auto-end switch sit beside list_ in the scroll column, not inside
// it, so they outlive the rebuilds that empty list_. Title, status and close captions start empty
// and are filled by rebuild_now. Missing pictures are replaced by drawn ones, so pictures_ is not
// null later.
IslandInventoryPanel::IslandInventoryPanel(bool auto_end, std::shared_ptr<ItemPictures> pictures, QWidget* parent)
    : IslandOverlay(INVENTORY, QColor::fromRgbF(0, 0, 0, 0.55f), true, parent),
      pictures_(pictures ? std::move(pictures) : std::make_shared<DrawnItemPictures>()) {
    box_ = new Panel(UiKit::box(UiKit::NAVY, 24, UiKit::GLASS_BORDER, 1), this);
    box_->setObjectName(QStringLiteral("InventoryBox"));
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(8);
    QWidget* header = UiKit::hbox(10);
    title_ = UiKit::raw_label({}, 21, UiKit::WHITE, true);
    title_->setObjectName(QStringLiteral("InventoryTitle"));
    UiKit::add(header, title_, 1);
    close_ = island::text_button({}, [this] { close_panel(); }, island::Face::Yellow, 40, 15);
    Pressable* close = close_;
    close->setObjectName(QStringLiteral("CloseInventory"));
    close->setMinimumWidth(84);
    UiKit::add(header, close);
    column->addWidget(header);
    status_ = wrapped(UiKit::raw_label({}, 13, SOFT_TEXT));
    status_->setObjectName(QStringLiteral("InventoryStatus"));
    column->addWidget(status_);

    scroll_ = new ScrollColumn(10);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->column()->layout()->setContentsMargins(0, 0, 10, 0);  // room for the scroll bar
    UiKit::drag_scroll(scroll_);
    delivery_ = island::text_button(island::tr("海风配送"), [this] {
        if (delivery_->isEnabled()) emit delivery_requested();
    }, island::Face::Yellow, 48);
    delivery_->setObjectName(QStringLiteral("OpenDelivery"));
    UiKit::add(scroll_->column(), delivery_);
    QWidget* switch_row = UiKit::hbox(10);
    UiKit::add(switch_row, wrapped(UiKit::label("回合结束时自动继续（2 秒，可取消）", 14, UiKit::WHITE)), 1);
    auto_end_ = UiKit::toggle(auto_end, [this](bool on) { emit auto_end_changed(on); });
    auto_end_->setObjectName(QStringLiteral("AutoEndSwitch"));
    UiKit::add(switch_row, auto_end_);
    UiKit::add(scroll_->column(), switch_row);
    list_ = UiKit::vbox(10);
    list_->setObjectName(QStringLiteral("InventoryList"));
    UiKit::add(scroll_->column(), list_);
    column->addWidget(scroll_, 1);
}

IslandInventoryPanel::~IslandInventoryPanel() = default;

QWidget* IslandInventoryPanel::body() const { return list_; }

// Refuses a viewer without a seat and the two phases before play. All state of an earlier visit is
// dropped, including waiting_, which submit leaves set when it closes the panel.
void IslandInventoryPanel::open_for(const json& view, bool online) {
    const std::string phase = island::phase_of(view);
    if (island::seat_at(view, "selfSeat") < 0 || phase == "setup" || phase == "characters") return;
    match_id_ = read_string(view, "matchId");
    selected_.clear();
    confirm_discard_.clear();
    waiting_ = false;
    // A null signature differs from the array consume_view builds, so the first view is sure to be
    // drawn. The empty view_ tells consume_view that there is no earlier turn to compare with.
    signature_ = json();
    view_ = json::object();
    show();
    raise();
    consume_view(view, online);
}

// The empty list in the signal withdraws plots offered earlier, whether the panel closes by its
// button, after a submit or because the view no longer fits.
void IslandInventoryPanel::close_panel() {
    hide();
    selected_.clear();
    confirm_discard_.clear();
    choosing_ = false;
    emit targets_changed({});
}

void IslandInventoryPanel::consume_view(const json& view, bool online) {
    if (isHidden()) return;
    const std::string phase = island::phase_of(view);
    if (read_string(view, "matchId") != match_id_ || island::seat_at(view, "selfSeat") < 0 || phase == "setup" ||
        phase == "characters" || phase == "finished") {
        close_panel();
        return;
    }
    // A new turn or phase cancels a half-made choice, because the targets belonged to the old one.
    // This must run before the signature is built, as the signature includes both choices.
    if (!view_.empty() && (read_whole(view, "turnId", INT64_MIN, INT64_MAX) != read_whole(view_, "turnId", INT64_MIN, INT64_MAX) ||
                           phase != island::phase_of(view_))) {
        selected_.clear();
        confirm_discard_.clear();
    }
    online_ = online;
    waiting_ = false;
    // Compared as values, not as text; the view is kept only when the panel shows it anew, and
    // turn and phase are part of what it shows.
    json signature = json::array({read_list(view, "selfInventory"), phase, island::value_at(view, "turnId"), online,
                                  selected_, confirm_discard_, read_record(view, "selfSupply")});
    if (signature == signature_) return;
    signature_ = std::move(signature);
    view_ = view;
    rebuild_now();
}

// Redraws from the stored view without the signature test, for changes that the signature does not
// cover.
void IslandInventoryPanel::render() {
    if (isHidden()) return;
    rebuild_now();
}

// Skips entries without a string id and type, and the limit counts the accepted ones: with two
// malformed entries among ten, the other eight are all kept.
json IslandInventoryPanel::items() const {
    json list = json::array();
    for (const json& entry : read_list(view_, "selfInventory")) {
        if (list.size() >= MAX_ITEMS) break;
        if (entry.is_object() && has_string(entry, "id") && has_string(entry, "type")) list.push_back(entry);
    }
    return list;
}

// Gives a copy of the first entry with this id, or an empty object, which callers test with
// empty().
json IslandInventoryPanel::item(const std::string& id) const {
    for (const json& entry : items())
        if (read_string(entry, "id") == id) return entry;
    return json::object();
}

// An item type that the table lacks gives an empty kind, which equals none of the kinds compared
// against.
std::string IslandInventoryPanel::kind_of(const json& item) const {
    const IslandItemRow* row = IslandItemTable::find(read_string(item, "type"));
    return row ? std::string(row->target) : std::string();
}

// Draws everything from view_, selected_ and confirm_discard_, so callers change those first and
// then call this. Both ways out end in lay_out, which reads the choosing_ value settled here.
void IslandInventoryPanel::rebuild_now() {
    ++rebuilds_;
    ScrollColumn::empty(list_);
    island::caption_of(close_)->setText(island::tr("关闭"));
    const json list = items();
    title_->setText(island::fmt("背包 %d / %d", {list.size(), IslandItemTable::CAPACITY}));
    status_->setText(island::tr(online_ ? "每回合最多使用 1 件 · 防御在第二个后续个人回合结束时到期"
                                        : "连接已断开，重连后才能操作"));
    const json supply = read_record(view_, "selfSupply");
    const bool delivery_open = read_bool(supply, "deliveryAvailable");
    island::caption_of(delivery_)->setText(
        delivery_open ? island::tr("配送开放 · 掷骰前选购")
                      : island::fmt("下一次配送：第 %d 个个人回合", {island::whole(supply, "nextDeliveryTurn", 0, 1'000'000, 4)}));
    island::set_usable(delivery_, delivery_open && online_);

    // Reset first; build_targets sets it again if a choice is still under way.
    choosing_ = false;
    if (!selected_.empty()) {
        const json chosen = item(selected_);
        // The chosen item may have gone or become unusable in a newer view. The selection is then
        // dropped and the cards come back.
        if (!chosen.empty() && read_bool(chosen, "available") && IslandItemTable::find(read_string(chosen, "type"))) {
            build_targets(chosen);
            lay_out();
            return;
        }
        selected_.clear();
    }
    emit targets_changed({});
    if (list.empty())
        UiKit::add(list_, wrapped(UiKit::label("背包空空，可在商店或配送采购，也可落在礼物格获得道具。", 14, SOFT_TEXT)));
    for (const json& entry : list)
        if (IslandItemTable::find(read_string(entry, "type"))) build_item_card(entry);
    lay_out();
}

// The entry's type must be in the item table, since the row is dereferenced unchecked; rebuild_now
// tests this before calling.
void IslandInventoryPanel::build_item_card(const json& entry) {
    const IslandItemRow& row = *IslandItemTable::find(read_string(entry, "type"));
    const std::string id = read_string(entry, "id");
    Panel* card = new Panel(UiKit::box(QColor::fromRgbF(1, 1, 1, 0.07f), 18, UiKit::GLASS_BORDER, 1));
    card->setObjectName(qs("Inventory_" + id));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(8);
    QWidget* top = UiKit::hbox(12);
    UiKit::add(top, UiKit::texture_rect(pictures_->preview(qs(std::string(row.id)), THUMBNAIL), {THUMBNAIL, THUMBNAIL}),
               0, Qt::AlignTop);
    QWidget* lines = UiKit::vbox(3);
    UiKit::add(lines, UiKit::raw_label(island::tr(row.name) + island::tr(" · 1 次"), 16, UiKit::WHITE, true));
    UiKit::add(lines, wrapped(UiKit::raw_label(island::tr(row.effect), 13, SOFT_TEXT)));
    const bool available = read_bool(entry, "available");
    // A usable item says when it may be played, an unusable one gives the reason sent with the
    // view.
    const QString when = available ? island::tr(row.when) : island::tr(read_string(entry, "reason"));
    UiKit::add(lines, wrapped(UiKit::raw_label(when, 13, available ? QColor(0xa2, 0xe8, 0xbb) : QColor(0xff, 0xbc, 0x9b))));
    UiKit::add(top, lines, 1);
    column->addWidget(top);

    QWidget* buttons = UiKit::hbox(10);
    const bool can_discard = read_bool(entry, "discardAvailable");
    // Discarding takes two presses: the first swaps this card's buttons for confirm and cancel,
    // the second submits. Other cards keep their usual pair.
    if (confirm_discard_ == id) {
        Pressable* confirm = island::text_button(island::tr("确认丢弃 · 无返款"), [this, id] {
            submit("discard_item", id, "self", island::self_seat(view_));
        }, island::Face::Danger);
        confirm->setObjectName(QStringLiteral("ConfirmDiscard"));
        island::set_usable(confirm, online_ && can_discard);
        Pressable* cancel = island::text_button(island::tr("取消"), [this] {
            confirm_discard_.clear();
            rebuild_now();
        });
        cancel->setObjectName(QStringLiteral("CancelDiscard"));
        UiKit::add(buttons, confirm, 1);
        UiKit::add(buttons, cancel, 1);
    } else {
        // The lambda holds its own copy of the id, because the entry it came from doesn't outlive
        // the rebuild.
        Pressable* use = island::text_button(island::tr("使用"), [this, id] { select(id); }, island::Face::Yellow);
        use->setObjectName(qs("Use_" + std::string(row.id)));
        island::set_usable(use, available && online_ && !waiting_, BUTTON_FADE);
        Pressable* discard = island::text_button(island::tr("丢弃"), [this, id] { ask_discard(id); });
        discard->setObjectName(qs("Discard_" + id));
        island::set_usable(discard, can_discard && online_ && !waiting_, BUTTON_FADE);
        UiKit::add(buttons, use, 1);
        UiKit::add(buttons, discard, 1);
    }
    column->addWidget(buttons);
    UiKit::add(list_, card);
}

// Replaces the card list with one button per valid target and a cancel button. The same
// precondition on the item type holds as for a card. It overwrites the status line that
// rebuild_now has just set.
void IslandInventoryPanel::build_targets(const json& entry) {
    const IslandItemRow& row = *IslandItemTable::find(read_string(entry, "type"));
    const std::string id = read_string(entry, "id");
    const std::string kind(row.target);
    status_->setText(island::tr(row.name) + island::tr(" · 请选择目标；提交前可取消"));
    // Filled for property items alone, so the signal at the end carries an empty list for the
    // other kinds.
    QList<int> plots;
    for (const json& target : targets_of(entry)) {
        const std::optional<int> number = target_id(target);
        if (!number) continue;
        QString text;
        int height = 46;
        std::function<void()> press;
        if (kind == "steps") {
            // Three sources in order of preference: the translatable message, the plain summary,
            // then the expected rent. A target with neither text and a rent of 20 shows the rent
            // line with 20.
            QString landing = qs(I18n::render(read_record(target, "landingMessage")));
            if (landing.isEmpty()) landing = qs(read_string(target, "landingSummary"));
            if (landing.isEmpty()) landing = island::fmt("预计租金 %d", {island::coins(target, "rent")});
            text = island::fmt("使用并前进 · %d 步 → %s\n%s",
                               {*number, I18n::place(read_string(target, "name")), landing.toStdString()});
            // The text has a second line for the landing, so the button is taller and is later
            // fixed at this height.
            height = 90;
            // The number is captured by value, since it lives for one pass of the loop. A target
            // with id 3 submits 3 as the number of steps.
            press = [this, id, n = *number] { submit("use_item", id, "steps", n); };
        } else if (kind == "property") {
            text = qs(I18n::place(read_string(target, "name"))) + island::fmt(" · 第 %d 格", {*number});
            if (read_bool(target, "shielded")) text += island::tr(" · 护盾保护");
            plots.push_back(*number);
            press = [this, id, n = *number] { submit("use_item", id, "property", n); };
        } else {
            text = island::tr("确认激活 · ") + island::tr(row.name);
            press = [this, id, n = *number] { submit("use_item", id, "self", n); };
        }
        Pressable* button = island::text_button(text, std::move(press), island::Face::Dark, height, 15);
        button->setObjectName(QStringLiteral("Target_%1").arg(*number));
        if (height == 90) button->setFixedHeight(90);
        island::set_usable(button, online_ && !waiting_);
        UiKit::add(list_, button);
    }
    Pressable* cancel = island::text_button(island::tr("取消选择"), [this] {
        selected_.clear();
        rebuild_now();
    }, island::Face::Danger);
    cancel->setObjectName(QStringLiteral("CancelItemTarget"));
    UiKit::add(list_, cancel);
    choosing_ = true;
    emit targets_changed(plots);
}

// Stores the id and clears a pending discard before rebuilding, so the next drawing shows the
// targets or, if the item can't be used, the plain cards.
void IslandInventoryPanel::select(const std::string& id) {
    if (waiting_ || !online_) return;
    selected_ = id;
    confirm_discard_.clear();
    rebuild_now();
}

void IslandInventoryPanel::ask_discard(const std::string& id) {
    if (waiting_ || !online_) return;
    confirm_discard_ = id;
    rebuild_now();
}

// Common end of the use and discard paths. waiting_ is set before the signal, so a nested call
// from a listener returns at once.
void IslandInventoryPanel::submit(const char* action, const std::string& item_id, const char* target_type, int target) {
    if (waiting_ || !online_) return;
    waiting_ = true;
    // Must come before close_panel: choose_property passes selected_ itself as item_id, and
    // closing clears that string. The signal carries converted copies.
    emit submitted(QString::fromLatin1(action), qs(item_id), QString::fromLatin1(target_type), target);
    close_panel();
}

bool IslandInventoryPanel::selecting_property() const {
    return isVisible() && !selected_.empty() && kind_of(item(selected_)) == "property";
}

// Lets a plot be picked outside the panel. It returns true just when the index is among the item's
// targets and has been submitted; with targets 5 and 9, picking 9 submits, while 7 returns false
// and leaves the choice open.
bool IslandInventoryPanel::choose_property(int route_index) {
    if (!isVisible() || selected_.empty() || !online_ || waiting_) return false;
    const json chosen = item(selected_);
    if (chosen.empty() || !read_bool(chosen, "available") || kind_of(chosen) != "property") return false;
    for (const json& target : targets_of(chosen)) {
        // A target without a valid number gives an empty optional, which equals no index.
        if (target_id(target) == route_index) {
            submit("use_item", selected_, "property", route_index);
            return true;
        }
    }
    return false;
}

// While a target is being chosen, the overlay stops claiming all input, the shade thins and the
// box moves to the right edge, which leaves the rest of the area visible. Otherwise the box is
// centred under a darker shade.
void IslandInventoryPanel::lay_out() {
    set_takes_all_input(!choosing_);
    set_shade(QColor::fromRgbF(0, 0, 0, choosing_ ? 0.10f : 0.55f));
    const QSizeF area = design_size();
    const qreal width = std::min(choosing_ ? 450.0 : 620.0, std::max(260.0, area.width() - 24));
    const qreal height = std::max(180.0, std::min(660.0, area.height() - 32));
    const qreal top = (area.height() - height) / 2;
    // In an area 1000 wide the choosing box is 450 wide and starts at 1000 - 450 - 12 = 538; the
    // normal one is 620 wide and starts at 190.
    const qreal left = choosing_ ? area.width() - width - 12 : (area.width() - width) / 2;
    place_at(box_, QRectF(left, top, width, height));
}

}  // namespace jz
