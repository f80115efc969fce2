// The lobby's pages over real app controllers on 127.0.0.1 (ports 24500-24599): the host
// creates a room from the home page, two guests join over WebSockets, a guest marks ready and
// cancels through the main button, the host starts mahjong and the guest is sent back to the
// running match. A picture of the room with three members is saved for a look by eye.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "FrameClock.h"
#include "JsonRead.h"
#include "ManualClock.h"
#include "AppTestParts.h"
#include "I18nService.h"
#include "JorviZetApp.h"
#include "FramePump.h"
#include "Caption.h"
#include "InputField.h"
#include "JorviZetLobbyApp.h"
#include "Pressable.h"
#include "LobbyScreen.h"
#include "ScreenSwitcher.h"
#include "CreateRoomPage.h"

namespace jz::test {
namespace {

struct Device {
    QTemporaryDir dir;
    std::unique_ptr<JorviZetApp> app;
    std::unique_ptr<JorviZetLobbyApp> lobby_app;
};

class RoomFlowTest : public ::testing::Test {
protected:
    ~RoomFlowTest() override {
        host_window.reset();
        guest_window.reset();
        devices.clear();
        I18n::set_locale("zh_CN");
    }

    Device& device(int host_port, const std::string& nickname) {
        devices.push_back(std::make_unique<Device>());
        Device& d = *devices.back();
        AppSetup setup = loopback_setup(frames, d.dir.path().toStdString(), host_port);
        setup.quit = [] {};
        d.app = std::make_unique<JorviZetApp>(frames, std::move(setup));
        d.app->profile().nickname = nickname;
        d.lobby_app = std::make_unique<JorviZetLobbyApp>(*d.app);
        I18n::set_locale("zh_CN");  // the controller chose the system's language
        return d;
    }
    // The host's window goes through a switcher, as the app's does; a guest's lobby is a plain widget.
    LobbyScreen* open_host(Device& d) {
        host_window = std::make_unique<ScreenSwitcher>();
        host_window->add_screen(ScreenSwitcher::LOBBY,
                                [this, &d] { return new LobbyScreen(*d.lobby_app, frames, DevArgs::parse({})); });
        host_window->add_screen("mahjong_table", [] { return new QWidget; });
        host_window->resize(400, 760);
        host_window->show();
        host_window->change_to(ScreenSwitcher::LOBBY);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host_window.get()));
        pump.for_ms(20);
        return qobject_cast<LobbyScreen*>(host_window->current());
    }
    LobbyScreen* open_guest(Device& d) {
        guest_window = std::make_unique<LobbyScreen>(*d.lobby_app, frames, DevArgs::parse({}));
        guest_window->resize(400, 760);
        guest_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(guest_window.get()));
        pump.for_ms(20);
        return guest_window.get();
    }
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(widget->window(), widget->rect().center()));
        pump.for_ms(10);
    }
    template <typename T = QWidget>
    static T* visible(QWidget* root, const QString& name) {
        for (T* widget : root->findChildren<T*>(name))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    static QStringList texts_in(QWidget* widget) {
        QStringList texts;
        if (widget)
            for (Caption* caption : widget->findChildren<Caption*>()) texts << caption->text();
        return texts;
    }
    bool until(const std::function<bool()>& done) { return pump.until(done, 8000); }

    I18nService localisation;
    ManualClock clock;
    FrameClock frames{clock};
    FramePump pump{frames};
    std::vector<std::unique_ptr<Device>> devices;
    std::unique_ptr<ScreenSwitcher> host_window;
    std::unique_ptr<LobbyScreen> guest_window;
};

TEST_F(RoomFlowTest, CreateJoinReadyStartAndReturnToTheMatch) {
    Device& host = device(24500, "Host");
    LobbyScreen* screen = open_host(host);
    ASSERT_EQ(screen->page_name(), "home");

    // Home → create → the form's values → the room.
    click(visible<Pressable>(screen, "Create"));
    ASSERT_EQ(screen->page_name(), "create");
    auto* form = qobject_cast<CreateRoomPage*>(screen->page());
    ASSERT_NE(form, nullptr);
    form->room_name->setText("Friday Party");
    form->visible_nearby = false;
    click(visible<Pressable>(screen, "Create"));
    ASSERT_EQ(screen->page_name(), "room");
    EXPECT_EQ(read_string(host.app->snapshot(), "roomName"), "Friday Party");
    EXPECT_EQ(read_string(host.app->snapshot(), "game"), "mahjong");
    EXPECT_EQ(host.app->snapshot()["capacity"], 8);
    const int port = host.app->host_port();
    EXPECT_GE(port, 24500);
    EXPECT_LT(port, 24510);

    // Two guests join by address.
    Device& mia = device(24520, "Mia");
    Device& leo = device(24530, "Leo");
    for (Device* guest : {&mia, &leo})
        ASSERT_TRUE(read_bool(guest->app->join_by_address("127.0.0.1:" + std::to_string(port)), "ok"));
    ASSERT_TRUE(until([&] { return mia.app->in_room() && leo.app->in_room(); }));
    ASSERT_TRUE(until([&] { return read_list(host.app->snapshot(), "members").size() == 3; }));
    pump.for_ms(50);
    EXPECT_TRUE(texts_in(visible(screen, "Nav")).contains("成员 (3)"));
    EXPECT_TRUE(texts_in(visible(screen, "MainButton")).contains("开始游戏"));
    host_window->grab().save(QDir::current().filePath("room_flow_three_members.png"));

    // Mia marks ready and cancels through her main button.
    LobbyScreen* guest = open_guest(mia);
    ASSERT_EQ(guest->page_name(), "room");
    ASSERT_TRUE(texts_in(visible(guest, "MainButton")).contains("准备"));
    click(visible(guest, "MainButton"));
    ASSERT_TRUE(until([&] { return texts_in(visible(guest, "MainButton")).contains("已准备 · 点击取消"); }));
    EXPECT_TRUE(read_bool(host.app->member(mia.app->local_id().toStdString()), "ready"));
    click(visible(guest, "MainButton"));
    ASSERT_TRUE(until([&] { return texts_in(visible(guest, "MainButton")).contains("准备"); }));

    // The host starts mahjong; the host's window goes to the table, the guest is offered the way back.
    click(visible(screen, "MainButton"));
    ASSERT_TRUE(until([&] { return host.app->game_active() && mia.app->game_active(); }));
    ASSERT_TRUE(until([&] { return host_window->current_id() == "mahjong_table"; }));
    ASSERT_TRUE(until([&] { return texts_in(visible(guest, "MainButton")).contains("回到牌桌"); }));
}

}  // namespace
}  // namespace jz::test
