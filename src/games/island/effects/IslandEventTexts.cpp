/*
 * Builds the translated wording and the destination colour of a card from an event record and the
 * current view. The public methods each read the event afresh and choose their own pattern; names
 * and places come from the players and board of the view, through who() and place(). The view is
 * held by reference, so it must outlive the object, and the texts follow whatever it contains at
 * the time of the call. Missing numbers take a fallback instead of stopping the text.
 */
#include "IslandEventTexts.h"

#include <map>

#include "JsonRead.h"
#include "I18n.h"
#include "IslandActivityBar.h"
#include "IslandEventQueue.h"
#include "IslandItemTable.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"

namespace jz {

namespace {

constexpr int64_t MAX = IslandEventQueue::MAX_ID;

// Seats and route indexes are read with a fallback of -1 in most places, so that a missing one
// fails the later range tests instead of passing for seat 0 or the first cell. Amounts keep the
// default 0.
int64_t num(const json& event, const char* key, int64_t fallback = 0) {
    return read_whole(event, key, -MAX, MAX).value_or(fallback);
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Gives nullopt for an unknown type and also for the four types that title() keeps in a map of its
// own, such as item_used, so a caller must handle the empty case.
std::optional<std::string> IslandEventTexts::title_source(const std::string& type) {
    static const std::map<std::string, std::string> TITLES{
        {"trade", "交易成交"},      {"public_event", "公共活动"}, {"bank_redeem", "银行赎回"}, {"ferry", "环岛渡船"},
        {"mortgage", "抵押地产"},   {"redeem", "赎回地产"},       {"sell", "出售地产"},        {"purchase", "采购道具"},
        {"debt", "筹措金币"},       {"turn", "准备出发"},         {"start", "经过起点"},       {"coin", "潮汐金币"},
        {"gift", "海岛礼物"},       {"chance", "漂流瓶"},         {"dice", "幸运浪花"},        {"rent", "支付租金"},
        {"chance_fee", "漂流瓶费用"}, {"buy", "购入地产"},        {"upgrade", "房屋升级"},     {"offer", "发现无主地产"},
        {"skip", "暂不购买"},       {"home", "欢迎回家"},         {"finished", "海岛首富"}};
    const auto it = TITLES.find(type);
    return it == TITLES.end() ? std::nullopt : std::optional<std::string>(it->second);
}

int IslandEventTexts::viewer() const { return island::self_seat(_view); }

// The tests run from the most specific: the auction flag wins over the type, then come the titles
// of title()'s own map, then the rent title for the receiver, then the shared table. An unknown
// type ends with the general island event title.
QString IslandEventTexts::title(const json& event) const {
    const std::string type = read_string(event, "type");
    static const std::map<std::string, std::string> OWN{
        {"item_used", "使用道具"}, {"item_received", "海岛新道具"}, {"waiver", "免租生效"}, {"roadblock", "遇到路障"}};
    if (read_bool(event, "auction")) return island::tr("竞拍成交");
    if (const auto it = OWN.find(type); it != OWN.end()) return island::tr(it->second);
    // A missing targetSeat reads as -1, the same number as a viewer without a seat. The viewer()
    // >= 0 test keeps those two from matching; everyone but the receiver sees the payer's title.
    if (type == "rent" && viewer() >= 0 && num(event, "targetSeat", -1) == viewer()) return island::tr("收到租金");
    return island::tr(title_source(type).value_or("海岛事件"));
}

// Seats count from 0 but are shown from 1, so seat 2 begins with "P3". A seat outside the player
// list, including the -1 of a missing field, or an entry that is no object gives the general
// traveller name.
QString IslandEventTexts::who(int64_t seat) const {
    const json players = island::players_of(_view);
    if (seat < 0 || seat >= static_cast<int64_t>(players.size()) || !players[size_t(seat)].is_object())
        return island::tr("海岛旅人");
    return QStringLiteral("P%1 · %2%3")
        .arg(seat + 1)
        .arg(island::player_name(players[size_t(seat)], 16))
        .arg(seat == viewer() ? island::tr(" · 你") : QString());
}

// Returns an empty string when routeIndex is missing or beyond the board, or when the view has no
// board array. Callers insert the result as it is.
QString IslandEventTexts::place(const json& event) const {
    const json board = island::value_at(_view, "board");
    const int64_t index = num(event, "routeIndex", -1);
    if (!board.is_array() || index < 0 || index >= static_cast<int64_t>(board.size())) return {};
    return qs(I18n::place(read_string(board[size_t(index)], "name")));
}

// Works down the types until one returns. The place is looked up once at the top since many
// branches use it, and the seat's name only after the branches that don't need it. A type with no
// branch gives an empty string.
QString IslandEventTexts::describe(const json& event) const {
    const std::string type = read_string(event, "type");
    const std::string where = place(event).toStdString();
    // Lets each branch pass a braced list of mixed strings and numbers. The order of the list must
    // follow the order of the placeholders in the pattern.
    const auto fill = [](std::string_view pattern, std::vector<json> args) { return island::fmt(pattern, std::move(args)); };
    if (type == "public_event")
        return island::tr(read_string(event, "stage") == "announced" ? "预告：" : "生效：") +
               IslandActivityBar::describe(island::value_at(event, "activity"));
    if (type == "bank_redeem") return fill("%s · 已按本金赎回\n恢复收租和组合加成", {where});
    if (type == "ferry") return fill("已抵达 %d 号码头\n本次航程不触发其他格子", {num(event, "destination")});
    if (type == "mortgage") return fill("%s · 已抵押\n借入本金计入负债，停止收租", {where});
    if (type == "sell") return fill("%s · 地产已归还\n所示金额已扣除抵押本金", {where});
    if (type == "redeem") return fill("%s · 已归还本金与手续费\n恢复收租和组合加成", {where});
    if (type == "purchase") return island::tr("新道具已放入背包\n具体道具仅购买者可见");
    if (type == "debt") return fill("应付 %d 金币，正在筹款\n可抵押、出售地产后全额偿付", {num(event, "owed")});
    if (type == "item_used") {
        // An item type that the table does not hold gives a null row, and the general item name is
        // shown.
        const IslandItemRow* row = IslandItemTable::find(read_string(event, "itemType"));
        return island::tr(row ? row->name : "海岛道具") + island::tr(read_bool(event, "blocked") ? " · 被护盾抵消" : " · 已生效");
    }
    if (type == "item_received") return island::tr("新道具已放入背包\n背包内容仅自己可见");
    if (type == "waiver") return island::tr("免租券已消耗\n本次租金全免，房东不收取补款");
    if (type == "roadblock")
        return island::tr("路障已移除\n") +
               island::tr(read_bool(event, "shieldConsumed") ? "护盾抵消了第一个路障" : "停在实际落点，正常结算");
    // Owed and amount are separate fields, so a payer who owes 120 and pays 80 sees both figures.
    if (type == "rent")
        return fill("向 %s付租\n%s · 应付 %d／实付 %d",
                    {who(num(event, "targetSeat", -1)).toStdString(), where, num(event, "owed"), num(event, "amount")});
    if (type == "chance_fee") return fill("%s · 应付 %d／实付 %d\n金币交给系统", {where, num(event, "owed"), num(event, "amount")});
    if (type == "trade")
        return fill("与 %s 成交\n交付 %d 金币 · 收到 %d 金币",
                    {who(num(event, "targetSeat", -1)).toStdString(), num(event, "giveCash"), num(event, "takeCash")});
    if (type == "buy") return fill("%s · 建立 1 级小屋\n租金 %d 金币", {where, num(event, "rent")});
    // The event carries the level after the upgrade: level 3 is shown as "2 → 3".
    if (type == "upgrade")
        return fill("%s · %d → %d 级\n租金升至 %d 金币", {where, num(event, "level") - 1, num(event, "level"), num(event, "rent")});
    if (type == "offer") return fill("%s\n地价 %d · 租金 %d · 可在下方购买", {where, num(event, "price"), num(event, "rent")});
    if (type == "skip") return fill("%s · 仍可购买，没有扣费", {where});
    if (type == "home") return fill("%s · 你的 %d 级地产\n无需支付租金", {where, num(event, "level")});
    // Winners come from the view, not from the event, and may be several. Entries that are not
    // valid seat numbers are skipped.
    if (type == "finished") {
        QStringList names;
        const json winners = island::value_at(_view, "winners");
        if (winners.is_array())
            for (const json& seat : winners)
                if (const auto s = whole_number(seat, 0, island::MAX_SEATS - 1)) names << who(*s);
        // With no usable winner in the view, the event's own seat is named; if that is missing
        // too, who(-1) supplies the traveller name.
        if (names.isEmpty()) names << who(num(event, "seat", -1));
        QString reason;
        if (event.contains("reasonMessage"))
            reason = qs(I18n::render(event["reasonMessage"]));
        else
            reason = island::tr(has_string(event, "reason") ? read_string(event, "reason") : "本局已经结束");
        return names.join(QStringLiteral("、")) + "\n" + reason;
    }
    const QString name = who(num(event, "seat", -1));
    if (type == "turn") {
        QString state;
        // A summary card describes where the match stands now, so its text comes from the phase of
        // the view. An ordinary turn event only tells whether the viewer is the one to roll.
        if (IslandEventQueue::is_summary(event)) {
            const std::string phase = island::phase_of(_view);
            state = island::tr(phase == "roll"    ? "等待掷骰"
                               : phase == "offer" ? "可在下方选择购买"
                               : phase == "end"   ? "可升级或结束回合"
                                                  : "欢迎来到酷噜海岛");
        } else {
            state = island::tr(num(event, "seat", -1) == viewer() ? "轮到你掷骰" : "准备下一段旅程");
        }
        return name + QStringLiteral(" · ") + state;
    }
    if (type == "start") return place(event) + QStringLiteral(" · ") + island::tr("起点奖励到账");
    if (type == "coin" || type == "gift" || type == "chance" || type == "dice")
        return place(event) + QStringLiteral(" · ") + island::tr("金币奖励到账");
    return {};
}

// The sign follows the type, not the number. A payment without an amount still shows a zero, while
// another event without the field shows nothing.
QString IslandEventTexts::value(const json& event) const {
    if (IslandEventQueue::is_payment(read_string(event, "type"))) return island::fmt("−%d 金币", {num(event, "amount")});
    if (event.contains("amount")) return island::fmt("+%d 金币", {num(event, "amount")});
    return {};
}

// The balance part depends on "before" being present, and the bankruptcy note is added
// independently of it.
QString IslandEventTexts::receipt(const json& event) const {
    QString text;
    if (event.contains("before")) text = island::fmt("余额 %d → %d", {num(event, "before"), num(event, "after")});
    if (read_bool(event, "bankrupt")) text += island::tr(" · 资金不足，本次旅程结束");
    return text;
}

// A target seat of 1 with amount 80 gives "P2", the place and +80 on the second line. Without a
// target, the tag names either the building investment or the system as the receiver.
QString IslandEventTexts::tag(const json& event) const {
    const int64_t target = num(event, "targetSeat", -1);
    if (target >= 0) return island::fmt("P%d · %s\n实收 +%d", {target + 1, place(event).toStdString(), num(event, "amount")});
    const std::string type = read_string(event, "type");
    return place(event) + "\n" + island::tr(type == "buy" || type == "upgrade" ? "建造投入" : "系统收款");
}

// A valid target seat decides first. Buying, upgrading and coming home have the acting seat's own
// colour, and the rest get gold.
QColor IslandEventTexts::target_color(const json& event) const {
    const int64_t target = num(event, "targetSeat", -1);
    if (target >= 0 && target <= 5) return island::seat_color(int(target));
    const std::string type = read_string(event, "type");
    // The fallback is 0 here, not -1, so a missing seat still yields a seat colour.
    if (type == "buy" || type == "upgrade" || type == "home") return island::seat_color(int(num(event, "seat", 0)));
    return GOLD;
}

}  // namespace jz
