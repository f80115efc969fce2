// The portrait room page over the real app controller hosting a room on 127.0.0.1 (port 24310):
// the host's seat controls change the room and the page follows its updates.
#include <QTemporaryDir>
#include <QTest>

#include "FrameClock.h"
#include "JsonRead.h"
#include "ManualClock.h"
#include "AppTestParts.h"
#include "I18nService.h"
#include "JorviZetApp.h"
#include "Caption.h"
#include "InputField.h"
#include "JorviZetLobbyApp.h"
#include "Pressable.h"
#include "LobbyScreen.h"
#include "ScreenSwitcher.h"
#include "RoomPage.h"

namespace jz::test {
namespace {

TEST(RoomPageOverApp, TheHostsSeatControlsChangeTheRoom) {
    I18nService localisation;
    I18n::set_locale("zh_CN");
    QTemporaryDir dir;
    ManualClock clock;
    FrameClock frames{clock};
    AppSetup setup = loopback_setup(frames, dir.path().toStdString(), 24310);
    JorviZetApp app(frames, std::move(setup));
    I18n::set_locale("zh_CN");  // the controller chose the system's language
    JorviZetLobbyApp link(app);
    ASSERT_FALSE(app.create_room_from_profile("Weekend Party", 8, false, "mahjong").empty());
    app.populate_demo(2, false);

    ScreenSwitcher screens;
    screens.add_screen(ScreenSwitcher::LOBBY, [&] { return new LobbyScreen(link, frames, DevArgs{}); });
    screens.resize(400, 760);
    screens.show();
    screens.change_to(ScreenSwitcher::LOBBY);
    QCoreApplication::processEvents();
    auto* lobby = qobject_cast<LobbyScreen*>(screens.current());
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->page_name(), "room");
    auto* page = qobject_cast<RoomPage*>(lobby->page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->anchors.size(), 2);
    EXPECT_TRUE(page->anchors.value(link.local_id()));

    const auto press = [&](const QString& control) {
        auto* seat = lobby->findChild<SeatControl*>(control);
        ASSERT_NE(seat, nullptr) << control.toStdString();
        ASSERT_TRUE(seat->button()->isEnabled());
        seat->button()->click();
        frames.frame();  // the page redraws in the frame after the room changed
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // A mahjong room fills its free seats with AI: removing the last AI card frees its seat,
    // and the add button on that seat brings the AI back.
    const std::vector<int> before = RoomSeatControls::ai_positions(app.snapshot());
    ASSERT_FALSE(before.empty());
    const QString seat = QString::number(before.back());
    press("AISeat_" + seat);
    std::vector<int> fewer = before;
    fewer.pop_back();
    EXPECT_EQ(RoomSeatControls::ai_positions(app.snapshot()), fewer);
    EXPECT_EQ(lobby->findChild<SeatControl*>("AISeat_" + seat), nullptr);
    press("AddAI_" + seat);
    EXPECT_EQ(RoomSeatControls::ai_positions(app.snapshot()), before);
    EXPECT_NE(lobby->findChild<SeatControl*>("AISeat_" + seat), nullptr);
    EXPECT_EQ(app.error_text("invalid_ai_seat"), "这个座位已变化，请选择当前空位或 AI");
}

}  // namespace
}  // namespace jz::test
