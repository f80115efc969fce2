#include "IslandServicePanel.h"

#include <QVBoxLayout>
#include <algorithm>

#include "JsonRead.h"
#include "I18n.h"
#include "I18nService.h"
#include "IslandButtons.h"
#include "IslandItemTable.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "ItemPictures.h"
#include "UiKit.h"
#include "ScrollColumn.h"

namespace jz {

namespace {

constexpr size_t MAX_OFFERS = 48;
const QColor SOFT_TEXT{0xc9, 0xcd, 0xec};
const QColor REASON_TEXT{0xff, 0xbc, 0x9b};

QString qs(const std::string& text) { return QString::fromStdString(text); }

Caption* wrapped(Caption* caption) {
    caption->setWordWrap(true);
    return caption;
}

json offers_of(const json& record) {
    json offers = read_list(record, "offers");
    if (offers.size() > MAX_OFFERS) offers.erase(offers.begin() + MAX_OFFERS, offers.end());
    return offers;
}

bool own_turn(const json& view) {
    const int self = island::seat_at(view, "selfSeat");
    return self >= 0 && self == island::seat_at(view, "currentSeat");
}

std::string service_type(const json& view) { return read_string(read_record(view, "service"), "type"); }

bool on_site(const json& view) {
    const std::string type = service_type(view);
    return own_turn(view) && island::phase_of(view) == "service" &&
           (type == "item_shop" || type == "bank" || type == "ferry");
}

}  // namespace

IslandServicePanel::IslandServicePanel(std::shared_ptr<ItemPictures> pictures, QWidget* parent)
    : IslandOverlay(SERVICE, QColor::fromRgbF(0.02f, 0.03f, 0.08f, 0.55f), true, parent),
      pictures_(pictures ? std::move(pictures) : std::make_shared<DrawnItemPictures>()) {
    box_ = new Panel(UiKit::box(UiKit::NAVY, 24, UiKit::GLASS_BORDER, 1), this);
    box_->setObjectName(QStringLiteral("ServiceBox"));
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(8);
    title_ = UiKit::raw_label(island::tr("海风商店"), 21, UiKit::WHITE, true);
    title_->setObjectName(QStringLiteral("ServiceTitle"));
    column->addWidget(title_);
    status_ = wrapped(UiKit::raw_label({}, 13, SOFT_TEXT));
    status_->setObjectName(QStringLiteral("ServiceStatus"));
    column->addWidget(status_);
    scroll_ = new ScrollColumn(8);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->column()->layout()->setContentsMargins(0, 0, 10, 0);  // room for the scroll bar
    UiKit::drag_scroll(scroll_);
    column->addWidget(scroll_, 1);
    QWidget* footer = UiKit::hbox(10);
    inventory_ = island::text_button(island::tr("整理背包"), [this] { emit inventory_requested(); });
    inventory_->setObjectName(QStringLiteral("ServiceInventory"));
    leave_ = island::text_button(island::tr("离开"), [this] { press_leave(); }, island::Face::Yellow);
    leave_->setObjectName(QStringLiteral("LeaveService"));
    UiKit::add(footer, inventory_, 1);
    UiKit::add(footer, leave_, 1);
    column->addWidget(footer);
    I18nService::connect_changed(this, &IslandServicePanel::refresh_language);
}

IslandServicePanel::~IslandServicePanel() = default;

QWidget* IslandServicePanel::body() const { return scroll_->column(); }

void IslandServicePanel::open_delivery(const json& view, bool online) {
    if (!read_bool(read_record(view, "selfSupply"), "deliveryAvailable")) return;
    delivery_ = true;
    match_id_ = read_string(view, "matchId");
    turn_id_ = island::value_at(view, "turnId");
    phase_ = island::phase_of(view);
    show();
    raise();
    consume_view(view, online);
}

void IslandServicePanel::consume_view(const json& view, bool online) {
    const json supply = read_record(view, "selfSupply");
    if (on_site(view)) {
        delivery_ = false;
        match_id_ = read_string(view, "matchId");
        turn_id_ = island::value_at(view, "turnId");
        show();
        raise();
    } else if (!delivery_ || !own_turn(view) || read_string(view, "matchId") != match_id_ ||
               island::value_at(view, "turnId") != turn_id_ || island::phase_of(view) != phase_ ||
               !read_bool(supply, "deliveryAvailable")) {
        hide();
    }
    if (isHidden()) return;
    online_ = online;
    last_view_ = view;
    const std::string kind = delivery_ ? "item_shop" : service_type(view);
    title_->setText(island::tr(delivery_             ? "海风配送"
                               : kind == "item_shop" ? "海风道具商店"
                               : kind == "bank"      ? "海岛银行"
                               : kind == "ferry"     ? "环岛码头"
                                                     : "海岛服务"));
    inventory_->setVisible(kind == "item_shop");
    const json service = read_record(view, "selfService");
    const int64_t cash = island::coins(service, "cash");
    if (!online)
        status_->setText(island::tr("连接已断开，重连后才能操作"));
    else if (kind == "item_shop")
        status_->setText(island::fmt("背包 %d/4 · 每回合限购一件，不占使用额度\n上下滑动可查看全部六件商品",
                                     {std::min<size_t>(read_list(view, "selfInventory").size(), 99)}));
    else if (kind == "bank")
        status_->setText(island::fmt("余额 %d · 本次可按本金赎回一块地产\n只限到访时已抵押的地产；普通赎回为本金的 110%%", {cash}));
    else
        status_->setText(island::fmt("余额 %d · 支付 60 金币直达另一侧码头\n不领取起点奖励，不触发路障或抵达格服务", {cash}));
    const std::string signature =
        dump(json::array({match_id_, turn_id_, read_record(view, "service"), supply, service,
                          read_list(view, "selfInventory").size(), delivery_, online}));
    if (signature == signature_) return;
    signature_ = signature;
    rebuild(view, kind);
}

void IslandServicePanel::rebuild(const json& view, const std::string& kind) {
    ++rebuilds_;
    ScrollColumn::empty(body());
    island::caption_of(inventory_)->setText(island::tr("整理背包"));
    if (kind == "bank") build_bank(view);
    else if (kind == "ferry") build_pier(view);
    else build_shop(view);
    lay_out();
}

void IslandServicePanel::add_reason(const std::string& reason) {
    if (!reason.empty()) UiKit::add(body(), wrapped(UiKit::raw_label(island::tr(reason), 13, REASON_TEXT)));
}

void IslandServicePanel::build_shop(const json& view) {
    const QString source = delivery_ ? QStringLiteral("delivery") : QStringLiteral("shop");
    for (const json& offer : offers_of(read_record(view, "selfSupply"))) {
        const std::string type = read_string(offer, "itemType");
        const IslandItemRow* row = IslandItemTable::find(type);
        if (!row) continue;
        QWidget* line = UiKit::hbox(12);
        UiKit::add(line, UiKit::texture_rect(pictures_->preview(qs(type), THUMBNAIL), {THUMBNAIL, THUMBNAIL}), 0,
                   Qt::AlignTop);
        QWidget* texts = UiKit::vbox(4);
        Pressable* buy = island::text_button(
            island::fmt("%s · %d 金币", {I18n::text(row->name), island::coins(offer, "price")}),
            [this, kind = qs(type), source] { emit purchase_requested(kind, source); });
        buy->setObjectName(qs("Purchase_" + type));
        const bool available = read_bool(offer, "available");
        island::set_usable(buy, available && online_);
        UiKit::add(texts, buy);
        UiKit::add(texts, wrapped(UiKit::raw_label(island::tr(available ? std::string(row->effect) : read_string(offer, "reason")),
                                                   13, available ? SOFT_TEXT : REASON_TEXT)));
        UiKit::add(line, texts, 1);
        UiKit::add(body(), line);
    }
    island::caption_of(leave_)->setText(island::tr(delivery_ ? "关闭配送" : "离开商店"));
}

void IslandServicePanel::build_bank(const json& view) {
    const json offers = offers_of(read_record(view, "selfService"));
    if (offers.empty())
        UiKit::add(body(), wrapped(UiKit::label("当前没有可按本金赎回的地产。", 14, SOFT_TEXT)));
    for (const json& offer : offers) {
        const int index = static_cast<int>(island::whole(offer, "propertyIndex", 0, island::MAX_CELLS - 1, -1));
        if (index < 0) continue;
        Pressable* redeem = island::text_button(
            island::fmt("%s · 本金 %d（普通 %d）", {I18n::place(read_string(offer, "name")), island::coins(offer, "price"),
                                                 island::coins(offer, "regularPrice")}),
            [this, index] { emit bank_requested(index); });
        redeem->setObjectName(QStringLiteral("BankRedeem_%1").arg(index));
        const bool available = read_bool(offer, "available");
        island::set_usable(redeem, available && online_);
        UiKit::add(body(), redeem);
        if (!available) add_reason(read_string(offer, "reason"));
    }
    island::caption_of(leave_)->setText(island::tr("离开银行"));
}

void IslandServicePanel::build_pier(const json& view) {
    const json service = read_record(view, "selfService");
    Pressable* ferry = island::text_button(
        island::fmt("乘船至 %d 号码头 · 60 金币", {island::whole(service, "destination", 0, island::MAX_CELLS - 1, 0)}),
        [this] { emit ferry_requested(); }, island::Face::Dark, 52);
    ferry->setObjectName(QStringLiteral("TakeFerry"));
    const bool available = read_bool(service, "available");
    island::set_usable(ferry, available && online_);
    UiKit::add(body(), ferry);
    if (!available) add_reason(read_string(service, "reason"));
    island::caption_of(leave_)->setText(island::tr("留在原地"));
}

void IslandServicePanel::press_leave() {
    if (delivery_) hide();
    else emit leave_requested();
}

void IslandServicePanel::refresh_language() {
    signature_.clear();
    if (isVisible()) consume_view(last_view_, online_);
}

void IslandServicePanel::lay_out() {
    const QSizeF area = design_size();
    place_centred(box_, QSizeF(std::min(580.0, std::max(250.0, area.width() - 32)),
                               std::min(590.0, std::max(200.0, area.height() - 28))));
}

}  // namespace jz
