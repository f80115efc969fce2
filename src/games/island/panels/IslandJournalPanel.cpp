/*
 * Shows either the ranking from the view or the event history from the journal in one shared
 * scroll column. Opening sets the page, shows the panel and passes the view to `consume_view`,
 * which filters the records and compares them with the last signature before it touches a widget.
 * Ranking cards are built afresh on each rebuild, while history cards live in a pool that is
 * refilled and partly hidden. The records on display are held inside the signature, and the kept
 * view supplies the phase, names and winners.
 */
#include "IslandJournalPanel.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "JsonRead.h"
#include "I18n.h"
#include "I18nService.h"
#include "IslandButtons.h"
#include "IslandEventJournal.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "UiKit.h"
#include "ScrollColumn.h"

namespace jz {

namespace {

const QColor SOFT_TEXT{0xc9, 0xcd, 0xec};
const QColor PAYMENT{0xff, 0xbc, 0x9b};
const QColor INCOME{0xa2, 0xe8, 0xbb};

Caption* wrapped(Caption* caption) {
    caption->setWordWrap(true);
    return caption;
}

// A type in the table keeps its own symbol whatever `payment` says, so "rent" gives the minus sign
// by itself. Other types fall back to minus for a payment and plus for the rest.
QString symbol_for(const std::string& type, bool payment) {
    static const std::pair<const char*, const char*> SYMBOLS[] = {
        {"buy", "⌂"},    {"upgrade", "↑"},      {"rent", "−"}, {"trade", "⇄"},         {"ferry", "≈"},
        {"finished", "★"}, {"public_event", "☀"}, {"turn", "➜"}, {"gift", "◆"}, {"item_received", "◆"},
        {"item_used", "✦"}};
    for (const auto& [key, symbol] : SYMBOLS)
        if (type == key) return QString::fromUtf8(symbol);
    return payment ? QStringLiteral("−") : QStringLiteral("+");
}

}  // namespace

IslandJournalPanel::IslandJournalPanel(QWidget* parent)
    : IslandOverlay(JOURNAL, QColor::fromRgbF(0.01f, 0.02f, 0.06f, 0.78f), true, parent) {
    box_ = new Panel(UiKit::box(UiKit::NAVY, 24, UiKit::GLASS_BORDER, 1), this);
    box_->setObjectName(QStringLiteral("JournalBox"));
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(18, 14, 18, 16);
    column->setSpacing(8);
    QWidget* header = UiKit::hbox(10);
    heading_ = UiKit::raw_label({}, 22, UiKit::YELLOW, true);
    heading_->setObjectName(QStringLiteral("JournalHeading"));
    UiKit::add(header, heading_, 1);
    Pressable* close = island::text_button(QStringLiteral("×"), [this] { close_panel(); }, island::Face::Yellow, 40, 20);
    close->setObjectName(QStringLiteral("CloseJournal"));
    close->setFixedWidth(76);
    UiKit::add(header, close);
    column->addWidget(header);
    subtitle_ = wrapped(UiKit::raw_label({}, 13, SOFT_TEXT));
    subtitle_->setObjectName(QStringLiteral("JournalSubtitle"));
    column->addWidget(subtitle_);
    motion_row_ = UiKit::hbox(10);
    motion_text_ = UiKit::raw_label({}, 14, UiKit::WHITE);
    UiKit::add(motion_row_, motion_text_, 1);
    column->addWidget(motion_row_);
    // Creates the first switch, since `motion_` is still null here; the getter then has a widget
    // to return before the panel is first opened.
    set_motion_switch(false);
    scroll_ = new ScrollColumn(10);
    scroll_->setObjectName(QStringLiteral("JournalScroll"));
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->column()->setObjectName(QStringLiteral("JournalCards"));
    scroll_->column()->layout()->setContentsMargins(0, 0, 10, 0);
    UiKit::drag_scroll(scroll_);
    // The ranking gets a container of its own so a rebuild can empty it without freeing the pooled
    // event cards, which sit beside it in the same column.
    ranking_ = UiKit::vbox(10);
    UiKit::add(cards(), ranking_);
    empty_line_ = wrapped(UiKit::raw_label({}, 14, SOFT_TEXT));
    UiKit::add(cards(), empty_line_);
    column->addWidget(scroll_, 1);
    continue_ = island::text_button({}, [this] { close_panel(); }, island::Face::Yellow, 52, 17);
    continue_->setObjectName(QStringLiteral("ContinueJourney"));
    column->addWidget(continue_);
    I18nService::connect_changed(this, &IslandJournalPanel::refresh_language);
}

QWidget* IslandJournalPanel::cards() const { return scroll_->column(); }

void IslandJournalPanel::set_motion_switch(bool on) {
    // The switch keeps its own state; a new one shows the effect's state without a signal.
    if (motion_ && motion_->is_on() == on) return;
    // Deleting null does nothing, which covers the first call. The replacement is added at the end
    // of the row, after the text, so it takes the old switch's place.
    delete motion_;
    motion_ = UiKit::toggle(on, [this](bool value) { emit reduced_motion_changed(value); });
    motion_->setObjectName(QStringLiteral("ReducedMotionSwitch"));
    UiKit::add(motion_row_, motion_);
}

void IslandJournalPanel::open_for(const json& view, const IslandEventJournal* journal, const std::string& mode) {
    // A mode other than "history" falls back to the ranking, so `mode_` holds one of just two
    // values.
    mode_ = mode == "history" ? "history" : "ranking";
    journal_ = journal;
    // A null signature cannot equal the array built in `consume_view`, so opening rebuilds even
    // when the data is the same as last time.
    signature_ = json();
    // Must come before `consume_view`, which returns at once while the panel is hidden.
    show();
    raise();
    consume_view(view);
    scroll_->verticalScrollBar()->setValue(0);
    lay_out();
}

void IslandJournalPanel::close_panel() { hide(); }

void IslandJournalPanel::consume_view(const json& view) {
    if (isHidden()) return;
    const bool history = mode_ == "history";
    // The history comes from the journal and not from the view; without a journal it is an empty
    // list and the page shows its empty line.
    json source = history ? (journal_ ? journal_->history_entries() : json::array()) : read_list(view, "leaderboard");
    json records = json::array();
    if (source.is_array()) {
        // The usual case, a list within the limit that holds only objects, is moved over whole.
        // Otherwise objects are copied one by one until the limit: from 70 entries of which two
        // are not objects, the first 64 objects are kept and the rest are dropped.
        const bool clean = source.size() <= MAX_ENTRIES &&
                           std::all_of(source.begin(), source.end(), [](const json& r) { return r.is_object(); });
        if (clean) {
            records = std::move(source);
        } else {
            for (const json& record : source) {
                if (records.size() >= MAX_ENTRIES) break;
                if (record.is_object()) records.push_back(record);
            }
        }
    }
    // Compared as values, not as text: the screen refreshes an open journal four times a second.
    json signature = json::array({island::phase_of(view), std::move(records), I18n::locale()});
    if (signature == signature_) return;
    // Taken over only after the comparison, together with the view, so a skipped refresh leaves
    // both matching what is on screen.
    signature_ = std::move(signature);
    view_ = view;
    ++rebuilds_;
    // A reference into `signature_`, which now owns the records. It must not be assigned again
    // while the cards below are being built.
    const json& shown = signature_[1];

    motion_row_->setVisible(history);
    set_motion_switch(journal_ && journal_->reduced_motion());
    motion_text_->setText(island::tr("减少动效"));
    ScrollColumn::empty(ranking_);
    ranking_->setVisible(!history);
    if (history) {
        build_history(shown);
    } else {
        // An empty history hides the pooled event cards left from the other page. It also writes
        // the history heading and shows the empty line, so the line is hidden next and
        // `build_ranking` has to run last to put its own heading in place.
        build_history(json::array());
        empty_line_->hide();
        build_ranking(shown);
    }
    island::caption_of(continue_)->setText(island::tr(island::phase_of(view_) == "finished" ? "查看海岛" : "继续旅行"));
    lay_out();
}

// Cards follow the order of the records as received; nothing is sorted here, and each card prints
// the rank found in its own entry.
void IslandJournalPanel::build_ranking(const json& records) {
    const bool finished = island::phase_of(view_) == "finished";
    heading_->setText(island::tr(finished ? "海岛荣誉榜" : "海岛首富榜"));
    subtitle_->setText(island::tr("按净资产、现金、未抵押地产数依次排名；完全相同则并列。破产玩家排在最后。"));
    if (finished) UiKit::add(ranking_, winner_banner());
    for (const json& entry : records) UiKit::add(ranking_, rank_card(entry));
}

QWidget* IslandJournalPanel::winner_banner() {
    QStringList names;
    // Entries that are not whole seat numbers in range are skipped, and the list of names is
    // capped at the number of seats.
    for (const json& seat : read_list(view_, "winners")) {
        if (names.size() >= island::MAX_SEATS) break;
        if (const auto s = whole_number(seat, 0, island::MAX_SEATS - 1))
            names << island::player_name(island::player_at(view_, static_cast<int>(*s)), 24);
    }
    Panel* banner = new Panel(UiKit::box(QColor(0xff, 0xd2, 0x3f, 0x38), 18, UiKit::YELLOW, 2));
    banner->setObjectName(QStringLiteral("WinnerBanner"));
    auto* lines = new QVBoxLayout(banner);
    lines->setContentsMargins(16, 12, 16, 12);
    // Two or more collected names choose the shared title; one name, or none, chooses the single
    // one.
    lines->addWidget(UiKit::raw_label(island::tr(names.size() > 1 ? "本局并列首富" : "本局海岛首富"), 15, UiKit::YELLOW, true,
                                      Qt::AlignHCenter));
    lines->addWidget(wrapped(UiKit::raw_label(names.join(island::tr("、")), 22, UiKit::WHITE, true, Qt::AlignHCenter)));
    return banner;
}

QWidget* IslandJournalPanel::rank_card(const json& entry) {
    const int seat = island::seat_at(entry, "seat");
    // A missing rank reads as 0, which is printed as "#0" and cannot make the player a champion.
    const int64_t rank = island::whole(entry, "rank", 1, island::MAX_SEATS, 0);
    const bool bankrupt = read_bool(entry, "bankrupt");
    const QColor tint = seat >= 0 ? island::seat_color(seat) : UiKit::YELLOW;
    QColor edge = tint;
    edge.setAlphaF(0.5f);
    // Rank 1 alone is not enough: a bankrupt player keeps the yellow badge number but gets neither
    // the thick yellow frame nor the "champion" property.
    const bool champion = rank == 1 && !bankrupt;
    Panel* card = new Panel(UiKit::box(QColor::fromRgbF(1, 1, 1, 0.06f), 16, champion ? UiKit::YELLOW : edge, champion ? 2 : 1));
    card->setObjectName(QStringLiteral("RankCard_%1").arg(seat));
    card->setProperty("champion", champion);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    Caption* badge = UiKit::raw_label(QStringLiteral("#%1").arg(rank), 24, rank == 1 ? UiKit::YELLOW : tint, true, Qt::AlignCenter);
    badge->setObjectName(QStringLiteral("RankBadge"));
    badge->setFixedWidth(54);
    row->addWidget(badge);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    // Seats count from 0 in the data and from 1 on screen, so seat 0 reads P1.
    QString who = island::fmt("P%d · %s", {seat + 1, island::player_name(island::player_at(view_, seat), 24).toStdString()});
    // The sign test keeps an entry with no valid seat from matching a viewer who has no seat
    // either.
    if (seat >= 0 && seat == island::self_seat(view_)) who += island::tr(" · 你");
    lines->addWidget(UiKit::raw_label(who, 15, tint, true));
    lines->addWidget(UiKit::raw_label(bankrupt ? island::tr("旅程结束")
                                               : island::fmt("净资产 %d 金币", {island::coins(entry, "netAssets")}),
                                      19, UiKit::WHITE, true));
    lines->addWidget(UiKit::raw_label(island::fmt("现金 %d · 地产 %d · 抵押负债 %d",
                                                  {island::coins(entry, "cash"), island::coins(entry, "propertyValue"),
                                                   island::coins(entry, "debtPrincipal")}),
                                      12, SOFT_TEXT));
    lines->addWidget(UiKit::raw_label(island::fmt("地产 %d 块 · 未抵押 %d 块",
                                                  {island::whole(entry, "propertyCount", 0, island::MAX_CELLS, 0),
                                                   island::whole(entry, "unmortgagedCount", 0, island::MAX_CELLS, 0)}),
                                      12, SOFT_TEXT));
    row->addLayout(lines, 1);
    return card;
}

// Card `i` in the pool shows record `i`. The pool grows to the longest history seen and does not
// shrink, so going from 10 records to 4 refills four cards and hides six.
void IslandJournalPanel::build_history(const json& records) {
    heading_->setText(island::tr("海岛旅行手记"));
    subtitle_->setText(island::fmt("最近 %d 条事件", {records.size()}));
    empty_line_->setText(island::tr("旅程刚刚开始，新的海岛故事会出现在这里。"));
    empty_line_->setVisible(records.empty());
    // The cards are kept and filled again: the journal rebuilds while it is open.
    for (size_t i = 0; i < records.size(); ++i) {
        // As `i` rises by one each time, it can pass the end of the pool by one place only, and a
        // single new card closes the gap.
        if (i == event_cards_.size()) event_cards_.push_back(make_event_card());
        fill_event_card(event_cards_[i], records[i]);
        event_cards_[i].card->show();
    }
    for (size_t i = records.size(); i < event_cards_.size(); ++i) {
        event_cards_[i].card->hide();
        // The name is cleared so that a search by event id does not find a hidden card that still
        // carries an old event.
        event_cards_[i].card->setObjectName(QString());
    }
}

// Makes the widgets without content; `fill_event_card` supplies texts, colours and visibility. The
// card is appended to the scroll column, so the order on screen is the order in which the pool
// grew.
IslandJournalPanel::EventCard IslandJournalPanel::make_event_card() {
    EventCard c;
    c.card = new Panel(UiKit::box(QColor::fromRgbF(1, 1, 1, 0.06f), 16));
    auto* row = new QHBoxLayout(c.card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    c.emblem = UiKit::panel(UiKit::box(Qt::transparent, 12));
    c.emblem->setFixedSize(44, 44);
    c.symbol = UiKit::raw_label({}, 22, UiKit::YELLOW, true, Qt::AlignCenter);
    c.symbol->setObjectName(QStringLiteral("EventSymbol"));
    UiKit::add(c.emblem, c.symbol);
    row->addWidget(c.emblem, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    c.title = UiKit::raw_label({}, 15, UiKit::WHITE, true);
    c.title->setObjectName(QStringLiteral("EventTitle"));
    c.who = UiKit::raw_label({}, 13, UiKit::YELLOW);
    c.description = wrapped(UiKit::raw_label({}, 13, UiKit::CREAM));
    c.amount = UiKit::raw_label({}, 18, INCOME, true);
    c.amount->setObjectName(QStringLiteral("EventAmount"));
    c.balance = UiKit::raw_label({}, 12, SOFT_TEXT);
    for (Caption* line : {c.title, c.who, c.description, c.amount, c.balance}) lines->addWidget(line);
    row->addLayout(lines, 1);
    UiKit::add(cards(), c.card);
    return c;
}

// A card may still hold an earlier event, so each part that varies is either written again or
// hidden. An optional line left alone here would show the previous event's numbers.
void IslandJournalPanel::fill_event_card(EventCard& c, const json& event) {
    const std::string type = read_string(event, "type");
    const int seat = island::seat_at(event, "seat");
    const QColor tint = seat >= 0 ? island::seat_color(seat) : UiKit::YELLOW;
    const bool payment = journal_ && journal_->is_payment(type);
    QColor edge = tint;
    edge.setAlphaF(0.55f);
    c.card->set_style(UiKit::box(QColor::fromRgbF(1, 1, 1, 0.06f), 16, edge, 1));
    // Names the card after its event id, with 0 standing in when no usable id is given.
    c.card->setObjectName(QStringLiteral("EventCard_%1").arg(island::whole(event, "id", 0, INT64_MAX, 0)));
    QColor emblem_fill = tint;
    emblem_fill.setAlphaF(0.18f);
    c.emblem->set_style(UiKit::box(emblem_fill, 12, tint, 1));
    c.symbol->setText(symbol_for(type, payment));
    c.symbol->set_color(tint);
    // Without a journal, or for a type it has no title for, the card uses the general title chosen
    // on the next line.
    const std::optional<std::string> title = journal_ ? journal_->title(type) : std::nullopt;
    c.title->setText(island::tr(title ? *title : "海岛事件"));
    // Both texts are produced by the journal, so without one the two lines disappear instead of
    // keeping old wording.
    c.who->setVisible(journal_ != nullptr);
    c.description->setVisible(journal_ != nullptr);
    if (journal_) {
        c.who->setText(journal_->who(seat));
        c.who->set_color(tint);
        c.description->setText(journal_->describe(event));
    }
    const bool has_amount = field(event, "amount");
    c.amount->setVisible(has_amount);
    if (has_amount) {
        // The sign and the colour follow the event type and not the number itself: an amount of 50
        // reads "−50" for a payment type and "+50" for another.
        c.amount->setText((payment ? QStringLiteral("−") : QStringLiteral("+")) +
                          island::fmt("%d 金币", {island::coins(event, "amount")}));
        c.amount->set_color(payment ? PAYMENT : INCOME);
    }
    // The "before" field alone decides whether the balance line appears; "after" is simply read
    // along with it.
    const bool has_balance = field(event, "before");
    c.balance->setVisible(has_balance);
    if (has_balance)
        c.balance->setText(island::fmt("余额 %d → %d", {island::coins(event, "before"), island::coins(event, "after")}));
}

// The kept view is null until the first rebuild, hence the object test. A hidden panel does
// nothing here, because `open_for` clears the signature again and so picks up the new language.
void IslandJournalPanel::refresh_language() {
    signature_ = json();
    if (isVisible() && view_.is_object()) consume_view(view_);
}

void IslandJournalPanel::lay_out() {
    const QSizeF area = design_size();
    // Keeps a 24-unit allowance around the box within fixed limits. An area of 1000 by 500 gives a
    // box of 680 by 476: the width meets its upper limit and the height is 500 less 24.
    place_centred(box_, QSizeF(std::min(680.0, std::max(280.0, area.width() - 24)),
                               std::min(660.0, std::max(200.0, area.height() - 24))));
}

}  // namespace jz
