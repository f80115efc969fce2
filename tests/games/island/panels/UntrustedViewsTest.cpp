// Every panel takes views that arrive from the network: wrong types, missing parts, huge numbers
// and floods of entries leave it standing, whatever it is showing.
#include "IslandAssetsPanel.h"
#include "IslandCharacterPicker.h"
#include "IslandDebtPanel.h"
#include "IslandEndConfirmation.h"
#include "IslandGrowthPanel.h"
#include "IslandInventoryPanel.h"
#include "IslandJournalPanel.h"
#include "IslandMarketPanel.h"
#include "IslandResultsPanel.h"
#include "IslandServicePanel.h"
#include "IslandSetupPanel.h"
#include "PanelScreen.h"

namespace jz {
namespace {

using test::island_view;

// Broken views: whole records of the wrong type, then each part of a real view replaced by junk.
std::vector<json> broken_views() {
    // Five whole records of the wrong shape, then 8 phases times 19 keys times 6 junk values (912)
    // and one flood make 918 views.
    std::vector<json> views = {json(), json(42), json("roll"), json::array({1, 2}), json::object()};
    // Null, a negative number, one far beyond integer range, a string, a mixed array, and an
    // object whose id and type have the wrong types.
    const json junk[] = {json(), json(-1), json(1e300), json("x"), json::array({json(), 7, "y"}),
                         json{{"id", json::array()}, {"type", 5}}};
    const char* keys[] = {"phase", "selfSeat", "currentSeat", "players", "board", "selfInventory", "selfSupply",
                          "selfService", "service", "selfAssets", "pendingDebt", "market", "leaderboard", "winners",
                          "options", "turnId", "matchId", "remainingMs", "round"};
    for (const char* phase : {"setup", "characters", "roll", "debt", "service", "auction", "trade", "finished"})
        for (const char* key : keys)
            for (const json& value : junk) {
                // The view is built afresh for each junk value, so a single part is broken and the
                // panels still read the rest as real data.
                json view = island_view(phase);
                view[key] = value;
                views.push_back(view);
            }
    json flood = island_view("auction");
    // The first argument cycles through 0 to 5, so the same values come back hundreds of times,
    // each with a 200-character name.
    for (int i = 0; i < 5000; ++i) flood["players"].push_back(test::island_player(i % 6, std::string(200, 'n')));
    flood["selfInventory"] = json::array();
    for (int i = 0; i < 5000; ++i) flood["selfInventory"].push_back({{"id", std::to_string(i)}, {"type", "shield"}});
    views.push_back(flood);
    return views;
}

class UntrustedViewsTest : public test::PanelScreen {};

// The panels are built once and live through the whole loop, so each view also meets whatever
// state the one before it left behind. No panel's answer is checked: the test passes when the loop
// runs to its end without a crash or an exception.
TEST_F(UntrustedViewsTest, NoPanelBreaksOnBrokenViews) {
    IslandSetupPanel setup(&screen);
    IslandEndConfirmation end(&screen);
    IslandCharacterPicker picker(frames, {}, &screen);
    IslandDebtPanel debt(frames, &screen);
    IslandInventoryPanel inventory(false, {}, &screen);
    IslandServicePanel service({}, &screen);
    IslandAssetsPanel assets(&screen);
    IslandGrowthPanel growth({}, &screen);
    IslandJournalPanel journal(&screen);
    IslandResultsPanel results(frames, &screen);
    IslandMarketPanel market(frames, {}, &screen);
    int taken = 0;
    for (const json& view : broken_views()) {
        setup.consume_view(view, true);
        end.open_for(view, true);
        end.consume_view(view, true, true);
        picker.consume_view(view, true);
        debt.consume_view(view);
        inventory.open_for(view);
        inventory.consume_view(view);
        // The index stays 3 whatever the inventory holds, so it is also tried on views with no
        // such entry.
        inventory.choose_property(3);
        service.open_delivery(view);
        service.consume_view(view);
        assets.open_for(view);
        assets.consume_view(view);
        growth.open_for(view, 1);
        growth.consume_view(view);
        journal.open_for(view, nullptr, "history");
        journal.open_for(view, nullptr, "ranking");
        results.open_for(view, true);
        market.open_for(view, true);
        market.consume_view(view);
        frame();
        ++taken;
    }
    // Guards against a loop that ran over too few views and so proved nothing; 918 are expected.
    EXPECT_GT(taken, 500);
}

}  // namespace
}  // namespace jz
