/*
 * Asks the player in debt to raise money, pay in full or concede, while a countdown runs.
 * consume_view takes the amounts, deadline and identity of the debt from each view and shows the
 * panel only to the seat whose turn it is. show_texts turns the stored figures into text for both
 * new views and language changes, and tick refreshes the seconds. The three buttons only emit
 * signals; the panel closes when a view no longer shows this player's debt.
 */
#include "IslandDebtPanel.h"

#include <QFont>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "JsonRead.h"
#include "I18nService.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "UiKit.h"
#include "ScrollColumn.h"

namespace jz {

namespace {

constexpr qreal SMALL_BELOW = 450;

// Changes only the pixel size and keeps the caption's other font settings.
void set_size(Caption* caption, int px) {
    QFont font = caption->font();
    font.setPixelSize(px);
    caption->setFont(font);
}

Pressable* dark_button(const char* text, std::function<void()> callback) {
    Pressable* button = UiKit::pressable(std::move(callback), UiKit::box(QColor(0x3a, 0x3f, 0x6e), 18),
                                         UiKit::box(QColor(0x30, 0x34, 0x5c), 18), {120, 52});
    UiKit::add(UiKit::centered_row(button, 0), UiKit::label(text, 17, UiKit::WHITE, true));
    return button;
}

}  // namespace

IslandDebtPanel::IslandDebtPanel(FrameClock& clock, QWidget* parent)
    : IslandOverlay(DEBT, QColor::fromRgbF(0.02f, 0.03f, 0.08f, 0.55f), true, parent), FrameNode(clock) {
    box_ = new Panel(UiKit::box(UiKit::NAVY, 24, QColor(0xff, 0x9a, 0x7a, 0x90), 2), this);
    box_->setObjectName(QStringLiteral("DebtBox"));
    auto* outer = new QVBoxLayout(box_);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* scroll = new ScrollColumn(10);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UiKit::drag_scroll(scroll);
    QWidget* column = scroll->column();
    column->layout()->setContentsMargins(20, 16, 20, 16);
    outer->addWidget(scroll);

    title_ = UiKit::label("筹措金币", 23, UiKit::WHITE, true);
    UiKit::add(column, title_);
    details_ = UiKit::raw_label({}, 16, UiKit::CREAM);
    details_->setObjectName(QStringLiteral("DebtDetails"));
    details_->setWordWrap(true);
    UiKit::add(column, details_);
    timer_ = UiKit::raw_label({}, 14, QColor(0xff, 0xbc, 0x9b), true);
    timer_->setObjectName(QStringLiteral("DebtTimer"));
    UiKit::add(column, timer_);

    assets_ = dark_button("抵押 / 出售地产", [this] { emit assets_requested(); });
    assets_->setObjectName(QStringLiteral("DebtAssets"));
    pay_ = UiKit::primary_button("全额偿付", [this] {
        if (pay_->isEnabled()) emit pay_requested();
    }, 52, {}, 18);
    pay_->setObjectName(QStringLiteral("PayDebt"));
    concede_ = UiKit::pressable([this] { press_concede(); }, UiKit::box(QColor(0x8a, 0x2b, 0x3a), 18),
                                UiKit::box(QColor(0x70, 0x22, 0x2f), 18), {120, 52});
    concede_->setObjectName(QStringLiteral("ConcedeDebt"));
    // The caption starts empty because its text depends on armed_; show_texts finds it as the
    // button's Caption child.
    UiKit::add(UiKit::centered_row(concede_, 0), UiKit::raw_label({}, 17, UiKit::WHITE, true));
    for (Pressable* button : {assets_, pay_, concede_}) UiKit::add(column, button);

    I18nService::connect_changed(this, &IslandDebtPanel::show_texts);
    show_texts();
}

// Hides unless the phase is "debt" and the viewer holds the current seat. Forgetting the id at
// that point makes the next debt start unarmed.
void IslandDebtPanel::consume_view(const json& view, bool online) {
    const int self = island::seat_at(view, "selfSeat");
    if (island::phase_of(view) != "debt" || self < 0 || self != island::seat_at(view, "currentSeat")) {
        debt_id_.reset();
        hide();
        return;
    }
    const json debt = read_record(view, "pendingDebt");
    const std::string id = read_string(debt, "id");
    // A first press on concede survives repeated views of the same debt, but never carries over to
    // a debt with another id.
    if (!debt_id_ || *debt_id_ != id) armed_ = false;
    debt_id_ = id;
    // The view gives a remaining time, at most 24 hours, which is turned into a deadline on the
    // local clock. Each view sets it afresh, so drift does not build up.
    deadline_ms_ = now_ms() + island::whole(view, "remainingMs", 0, 24LL * 3600 * 1000, 0);

    const json assets = read_record(view, "selfAssets");
    figures_ = {};
    figures_.amount = std::max<int64_t>(0, island::coins(debt, "amount"));
    // Prefers the cash in selfAssets and falls back to the figure in the player's own record.
    figures_.cash = island::coins(assets, "cash", island::coins(island::player_at(view, self), "cash"));
    const int creditor = static_cast<int>(island::whole(debt, "creditor", -1, island::MAX_SEATS - 1, -1));
    // Null stands for a debt without a player as creditor; show_texts then names the public fee.
    figures_.creditor = creditor < 0 ? json() : island::player_at(view, creditor);
    const json plots = read_list(assets, "properties");
    for (size_t i = 0; i < plots.size() && i < static_cast<size_t>(island::MAX_CELLS); ++i) {
        // A mortgaged plot cannot raise a mortgage again but still counts towards a sale. One free
        // plot with mortgageAmount 50 and saleProceeds 80, plus a mortgaged one with saleProceeds
        // 30, give 50 and 110.
        if (island::coins(plots[i], "mortgage") == 0)
            figures_.mortgage += std::max<int64_t>(0, island::coins(plots[i], "mortgageAmount"));
        figures_.sale += std::max<int64_t>(0, island::coins(plots[i], "saleProceeds"));
    }

    // Only full payment is offered, so cash equal to the amount is just enough.
    const bool can_pay = online && figures_.cash >= figures_.amount;
    pay_->setEnabled(can_pay);
    pay_->set_opacity(can_pay ? 1 : OFFLINE_OPACITY);
    concede_->setEnabled(online);
    concede_->set_opacity(online ? 1 : OFFLINE_OPACITY);
    // Shown before the texts are set, because tick leaves the timer untouched while the panel is
    // hidden.
    show();
    raise();
    show_texts();
    lay_out();
}

// The first press arms and changes the caption to a confirmation; a later press emits the signal.
void IslandDebtPanel::press_concede() {
    if (!concede_->isEnabled()) return;
    if (!armed_) {
        armed_ = true;
        show_texts();
        return;
    }
    emit concede_requested();
}

// The shortfall never goes below zero: amount 100 with cash 70 leaves 30, with cash 120 it leaves
// 0.
void IslandDebtPanel::show_texts() {
    const QString creditor = figures_.creditor.is_null() ? island::tr("海岛公共费用")
                                                         : island::player_name(figures_.creditor, 24);
    details_->setText(island::fmt("应付 %d 金币 · 收款方：%s\n现金 %d · 尚差 %d\n可抵押筹款 %d / 全部出售 %d\n超时将自动筹款偿付。",
                                  {figures_.amount, creditor.toStdString(), figures_.cash,
                                   std::max<int64_t>(0, figures_.amount - figures_.cash), figures_.mortgage,
                                   figures_.sale}));
    concede_->findChild<Caption*>()->setText(island::tr(armed_ ? "确认认输 · 放弃剩余资产" : "认输并退出本局"));
    tick(now_ms());
}

void IslandDebtPanel::tick(int64_t now_ms) {
    if (isHidden()) return;
    const int64_t left = std::max<int64_t>(0, deadline_ms_ - now_ms);
    // Rounds up to whole seconds: 1001 ms shows 2, 1 ms shows 1, and 0 appears only once the
    // deadline is reached.
    timer_->setText(island::fmt("剩余 %d 秒 · 地产操作不会延长时间", {(left + 999) / 1000}));
}

// Areas lower than SMALL_BELOW get smaller type. A height of 400 takes the small sizes and a box
// 372 high; from 468 upwards the box stays at 440.
void IslandDebtPanel::lay_out() {
    const QSizeF area = design_size();
    small_ = area.height() < SMALL_BELOW;
    set_size(title_, small_ ? 20 : 23);
    set_size(details_, small_ ? 14 : 16);
    set_size(timer_, small_ ? 13 : 14);
    place_centred(box_, QSizeF(std::min(550.0, std::max(250.0, area.width() - 32)),
                               std::min(440.0, std::max(200.0, area.height() - 28))));
}

}  // namespace jz
