// The island panels' costs on the paths that run often: taking a view (the picker's six cards, an
// unchanged backpack, journal or composition), rebuilding what changed (a full backpack, the assets
// of 11 plots in 8 groups, 64 event cards, an auction), the figures' frame, the result summary,
// the 900 × 1260 card and a confetti step.
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "FrameClock.h"
#include "ManualClock.h"
#include "CharacterPreviews.h"
#include "IslandAssetsPanel.h"
#include "IslandCharacterPicker.h"
#include "IslandEventJournal.h"
#include "IslandInventoryPanel.h"
#include "IslandJournalPanel.h"
#include "IslandMarketPanel.h"
#include "IslandResultCard.h"
#include "IslandResultsPanel.h"
#include "IslandViewSamples.h"
#include "UiKit.h"

namespace {

using namespace jz;
using test::island_player;
using test::island_view;

// frames is built on clock, so clock is declared before it. root comes last and is destroyed
// first, taking its child panels with it while the frame clock they were given still exists.
struct Screen {
    Screen() : frames(clock) {
        UiKit::apply_theme(&root);
        root.resize(1280, 720);
        root.show();
    }
    // Returns the panel so that it can be created and sized in one expression. The callers pass
    // root as the parent, and Qt deletes the panel with it; nobody else should.
    template <typename Panel>
    Panel* fill(Panel* panel) {
        panel->setGeometry(root.rect());
        return panel;
    }
    ManualClock clock;
    FrameClock frames;
    QWidget root;
};

// Works on its own copy of the view and replaces whatever players it had with seats 0 to 5.
json six_players(json view) {
    view["players"] = json::array();
    for (int seat = 0; seat < 6; ++seat) view["players"].push_back(island_player(seat, "Player " + std::to_string(seat)));
    return view;
}

void BM_PickerTakesAView(benchmark::State& state) {
    Screen screen;
    auto* picker = screen.fill(new IslandCharacterPicker(screen.frames, {}, &screen.root));
    json view = six_players(island_view("characters"));
    view["players"][2]["character"] = 4;
    // The same view goes in each time, so after the first pass there is nothing new for the picker
    // to show.
    for (auto _ : state) picker->consume_view(view, true);
}
BENCHMARK(BM_PickerTakesAView)->Unit(benchmark::kMicrosecond);

void BM_PickerFiguresFrame(benchmark::State& state) {
    DrawnCharacterPreviews previews;
    int64_t now = 0;
    for (auto _ : state) {
        for (int i = 0; i < 6; ++i) benchmark::DoNotOptimize(previews.render(i, now));
        // Advanced after the inner loop, so the six figures of one frame share a moment and the
        // next frame is 16 ms later.
        now += 16;
    }
}
BENCHMARK(BM_PickerFiguresFrame)->Unit(benchmark::kMicrosecond);

// One item of each of four types, with ids item-0 to item-3, all usable and discardable and with
// no targets to choose from.
json full_backpack() {
    json items = json::array();
    const char* types[] = {"remote_dice", "roadblock", "shield", "build_coupon"};
    for (int i = 0; i < 4; ++i)
        items.push_back({{"id", "item-" + std::to_string(i)}, {"type", types[i]}, {"available", true}, {"reason", ""},
                         {"discardAvailable", true}, {"targets", json::array()}});
    return island_view("roll", 0, {{"selfInventory", items}, {"selfSupply", {{"deliveryAvailable", false}}}});
}

void BM_BackpackRebuild(benchmark::State& state) {
    Screen screen;
    auto* panel = screen.fill(new IslandInventoryPanel(false, {}, &screen.root));
    panel->open_for(full_backpack());
    // Calls render directly, because handing over the same view again is the other path, measured
    // by BM_BackpackUnchangedView.
    for (auto _ : state) panel->render();
}
BENCHMARK(BM_BackpackRebuild)->Unit(benchmark::kMicrosecond);

void BM_BackpackUnchangedView(benchmark::State& state) {
    Screen screen;
    auto* panel = screen.fill(new IslandInventoryPanel(false, {}, &screen.root));
    const json view = full_backpack();
    // Opening with this very view first means that the timed calls bring no change.
    panel->open_for(view);
    for (auto _ : state) panel->consume_view(view);
}
BENCHMARK(BM_BackpackUnchangedView)->Unit(benchmark::kMicrosecond);

void BM_AssetsRender(benchmark::State& state) {
    Screen screen;
    auto* panel = screen.fill(new IslandAssetsPanel(&screen.root));
    json plots = json::array(), groups = json::array();
    // Plot indexes run 1, 4, 7 up to 31 and levels cycle through 1, 2, 3. Plots 0, 4 and 8 of the
    // loop carry a mortgage of 80, so the panel meets both kinds of row.
    for (int i = 0; i < 11; ++i)
        plots.push_back({{"index", i * 3 + 1}, {"name", "珊瑚湾"}, {"level", 1 + i % 3}, {"rent", 40}, {"value", 200},
                         {"mortgage", i % 4 == 0 ? 80 : 0}, {"mortgageAmount", 80}, {"redeemCost", 88}, {"saleProceeds", 112},
                         {"groupOwned", 1}, {"groupTotal", 3}, {"groupBonus", 0}, {"canMortgage", true},
                         {"canRedeem", true}, {"canSell", true}});
    for (int g = 0; g < 8; ++g)
        groups.push_back({{"groupId", "g" + std::to_string(g)}, {"name", "珊瑚"}, {"effectiveOwned", 1}, {"total", 3},
                          {"bonus", 0}, {"missingForNext", 1}, {"nextBonus", 10}, {"members", json::array()}});
    const json view = island_view("roll", 0, {{"selfAssets", {{"total", 3000}, {"cash", 1500}, {"propertyValue", 2000},
                                                               {"propertyCount", 11}, {"debtPrincipal", 160},
                                                               {"properties", plots}, {"groups", groups}}}});
    panel->open_for(view);
    for (auto _ : state) panel->update_view(view);
}
BENCHMARK(BM_AssetsRender)->Unit(benchmark::kMicrosecond);

// Stands in for the event queue with fixed answers, so the time measured is the panel's own and
// not that of wording events. history_entries still copies the list on each call, as the interface
// returns it by value.
class BenchJournal : public IslandEventJournal {
public:
    json history_entries() const override { return entries; }
    bool reduced_motion() const override { return false; }
    // Matches the type that history() gives its entries, so all 64 count as payments.
    bool is_payment(const std::string& type) const override { return type == "rent"; }
    std::optional<std::string> title(const std::string&) const override { return "支付租金"; }
    // Seats count from 0 but are shown from 1: seat 0 reads P1.
    QString who(int seat) const override { return QStringLiteral("P%1 · Player").arg(seat + 1); }
    QString describe(const json&) const override { return QStringLiteral("向 P2 付租\n珊瑚湾 · 应付 40／实付 40"); }
    json entries = json::array();
};

// Newest first: history(1) lists ids 64 down to 1, history(2) lists 65 down to 2.
BenchJournal history(int first) {
    BenchJournal journal;
    for (int id = first + 63; id >= first; --id)
        journal.entries.push_back({{"id", id}, {"type", "rent"}, {"seat", id % 6}, {"amount", 40}, {"before", 900}, {"after", 860}});
    return journal;
}

void BM_JournalRebuild64(benchmark::State& state) {
    Screen screen;
    auto* panel = screen.fill(new IslandJournalPanel(&screen.root));
    // The two journals share 63 events and differ by one at each end. That is enough to make the
    // lists unequal, while the amount of work stays the same on both sides.
    const BenchJournal a = history(1), b = history(2);
    const json view = island_view("roll");
    bool flip = false;
    for (auto _ : state) {
        // Swapping journals on each pass gives the panel a list other than the one it shows; with
        // a single journal this would measure the unchanged case.
        panel->open_for(view, flip ? &a : &b, "history");
        flip = !flip;
    }
}
BENCHMARK(BM_JournalRebuild64)->Unit(benchmark::kMicrosecond);

void BM_JournalUnchangedRefresh(benchmark::State& state) {
    Screen screen;
    auto* panel = screen.fill(new IslandJournalPanel(&screen.root));
    const BenchJournal journal = history(1);
    const json view = island_view("roll");
    panel->open_for(view, &journal, "history");
    for (auto _ : state) panel->consume_view(view);
}
BENCHMARK(BM_JournalUnchangedRefresh)->Unit(benchmark::kMicrosecond);

json finished_six() {
    json view = six_players(island_view("finished", 0, {{"winners", {0}}, {"round", 30}}));
    // Net assets fall by one per seat, from 3000 to 2995, so the ranks 1 to 6 agree with the order
    // of wealth and there are no ties.
    for (int seat = 0; seat < 6; ++seat)
        view["leaderboard"].push_back({{"seat", seat}, {"rank", seat + 1}, {"bankrupt", false}, {"netAssets", 3000 - seat},
                                       {"cash", 1000}, {"propertyValue", 900}, {"debtPrincipal", 0}, {"propertyCount", 3},
                                       {"unmortgagedCount", 3}});
    return view;
}

void BM_SummarizeSixRows(benchmark::State& state) {
    const json view = finished_six();
    for (auto _ : state) benchmark::DoNotOptimize(IslandResultCard::summarize(view, "2026-12-31 09:00"));
}
BENCHMARK(BM_SummarizeSixRows)->Unit(benchmark::kMicrosecond);

void BM_PaintResultCard(benchmark::State& state) {
    // Summarized once outside the loop, so that just the painting is timed.
    const json summary = IslandResultCard::summarize(finished_six(), "2026-12-31 09:00");
    QImage image(IslandResultCard::IMAGE_SIZE, QImage::Format_RGB32);
    for (auto _ : state) {
        // Lives for one iteration, so starting and ending the painter are part of the measured
        // cost. The image is not cleared in between: each card is painted over the last.
        QPainter painter(&image);
        IslandResultCard::paint_card(painter, summary, QSizeF(IslandResultCard::IMAGE_SIZE));
    }
}
BENCHMARK(BM_PaintResultCard)->Unit(benchmark::kMillisecond);

void BM_ConfettiStep(benchmark::State& state) {
    Screen screen;
    auto* panel = screen.fill(new IslandResultsPanel(screen.frames, &screen.root));
    panel->open_for(finished_six(), true);
    // Starts at the screen clock's time and then runs on by itself; the clock stays put, since
    // tick is given the time directly.
    int64_t now = screen.clock.now_ms();
    for (auto _ : state) {
        // Once the particles have run out, opening the panel again starts a new burst; otherwise
        // the remaining iterations would step an empty list.
        if (panel->particles().empty()) panel->open_for(finished_six(), true);
        panel->tick(now += 16);
    }
}
BENCHMARK(BM_ConfettiStep)->Unit(benchmark::kMicrosecond);

// The amount changes two fields at once: auction(10) leaves the bidder 6990 ms and auction(20)
// leaves 6980 ms. The plot on offer, index 6, has no owner, like the rest of the board.
json auction(int amount) {
    json board = json::array();
    for (int i = 0; i < 40; ++i) board.push_back({{"index", i}, {"kind", "property"}, {"name", "珊瑚湾"}, {"owner", -1},
                                                   {"level", 0}, {"price", 160}, {"baseRent", 30}, {"mortgage", 0}});
    json view = six_players(island_view("auction", 0, {{"board", board}, {"remainingMs", 45000}}));
    view["market"] = {{"enabled", true}, {"canOffer", false}, {"trade", json::object()},
                      {"auction", {{"id", "m1-market-1"}, {"propertyIndex", 6}, {"amount", amount}, {"highSeat", 1},
                                   {"bidderSeat", 0}, {"passed", json::array()}, {"bidderRemainingMs", 7000 - amount}}}};
    return view;
}

void BM_AuctionRebuild(benchmark::State& state) {
    Screen screen;
    auto* panel = screen.fill(new IslandMarketPanel(screen.frames, {}, &screen.root));
    // Alternating two bids makes each view differ from the one before, so the panel cannot treat
    // it as unchanged.
    const json a = auction(10), b = auction(20);
    bool flip = false;
    for (auto _ : state) {
        panel->consume_view(flip ? a : b);
        flip = !flip;
    }
}
BENCHMARK(BM_AuctionRebuild)->Unit(benchmark::kMicrosecond);

void BM_ComposeUnchangedView(benchmark::State& state) {
    Screen screen;
    auto* panel = screen.fill(new IslandMarketPanel(screen.frames, {}, &screen.root));
    json view = six_players(island_view("roll", 0, {{"remainingMs", 30000}}));
    // Offers are allowed and neither an auction nor a trade is running, which leaves the panel
    // free to compose an offer.
    view["market"] = {{"enabled", true}, {"canOffer", true}, {"auction", json::object()}, {"trade", json::object()}};
    // Opened once before the loop; the timed calls then repeat the same view while the composition
    // is open.
    panel->open_for(view, true);
    for (auto _ : state) panel->consume_view(view);
}
BENCHMARK(BM_ComposeUnchangedView)->Unit(benchmark::kMicrosecond);

}  // namespace
