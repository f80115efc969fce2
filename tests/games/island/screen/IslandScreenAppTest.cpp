// The island screen over the real app hosting a room on 127.0.0.1 (ports from 24760) with a real
// island match: the start takes the lobby to the table, the screen's requests play the match,
// and the host's end brings the device back to the room page.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "AppTestParts.h"
#include "Caption.h"
#include "DevArgs.h"
#include "FrameClock.h"
#include "GameManifest.h"
#include "I18nService.h"
#include "IslandBoardStage.h"
#include "IslandCharacterPicker.h"
#include "IslandEndConfirmation.h"
#include "IslandJorviZetLink.h"
#include "IslandSetupPanel.h"
#include "IslandTableView.h"
#include "JorviZetApp.h"
#include "JorviZetLobbyApp.h"
#include "JsonRead.h"
#include "LobbyScreen.h"
#include "ManualClock.h"
#include "Pressable.h"
#include "ScreenSwitcher.h"

namespace jz {
namespace {

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(IslandScreenOverApp, TheHostPlaysAndEndsARealMatchFromTheTable) {
    I18nService localisation;
    QTemporaryDir dir;
    ManualClock clock;
    FrameClock frames{clock};
    AppSetup setup = test::loopback_setup(frames, dir.path().toStdString(), 24760);
    JorviZetApp app(frames, std::move(setup));
    I18n::set_locale("zh_CN");
    JorviZetLobbyApp lobby_app(app);
    const auto run_until = [&](auto done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            clock.advance(100);
            frames.frame();
            settle();
        }
        return done();
    };
    ASSERT_FALSE(app.create_room_from_profile("Island Night", 4, false, "monopoly").empty());

    const QString scene = QString::fromUtf8(GameManifest::MONOPOLY_SCENE.data(), qsizetype(GameManifest::MONOPOLY_SCENE.size()));
    ScreenSwitcher screens;
    screens.add_screen(ScreenSwitcher::LOBBY, [&] { return new LobbyScreen(lobby_app, frames, DevArgs{}); });
    screens.add_screen(scene, island_scene(app, frames));
    screens.resize(1280, 720);
    screens.show();
    screens.change_to(ScreenSwitcher::LOBBY);
    settle();
    ASSERT_TRUE(read_bool(app.start_game(), "ok"));
    settle();
    ASSERT_EQ(screens.current_id(), scene);
    auto* table = qobject_cast<IslandTableView*>(screens.current());
    ASSERT_NE(table, nullptr);
    EXPECT_NE(qobject_cast<IslandBoardStage*>(table->board()), nullptr);  // the app's table stands on the 3D board
    const auto phase = [&] { return read_string(table->view(), "phase"); };
    ASSERT_TRUE(run_until([&] { return phase() == "setup"; }));

    emit table->setup_panel()->confirmed();
    ASSERT_TRUE(run_until([&] { return phase() == "characters"; }));
    emit table->character_picker()->character_selected(2);
    ASSERT_TRUE(run_until([&] { return phase() != "characters"; }));
    EXPECT_EQ(table->view()["players"][0]["character"], 2);

    // The local seat rolls from the action row once its turn comes.
    const auto my_roll = [&] { return phase() == "roll" && table->view()["currentSeat"] == table->view()["selfSeat"]; };
    ASSERT_TRUE(run_until(my_roll, 3000));
    const int64_t turn = table->view()["turnId"];
    Pressable* roll = table->action_button(QStringLiteral("RollButton"));
    ASSERT_NE(roll, nullptr);
    ASSERT_TRUE(roll->isEnabled());
    QTest::mouseClick(roll, Qt::LeftButton);
    settle();
    ASSERT_TRUE(run_until([&] { return phase() != "roll" || table->view()["turnId"] != turn; }));
    EXPECT_FALSE(table->waiting());

    // The host ends the match early: the ranking shows, then its end takes every device to the room.
    emit table->end_confirmation()->confirmed();
    ASSERT_TRUE(run_until([&] { return phase() == "finished"; }));
    Pressable* end = table->action_button(QStringLiteral("EndButton"));
    ASSERT_NE(end, nullptr);
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(run_until([&] { return screens.current_id() == ScreenSwitcher::LOBBY; }, 50));
    auto* lobby = qobject_cast<LobbyScreen*>(screens.current());
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->page_name().startsWith("room"));
    EXPECT_FALSE(app.game_active());
}

}  // namespace
}  // namespace jz
