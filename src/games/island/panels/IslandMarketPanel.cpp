/*
 * Runs the auction, the confirmation of a trade and the composing of an offer in one panel that
 * follows the match view. `consume_view` chooses the mode, opens or hides the panel, sets the
 * deadlines and rebuilds only if the signature changed; `rebuild` then fills body and footer for
 * that mode. Clicks go through `send`, which emits one request and blocks further ones until a
 * view arrives or `release_wait` is called. Between views `tick` keeps the countdown, switches the
 * footer off at a deadline and animates the gavel. An offer being composed lives in `offer_`,
 * written by the input widgets.
 */
#include "IslandMarketPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "JsonRead.h"
#include "I18n.h"
#include "I18nService.h"
#include "IslandButtons.h"
#include "IslandEconomy.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "ItemPictures.h"
#include "PictureRect.h"
#include "UiKit.h"
#include "ScrollColumn.h"

namespace jz {

namespace {

const QColor SOFT_TEXT{0xc9, 0xcd, 0xec};
const QColor BUILDING_TINT{0x4f, 0xd6, 0xd0};
// Compared with the height of the layout area: 499 is compact, 500 is not.
constexpr int COMPACT_BELOW = 500;

QString qs(const std::string& text) { return QString::fromStdString(text); }

Caption* wrapped(Caption* caption) {
    caption->setWordWrap(true);
    return caption;
}

// The engine's value of a plot, from its price and level as read from the view.
int64_t property_value(const json& cell) {
    // The price is held at zero or above before the engine sees it.
    return IslandEconomy::property_value(
        {{"price", std::max<int64_t>(0, island::coins(cell, "price"))}, {"level", island::whole(cell, "level", 0, 3, 0)}});
}

int whole_int(const json& record, const char* key, int low, int high, int fallback) {
    return static_cast<int>(island::whole(record, key, low, high, fallback));
}

// The frame comes with its column layout already set, and callers add their lines through
// `card->layout()`.
Panel* framed(const QColor& tint) {
    QColor fill = tint;
    fill.setAlphaF(0.1f);
    Panel* card = new Panel(UiKit::box(fill, 16, tint, 2));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    return card;
}

}  // namespace

// Without `pictures` the drawn set is used, so `pictures_` is never null and the builders can call
// it unchecked.
IslandMarketPanel::IslandMarketPanel(FrameClock& clock, std::shared_ptr<ItemPictures> pictures, QWidget* parent)
    : IslandOverlay(MARKET, QColor::fromRgbF(0.02f, 0.03f, 0.08f, 0.6f), true, parent),
      FrameNode(clock),
      pictures_(pictures ? std::move(pictures) : std::make_shared<DrawnItemPictures>()) {
    box_ = new Panel(UiKit::box(UiKit::NAVY, 24, UiKit::GLASS_BORDER, 1), this);
    box_->setObjectName(QStringLiteral("MarketBox"));
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(8);
    QWidget* header = UiKit::hbox(10);
    QWidget* titles = UiKit::vbox(2);
    title_ = UiKit::raw_label({}, 21, UiKit::WHITE, true);
    title_->setObjectName(QStringLiteral("MarketTitle"));
    timer_ = UiKit::raw_label({}, 13, QColor(0xff, 0xbc, 0x9b), true);
    timer_->setObjectName(QStringLiteral("MarketTimer"));
    UiKit::add(titles, title_);
    UiKit::add(titles, timer_);
    UiKit::add(header, titles, 1);
    // Closing only hides the panel and leaves `mode_` as it is. It answers nothing in the market:
    // the auction or trade goes on without a reply from here.
    Pressable* close = island::text_button({}, [this] { hide(); }, island::Face::Yellow, 40, 15);
    close->setObjectName(QStringLiteral("CloseMarket"));
    close->setMinimumWidth(84);
    UiKit::add(header, close, 0, Qt::AlignTop);
    column->addWidget(header);
    scroll_ = new ScrollColumn(10);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->column()->layout()->setContentsMargins(0, 0, 10, 0);
    UiKit::drag_scroll(scroll_);
    column->addWidget(scroll_, 1);
    // The footer sits outside the scroll area, so its buttons stay in reach while a long body
    // scrolls.
    footer_ = UiKit::hbox(10);
    footer_->setObjectName(QStringLiteral("MarketFooter"));
    column->addWidget(footer_);
    island::caption_of(close)->setText(island::tr("收起"));
    // A change of language takes the same path as a released wait, since both need the texts and
    // buttons built again from the kept view.
    I18nService::connect_changed(this, &IslandMarketPanel::release_wait);
}

IslandMarketPanel::~IslandMarketPanel() = default;

QWidget* IslandMarketPanel::body() const { return scroll_->column(); }

void IslandMarketPanel::open_for(const json& view, bool online) {
    // Resetting signature, partner and offer makes the panel start afresh: the null signature
    // forces a rebuild and partner -1 lets `consume_view` pick the first one available.
    signature_ = json();
    partner_ = -1;
    offer_ = json::object();
    // The panel has to be visible before the view is consumed, because a hidden panel outside a
    // new market phase returns early. `consume_view` may hide it again if no market action is
    // open.
    show();
    raise();
    consume_view(view, online);
    lay_out();
}

// Ends a wait without a new view, so the buttons can be used again. In compose mode the rebuild
// also resets the offer and its inputs.
void IslandMarketPanel::release_wait() {
    busy_ = false;
    signature_ = json();
    // The constructor keeps no pointer to the close button, so it is found by its object name; it
    // lies outside the parts that `rebuild` fills.
    for (Pressable* close : findChildren<Pressable*>(QStringLiteral("CloseMarket")))
        island::caption_of(close)->setText(island::tr("收起"));
    if (isVisible() && !mode_.empty()) rebuild();
}

void IslandMarketPanel::consume_view(const json& view, bool online) {
    // Phase and match are recorded before the early returns, so a hidden panel still notices when
    // a market phase begins.
    const std::string previous_phase = std::exchange(seen_phase_, island::phase_of(view));
    const std::string previous_match = std::exchange(seen_match_, read_string(view, "matchId"));
    online_ = online;
    // An answer to a request starts the mode over.
    if (busy_) signature_ = json();
    busy_ = false;
    const json market = read_record(view, "market");
    const json auction = read_record(market, "auction");
    const std::string auction_id = read_string(auction, "id");
    const int64_t amount = island::coins(auction, "amount");
    // A raise needs the same auction id and a higher amount. Going from 100 to 110 in one auction
    // counts; the first view of another auction at 110 does not, as there is no earlier bid to
    // compare with.
    raised_ = !auction_id.empty() && auction_id == auction_id_ && amount > auction_amount_;
    auction_id_ = auction_id;
    auction_amount_ = auction_id.empty() ? 0 : amount;

    const std::string phase = island::phase_of(view);
    // Clearing `mode_` as well as hiding stops `tick`, `release_wait` and `lay_out` from working
    // on a market that is over.
    const auto hide_all = [this] {
        hide();
        mode_.clear();
    };
    if (!read_bool(market, "enabled") || phase == "setup" || phase == "characters" || phase == "finished") return hide_all();
    const bool market_phase = phase == "auction" || phase == "trade";
    // Opens by itself only on entering a market phase or a new match. A player who closes the
    // panel during an auction is therefore not interrupted by later views of the same phase, while
    // a change from auction to trade shows it again.
    if (market_phase && (phase != previous_phase || read_string(view, "matchId") != previous_match)) {
        show();
        raise();
    }
    // The end of an auction or trade closes the panel, even where offers are allowed, so it does
    // not turn into the compose form unasked.
    if ((previous_phase == "auction" || previous_phase == "trade") && !market_phase) return hide_all();
    if (isHidden()) return;
    // Outside the market phases the panel may stay open only while the view permits an offer.
    if (!market_phase && !read_bool(market, "canOffer")) return hide_all();
    mode_ = market_phase ? phase : "compose";

    const std::string key =
        dump(json::array({island::value_at(view, "matchId"), island::value_at(view, "version"), island::value_at(view, "selfSeat"), phase}));
    // Remaining times become fixed points in time once per key. Otherwise the same view read again
    // would push the end back: 7000 ms left at time 1000 gives 8000, but reading the same 7000 at
    // time 3000 would give 10000.
    if (key != deadline_key_) {
        deadline_key_ = key;
        phase_deadline_ = now_ms() + island::whole(view, "remainingMs", 0, 24LL * 3600 * 1000, 0);
        bidder_deadline_ = now_ms() + island::whole(auction, "bidderRemainingMs", 0, 24LL * 3600 * 1000, 0);
    }
    // Set before the rebuild below, so the newly made gavel picks up the pulse on its first tick.
    if (raised_ && !reduced_motion) pulse_start_ = now_ms();
    if (mode_ == "compose") {
        const std::vector<int> seats = partners(view);
        // Keeps the chosen partner while that seat can still trade, otherwise takes the first
        // candidate, or -1 if there is none. The partner is part of the signature, so a forced
        // change rebuilds the form.
        if (std::find(seats.begin(), seats.end(), partner_) == seats.end()) partner_ = seats.empty() ? -1 : seats.front();
    }
    // Compared as values; the view is kept only when the panel shows it anew.
    json signature = json::array({island::value_at(view, "matchId"), island::value_at(view, "turnId"), phase, market, online,
                                  I18n::locale(), partner_});
    // With nothing new to show, the widgets stay, and with them a half-composed offer. Only the
    // send button is checked again, as `busy_` may have just changed.
    if (signature == signature_) {
        update_send();
        return;
    }
    signature_ = std::move(signature);
    view_ = view;
    rebuild();
}

// Reads only `view_` and `mode_` and leaves the signature alone; callers that want the next view
// to rebuild too clear it themselves.
void IslandMarketPanel::rebuild() {
    ++rebuilds_;
    ScrollColumn::empty(body());
    ScrollColumn::empty(footer_);
    // Both pointers refer to widgets that were just emptied out. `tick` and `update_send` test
    // them for null, so they must be reset before the builders run.
    gavel_ = nullptr;
    send_ = nullptr;
    const json market = read_record(view_, "market");
    if (mode_ == "auction") build_auction(read_record(market, "auction"));
    else if (mode_ == "trade") build_trade(read_record(market, "trade"));
    else build_compose();
    lay_out();
    // Fills the timer text straight away and switches the new buttons off if the deadline has
    // already passed.
    tick(now_ms());
}

QString IslandMarketPanel::seat_text(int seat) const {
    return island::fmt("P%d · %s", {seat + 1, island::player_name(island::player_at(view_, seat), 24).toStdString()});
}

json IslandMarketPanel::cell(int index) const {
    const json board = read_list(view_, "board");
    // An index outside the board, such as the -1 used for "no plot", gives an empty object instead
    // of an error.
    if (index < 0 || index >= island::MAX_CELLS || static_cast<size_t>(index) >= board.size()) return json::object();
    return board[static_cast<size_t>(index)].is_object() ? board[static_cast<size_t>(index)] : json::object();
}

int IslandMarketPanel::cash_of(int seat) const {
    // Kept within zero and the largest `int`, because the result also serves as a spin box limit.
    return static_cast<int>(std::clamp<int64_t>(island::coins(island::player_at(view_, seat), "cash"), 0, INT32_MAX));
}

// Builds the picture and texts at the top of the page. On a compact layout the row stays visible
// only in an auction, which leaves the little height to the trade and compose forms.
QWidget* IslandMarketPanel::hero(const QString& picture, const QString& headline, const QString& text) {
    QWidget* row = UiKit::hbox(14);
    row->setObjectName(QStringLiteral("MarketHero"));
    const int size = compact_ ? (mode_ == "auction" ? 78 : 48) : 136;
    PictureRect* thumbnail = UiKit::texture_rect(pictures_->preview(picture, size), {size, size});
    thumbnail->setFixedSize(size, size);
    UiKit::add(row, thumbnail, 0, Qt::AlignTop);
    if (picture == QLatin1String("gavel")) {
        // Remembered with its resting size, so `tick` can scale from that size and return to it
        // exactly.
        gavel_ = thumbnail;
        gavel_size_ = size;
    }
    QWidget* lines = UiKit::vbox(4);
    Caption* top = wrapped(UiKit::raw_label(headline, 20, UiKit::YELLOW, true));
    top->setObjectName(QStringLiteral("MarketHeadline"));
    UiKit::add(lines, top);
    Caption* under = wrapped(UiKit::raw_label(text, 13, UiKit::CREAM));
    under->setObjectName(QStringLiteral("MarketHeroText"));
    UiKit::add(lines, under);
    UiKit::add(row, lines, 1);
    row->setVisible(!compact_ || mode_ == "auction");
    return row;
}

Pressable* IslandMarketPanel::footer_button(const QString& name, const QString& text, const QString& action, json payload,
                                            bool enabled, bool primary) {
    // The action and payload are copied into the click handler, so a button keeps sending what it
    // was built with until the next rebuild replaces it.
    Pressable* button = island::text_button(text, [this, action, payload] { send(action, payload); },
                                            primary ? island::Face::Yellow : island::Face::Dark, 50);
    button->setObjectName(name);
    // Evaluated once, when the button is made; the offer's send button is later kept up to date by
    // `update_send`.
    island::set_usable(button, enabled && online_ && !busy_);
    UiKit::add(footer_, button, 1);
    return button;
}

void IslandMarketPanel::send(const QString& action, const json& payload) {
    if (busy_ || !online_) return;
    // Set before the signal goes out. A receiver that delivers a new view directly clears the flag
    // in `consume_view`, and setting it afterwards would leave the panel waiting.
    busy_ = true;
    disable_footer();
    // An offer is taken from `offer_` at the moment of the click, since its inputs change after
    // the button is built. The other actions use the payload fixed at build time.
    emit requested(action, action == QLatin1String("trade_offer") ? offer_ : payload);
}

void IslandMarketPanel::disable_footer() {
    for (Pressable* button : footer_->findChildren<Pressable*>()) island::set_usable(button, false);
}

void IslandMarketPanel::build_auction(const json& auction) {
    title_->setText(island::tr("海岛拍卖"));
    const std::string id = read_string(auction, "id");
    const int64_t amount = std::max<int64_t>(0, island::coins(auction, "amount"));
    // A negative high seat means no bid has been made yet, and the text says so in place of a
    // name.
    const int high = island::seat_at(auction, "highSeat");
    const int bidder = island::seat_at(auction, "bidderSeat");
    const QString leader = high < 0 ? island::tr("尚无人出价") : seat_text(high);
    UiKit::add(body(), hero(QStringLiteral("gavel"), island::fmt("当前报价 %d 金币", {amount}),
                            island::fmt("最高出价：%s\n轮到 P%d · %s\n每位 7 秒 · 全场最多 45 秒",
                                        {leader.toStdString(), bidder + 1,
                                         island::player_name(island::player_at(view_, bidder), 24).toStdString()})));

    const json plot = cell(whole_int(auction, "propertyIndex", 0, island::MAX_CELLS - 1, -1));
    Panel* card = new Panel(UiKit::box(QColor::fromRgbF(1, 1, 1, 0.07f), 16, UiKit::GLASS_BORDER, 1));
    card->setObjectName(QStringLiteral("AuctionPlot"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    const int size = compact_ ? 78 : 112;
    // The plot is pictured at level 1 because, as the text beside it says, a sale builds a
    // first-level house.
    PictureRect* building = UiKit::texture_rect(pictures_->building(1, size, BUILDING_TINT), {size, size});
    building->setFixedSize(size, size);
    row->addWidget(building);
    auto* lines = new QVBoxLayout;
    lines->addWidget(UiKit::raw_label(qs(I18n::place(read_string(plot, "name"))), 17, UiKit::WHITE, true));
    lines->addWidget(UiKit::raw_label(
        island::fmt("参考地价 %d · 初始租金 %d", {island::coins(plot, "price"), island::coins(plot, "baseRent")}), 13, UiKit::CREAM));
    lines->addWidget(wrapped(UiKit::raw_label(island::tr("成交建造一级小屋 · 弃拍后不能再次加入"), 13, SOFT_TEXT)));
    row->addLayout(lines, 1);
    UiKit::add(body(), card);

    std::vector<int> passed;
    // Seats that are not whole numbers in range are dropped, so the search below compares real
    // seats only.
    for (const json& seat : read_list(auction, "passed"))
        if (const auto s = whole_number(seat, 0, island::MAX_SEATS - 1)) passed.push_back(static_cast<int>(*s));
    QWidget* tags = UiKit::hbox(6);
    const json players = island::players_of(view_);
    for (size_t s = 0; s < players.size(); ++s) {
        // A player's position in the list is the seat number; bankrupt players get no tag, but the
        // numbering still counts them.
        const int seat = static_cast<int>(s);
        if (read_bool(players[s], "bankrupt")) continue;
        // The order of the tests sets the priority: having passed hides the rest, and a seat that
        // both leads and is due to bid is shown as leading.
        const char* status = std::find(passed.begin(), passed.end(), seat) != passed.end() ? "已弃拍"
                             : seat == high                                                 ? "领先"
                             : seat == bidder                                               ? "竞价中"
                                                                                            : "等待";
        const QColor tint = island::seat_color(seat);
        Panel* tag = UiKit::tag(island::fmt("P%d · %s", {seat + 1, I18n::text(status)}), tint.darker(160), tint, 13);
        tag->setObjectName(QStringLiteral("AuctionSeat_%1").arg(seat));
        UiKit::add(tags, tag);
    }
    UiKit::add(tags, UiKit::spacer());
    UiKit::add(body(), tags);
    UiKit::add(body(), wrapped(UiKit::raw_label(island::tr("出价不立即扣款，仅成交赢家支付；金币不足不能加价。"), 13, SOFT_TEXT)));

    const int self = island::self_seat(view_);
    // Without the sign test, a viewer with no seat could match an auction with no bidder.
    const bool bidding = self >= 0 && self == bidder;
    const int cash = cash_of(self);
    footer_button(QStringLiteral("AuctionPass"), island::tr("弃拍"), QStringLiteral("auction_pass"), {{"marketId", id}}, bidding);
    // The payload carries the full bid and not the step. With 100 on the table the buttons offer
    // 110 and 150, and a bidder holding 120 can use only the first.
    for (int step : {10, 50})
        footer_button(QStringLiteral("AuctionBid%1").arg(step), island::fmt("出价 %d", {amount + step}),
                      QStringLiteral("auction_bid"), {{"marketId", id}, {"amount", amount + step}},
                      bidding && cash >= amount + step, true);
}

// One builder serves both sides: `offerer` decides which half of the trade counts as handed over
// and which as received.
QWidget* IslandMarketPanel::trade_side(const json& trade, int seat, bool offerer) {
    const QColor tint = island::seat_color(seat);
    Panel* card = framed(tint);
    card->setObjectName(QStringLiteral("TradeSide_%1").arg(seat));
    card->layout()->addWidget(UiKit::raw_label(seat_text(seat), 16, tint, true));
    const int index = whole_int(trade, offerer ? "giveProperty" : "takeProperty", -1, island::MAX_CELLS - 1, -1);
    const json plot = cell(index);
    // An index whose cell comes back empty is treated like no plot at all.
    if (index >= 0 && !plot.empty()) {
        const int level = whole_int(plot, "level", 0, 3, 0);
        const int size = compact_ ? 48 : 112;
        // An unbuilt plot of level 0 borrows the picture of level 1, while the text still prints
        // level 0.
        PictureRect* building = UiKit::texture_rect(pictures_->building(std::max(1, level), size, tint), {size, size});
        building->setFixedSize(size, size);
        card->layout()->addWidget(building);
        card->layout()->addWidget(UiKit::raw_label(
            island::fmt("交付：%s · %d 级", {I18n::place(read_string(plot, "name")), level}), 14, UiKit::WHITE, true));
        card->layout()->addWidget(UiKit::raw_label(island::fmt("地产估值 %d", {property_value(plot)}), 13, UiKit::CREAM));
    } else {
        card->layout()->addWidget(UiKit::raw_label(island::tr("不含地产"), 14, UiKit::CREAM));
    }
    const int64_t give = std::max<int64_t>(0, island::coins(trade, "giveCash"));
    const int64_t take = std::max<int64_t>(0, island::coins(trade, "takeCash"));
    // With 100 given and 30 taken, an offerer holding 500 pays 100, receives 30 and ends at 430.
    // For the other side the roles swap, so 200 becomes 270.
    const int64_t paid = offerer ? give : take, received = offerer ? take : give;
    card->layout()->addWidget(UiKit::raw_label(island::fmt("支付 %d 金币 · 收到 %d 金币", {paid, received}), 13, UiKit::CREAM));
    Caption* balance = UiKit::raw_label(
        island::fmt("交易后余额 %d", {island::coins(island::player_at(view_, seat), "cash") - paid + received}), 14, UiKit::YELLOW, true);
    balance->setObjectName(QStringLiteral("TradeBalance_%1").arg(seat));
    card->layout()->addWidget(balance);
    return card;
}

void IslandMarketPanel::build_trade(const json& trade) {
    title_->setText(island::tr("交易确认"));
    // A viewer who gets no trade record sees a waiting text and no buttons.
    if (trade.empty()) {
        UiKit::add(body(), hero(QStringLiteral("contract"), island::tr("伙伴正在协商"),
                                island::tr("报价仅双方可见，确认后全员同步成交结果。")));
        return;
    }
    const std::string id = read_string(trade, "id");
    const int from = island::seat_at(trade, "fromSeat");
    const int to = island::seat_at(trade, "toSeat");
    UiKit::add(body(), hero(QStringLiteral("contract"), island::tr("确认这份报价"),
                            island::tr("确认前检查双方交付与交易后余额；接受即完成交换。")));
    QWidget* sides = UiKit::hbox(10);
    if (from >= 0) UiKit::add(sides, trade_side(trade, from, true), 1);
    if (to >= 0) UiKit::add(sides, trade_side(trade, to, false), 1);
    UiKit::add(body(), sides);
    const int self = island::self_seat(view_);
    // The receiving seat may accept or reject, the offering seat may only withdraw, and other
    // viewers see the cards without buttons.
    if (self >= 0 && self == to) {
        footer_button(QStringLiteral("RejectTrade"), island::tr("拒绝"), QStringLiteral("trade_reject"), {{"marketId", id}}, true);
        footer_button(QStringLiteral("AcceptTrade"), island::tr("接受并成交"), QStringLiteral("trade_accept"), {{"marketId", id}},
                      true, true);
    } else if (self >= 0 && self == from) {
        footer_button(QStringLiteral("CancelTrade"), island::tr("撤回报价"), QStringLiteral("trade_cancel"), {{"marketId", id}}, true);
    }
}

// Takes the view as an argument because `consume_view` needs the list before it decides whether to
// store that view in `view_`.
std::vector<int> IslandMarketPanel::partners(const json& view) {
    std::vector<int> seats;
    const int self = island::self_seat(view);
    const json players = island::players_of(view);
    for (size_t s = 0; s < players.size(); ++s) {
        const json& player = players[s];
        if (static_cast<int>(s) == self || !player.is_object() || read_bool(player, "bankrupt")) continue;
        // A player without an "online" field counts as online; only an explicit false excludes the
        // seat.
        if (!read_bool(player, "online", true)) continue;
        seats.push_back(static_cast<int>(s));
    }
    return seats;
}

// Makes the inputs for one side. They write into `offer_` only when changed, so their starting
// values must match the ones `build_compose` puts there.
QWidget* IslandMarketPanel::compose_side(const QString& heading, int seat, bool own) {
    const QColor tint = island::seat_color(seat);
    Panel* card = framed(tint);
    card->setObjectName(own ? QStringLiteral("ComposeOwn") : QStringLiteral("ComposePartner"));
    card->layout()->addWidget(UiKit::raw_label(heading + QStringLiteral(" · ") + seat_text(seat), 15, tint, true));
    auto* plots = new QComboBox;
    plots->setObjectName(own ? QStringLiteral("GiveProperty") : QStringLiteral("TakeProperty"));
    // The first entry carries -1 for no plot; the others carry their board index. It becomes the
    // current entry before the handler is connected, so filling the list does not touch the offer.
    plots->addItem(island::tr("不含地产"), -1);
    const json board = read_list(view_, "board");
    for (size_t i = 0; i < board.size() && i < static_cast<size_t>(island::MAX_CELLS); ++i) {
        const json& c = board[i];
        // Only plots owned by this seat and free of a mortgage are listed.
        if (read_string(c, "kind") != "property" || island::seat_at(c, "owner") != seat || island::coins(c, "mortgage") != 0)
            continue;
        plots->addItem(island::fmt("%s · %d 级", {I18n::place(read_string(c, "name")), island::whole(c, "level", 0, 3, 0)}),
                       static_cast<int>(i));
    }
    // The handlers capture this pointer by value, which is sound because it points at a string
    // literal and not at a local buffer.
    const char* plot_key = own ? "giveProperty" : "takeProperty";
    connect(plots, &QComboBox::currentIndexChanged, this, [this, plots, plot_key] {
        offer_[plot_key] = plots->currentData().toInt();
        update_send();
    });
    card->layout()->addWidget(plots);
    const int cash = cash_of(seat);
    card->layout()->addWidget(UiKit::raw_label(island::fmt("金币 · 当前余额 %d", {cash}), 13, UiKit::CREAM));
    auto* coins = new QSpinBox;
    coins->setObjectName(own ? QStringLiteral("GiveCash") : QStringLiteral("TakeCash"));
    // The limit is the smaller of the field's maximum and the player's cash, so the input cannot
    // go above the balance shown.
    coins->setRange(0, std::min(MAX_CASH_FIELD, cash));
    coins->setSingleStep(10);
    const char* cash_key = own ? "giveCash" : "takeCash";
    connect(coins, &QSpinBox::valueChanged, this, [this, cash_key](int value) {
        offer_[cash_key] = value;
        update_send();
    });
    card->layout()->addWidget(coins);
    return card;
}

void IslandMarketPanel::build_compose() {
    title_->setText(island::tr("发起交易"));
    const std::vector<int> seats = partners(view_);
    if (seats.empty()) {
        Caption* none = wrapped(UiKit::raw_label(island::tr("暂无可交易的伙伴"), 15, SOFT_TEXT));
        none->setObjectName(QStringLiteral("NoTradePartner"));
        UiKit::add(body(), none);
        // Returning here leaves `send_` null, and `update_send` then does nothing.
        return;
    }
    UiKit::add(body(), hero(QStringLiteral("contract"), island::tr("地产与金币，谈一笔好生意"),
                            island::tr("双方各选至多一块未抵押地产和金币；建筑保留等级。每回合一次报价，对方有 20 秒确认。")));
    auto* picker = new QComboBox;
    picker->setObjectName(QStringLiteral("TradePartner"));
    for (int seat : seats) picker->addItem(seat_text(seat), seat);
    // Done before the handler is connected; otherwise selecting the kept partner would start
    // another rebuild.
    picker->setCurrentIndex(static_cast<int>(std::find(seats.begin(), seats.end(), partner_) - seats.begin()));
    connect(picker, &QComboBox::currentIndexChanged, this, [this, picker] {
        partner_ = picker->currentData().toInt();
        offer_ = json::object();
        // Rebuilt on the next turn: the picker that sent this is among what the rebuild frees.
        QMetaObject::invokeMethod(this, [this] {
            signature_ = json();
            // The panel may have been hidden or its mode cleared between the choice and this
            // queued call, so both are checked again.
            if (isVisible() && !mode_.empty()) rebuild();
        }, Qt::QueuedConnection);
    });
    UiKit::add(body(), picker);
    // Starts over on each rebuild, in step with the newly made inputs. The partner's seat goes in
    // here, so changing partner needs a new form.
    offer_ = {{"toSeat", partner_}, {"giveProperty", -1}, {"takeProperty", -1}, {"giveCash", 0}, {"takeCash", 0}};
    QWidget* sides = UiKit::hbox(10);
    UiKit::add(sides, compose_side(island::tr("我方交付"), island::self_seat(view_), true), 1);
    UiKit::add(sides, compose_side(island::tr("对方交付"), partner_, false), 1);
    UiKit::add(body(), sides);
    UiKit::add(body(), wrapped(UiKit::raw_label(island::tr("发送后暂停原回合；双方资产锁定。接受时再次检查归属、抵押和余额。"), 13,
                                                SOFT_TEXT)));
    // Starts disabled because neither side contains anything yet. The empty payload is a
    // placeholder: `send` uses `offer_` for this action.
    send_ = footer_button(QStringLiteral("SendTrade"), island::tr("发送报价"), QStringLiteral("trade_offer"), json::object(), false,
                          true);
}

void IslandMarketPanel::update_send() {
    if (!send_) return;
    // The range starts at 0, so -1 does not count as a plot while board index 0 does. Both sides
    // must contain something: 100 coins against no plot and no coins leaves the button off.
    const bool gives = read_whole(offer_, "giveProperty", 0, island::MAX_CELLS).has_value() ||
                       island::coins(offer_, "giveCash") > 0;
    const bool takes = read_whole(offer_, "takeProperty", 0, island::MAX_CELLS).has_value() ||
                       island::coins(offer_, "takeCash") > 0;
    island::set_usable(send_, online_ && !busy_ && gives && takes);
}

void IslandMarketPanel::tick(int64_t now) {
    if (isHidden() || mode_.empty()) return;
    // Rounds up, so 6001 ms shows 7 s, the last millisecond still shows 1 s, and 0 appears only
    // when the time is up.
    const auto seconds = [now](int64_t deadline) { return (std::max<int64_t>(0, deadline - now) + 999) / 1000; };
    timer_->setText(mode_ == "auction" ? island::fmt("本轮竞价 %d s · 全场 %d s", {seconds(bidder_deadline_), seconds(phase_deadline_)})
                                       : island::fmt("%d s", {seconds(phase_deadline_)}));
    // Running out of time only disables the buttons; nothing is sent, and the next step has to
    // come from a new view. In an auction the bidder's deadline counts as well as the overall one.
    if (now >= phase_deadline_ || (mode_ == "auction" && now >= bidder_deadline_)) disable_footer();
    if (pulse_start_ >= 0 && gavel_) {
        const double t = double(now - pulse_start_) / PULSE_MS;
        // Half a sine wave: no growth at the start, 12 percent halfway, and back to none at the
        // end. A gavel of 78 reaches 87 at its peak. Each size is worked out from the resting
        // size, so the growth does not add up over ticks.
        const double grow = t >= 1 ? 1.0 : 1 + 0.12 * std::sin(M_PI * t);
        const int size = static_cast<int>(std::lround(gavel_size_ * grow));
        gavel_->setFixedSize(size, size);
        if (t >= 1) pulse_start_ = -1;
    } else if (pulse_start_ >= 0 && now - pulse_start_ >= PULSE_MS) {
        // With no gavel on screen, a pulse that has run its time is dropped, so it does not linger
        // into a later auction.
        pulse_start_ = -1;
    }
}

void IslandMarketPanel::lay_out() {
    const QSizeF area = design_size();
    const bool compact = area.height() < COMPACT_BELOW;
    if (compact != compact_) {
        // Stored before the rebuild, which calls `lay_out` again. The inner call then finds no
        // change and places the box, so the recursion ends there and the outer call can return.
        compact_ = compact;
        if (isVisible() && !mode_.empty()) {
            // Sizes depend on compactness, which is not in the signature; clearing it lets the
            // next view rebuild as well.
            signature_ = json();
            rebuild();
            return;
        }
    }
    // An area of 600 by 400 gives a box of 576 by 376. The lower limits win on very small areas,
    // where the box may be larger than the space.
    place_centred(box_, QSizeF(std::min(780.0, std::max(280.0, area.width() - 24)),
                               std::min(680.0, std::max(240.0, area.height() - 24))));
}

}  // namespace jz
