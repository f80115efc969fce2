// The mahjong screen over the real app controller: views arrive as MJ_VIEW from the (scripted)
// host, presses leave as MJ_DISCARD and MJ_ACTION with the view's decision id, and the screen
// goes back to the lobby when the match ends.
#include <QCoreApplication>
#include <QImage>

#include "AppTestParts.h"
#include "GameManifest.h"
#include "I18nService.h"
#include "HandTile.h"
#include "JorviZetAppLink.h"
#include "MahjongTableView.h"
#include "ScreenFixture.h"
#include "TableSamples.h"
#include "Pressable.h"
#include "ScreenSwitcher.h"

namespace jz {
namespace {

using test::settle;

class ScreenOverApp : public test::ScriptedApp {
protected:
    void deliver_view(json view) {
        view["version"] = ++version;
        client->deliver("MJ_VIEW", view, 0, "view-" + std::to_string(version));
        settle();
    }
    std::vector<json> sent(const std::string& type) const { return client->of_type(type); }

    I18nService i18n;
    int64_t version = 0;
};

TEST_F(ScreenOverApp, ViewsComeInAndPressesGoOutWithTheDecisionId) {
    I18n::set_locale("zh_CN");
    start();
    enter_room();
    const QString scene = QString::fromUtf8(GameManifest::MAHJONG_SCENE.data(), qsizetype(GameManifest::MAHJONG_SCENE.size()));
    ScreenSwitcher screens;
    screens.add_screen(ScreenSwitcher::LOBBY, [] { return new QWidget; });
    screens.add_screen(scene, mahjong_scene(*app, frames));
    screens.resize(1280, 720);
    screens.show();
    ASSERT_TRUE(screens.change_to(scene));
    auto* screen = qobject_cast<MahjongTableView*>(screens.current());
    ASSERT_NE(screen, nullptr);
    settle();

    json view = test::play_view(1);  // this device holds wire seat 1
    view["matchId"] = app->active_match_id();
    deliver_view(view);
    ASSERT_EQ(screen->hand_tiles().size(), 14u);
    EXPECT_EQ(screen->view()["players"][3]["discards"], view["players"][0]["discards"]);  // seat 0 on the left
    if (qEnvironmentVariableIsSet("JZ_SHOTS")) screen->grab().toImage().save("screen_over_app_hand.png");

    HandTile* tile = screen->hand_tiles()[4];
    const std::string id = tile->property("instance").toString().toStdString();
    tile->click();
    settle();
    screen->hand_tiles()[4]->click();
    settle();
    ASSERT_EQ(sent("MJ_DISCARD").size(), 1u);
    EXPECT_EQ(sent("MJ_DISCARD")[0]["payload"], (json{{"tile", id}, {"decisionId", 17}}));

    // A claim on the next seat's discard.
    view["decisionId"] = 18;
    view["phase"] = 3;
    view["current_seat"] = 2;
    view["drawnTile"] = -1;
    view["last_discard"] = {{"seat", 2}, {"tile", 102}};
    view["players"][1]["concealed"] = 13;
    view["hand"] = test::hand_of({2, 3, 4, 102, 102, 103, 203, 204, 205, 207, 208, 311, 311});
    view["pending_actions"] = {{{"seat", 1}, {"actions", {"peng", "pass"}}}};
    view["timer"] = {{"seat", -2}, {"remainingMs", 8000}, {"totalMs", 8000}, {"mine", true}, {"unlimited", false}};
    deliver_view(view);
    if (qEnvironmentVariableIsSet("JZ_SHOTS")) screen->grab().toImage().save("screen_over_app_claim.png");
    const auto buttons = screen->action_buttons();
    ASSERT_EQ(buttons.size(), 2u);
    buttons[0]->click();  // "碰"
    settle();
    ASSERT_EQ(sent("MJ_ACTION").size(), 1u);
    EXPECT_EQ(sent("MJ_ACTION")[0]["payload"], (json{{"action", "peng"}, {"choice", nullptr}, {"decisionId", 18}}));
    EXPECT_TRUE(screen->action_buttons().empty());

    // The host refuses it later: a toast, and the buttons stay hidden until the next view.
    const std::string request = read_string(sent("MJ_ACTION")[0], "requestId");
    client->deliver("COMMAND_RESULT", {{"ok", false}, {"error", "stale_action"}}, 0, request);
    settle();
    EXPECT_EQ(screen->toast_text().toStdString(), JorviZetApp::error_text("stale_action"));
    EXPECT_TRUE(screen->action_buttons().empty());

    client->deliver("GAME_ENDED", {{"game", "mahjong"}}, 2, "evt-2");
    settle();
    settle();
    EXPECT_EQ(screens.current_id(), ScreenSwitcher::LOBBY);
}

}  // namespace
}  // namespace jz
