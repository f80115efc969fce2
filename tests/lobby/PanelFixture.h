/*
 * Builds a real app controller with its outside edges replaced (a scripted client connection, a
 * silent discovery network, a fixed clock and a temporary data directory) and attaches it to the
 * fake app behind the lobby screen. A test first enters a room, either as host through host_room
 * or as guest through guest_room, and then opens a panel and presses its buttons. Guest traffic is
 * scripted and read back through the kept client pointer, while join_member feeds the hosted room
 * through the kept transport pointer. Both pointers are borrowed from objects that were handed
 * over to the controller's setup.
 */
#pragma once
// A lobby screen whose panels talk to a real app controller: hosting in-process over a memory
// transport (no sockets), or joined as a guest over a scripted connection.
#include <memory>

#include <QClipboard>
#include <QGuiApplication>

#include "JsonRead.h"
#include "AppTestParts.h"
#include "JorviZetApp.h"
#include "MemoryServerTransport.h"
#include "LobbyFixture.h"
#include "LobbyToast.h"
#include "UiKit.h"
#include "ModalScripts.h"

namespace jz::test {

class PanelFixture : public LobbyFixture {
protected:
    PanelFixture() {
        EXPECT_TRUE(dir.isValid());
        AppSetup setup;
        setup.data_dir = dir.path().toStdString();
        setup.args = {"--test"};
        setup.unix_seconds = [] { return 1800000000.0; };
        auto scripted = std::make_unique<ScriptedClient>();
        // The raw pointer is taken before the move; moving a unique_ptr leaves the object at the
        // same address, so it stays usable afterwards.
        client = scripted.get();
        setup.client = std::move(scripted);
        setup.discovery = std::make_unique<LanDiscovery>(frames, std::make_unique<SilentNetwork>(), DiscoveryPorts{0, 0});
        // Runs only when the controller asks for its server parts, so `transport` stays null until
        // then. It captures `this`, so the fixture has to outlive the controller.
        setup.host_parts = [this] {
            HostRoomServer::Parts parts;
            auto memory = std::make_unique<MemoryServerTransport>(log);
            transport = memory.get();
            parts.transport = std::move(memory);
            return parts;
        };
        setup.quit = [] {};
        setup.games = game_modules;
        setup.views = game_view_rules();
        real = std::make_unique<JorviZetApp>(frames, std::move(setup));
        app.real_controller = real.get();
        I18n::set_locale("zh_CN");  // the controller chose the system's language
    }
    ~PanelFixture() override {
        // The screens belong to the base class and would otherwise be destroyed after this class's
        // members. Dropping them first means no widget outlives the controller it talks to.
        screens.reset();
        real.reset();
    }

    // Hosts a room as "Host" with `demo_members` sample members beside the host.
    void host_room(int capacity = 8, int demo_members = 0, const std::string& game = "mahjong") {
        real->profile().nickname = "Host";
        ASSERT_FALSE(real->create_room("Host", capacity, {{"roomName", "Party"}, {"game", game}}).empty());
        // The total passed on counts the host: demo_members = 3 asks for 4. With 0 the call is
        // skipped and the host stays alone.
        if (demo_members > 0) real->populate_demo(demo_members + 1, false);
    }
    // A member joining over the memory transport; its connection id.
    int join_member(const std::string& nickname) {
        // Needs host_room first, because `transport` is null before the server parts are built.
        const int conn = transport->open();
        const json payload{{"resumeToken", ""},   {"lastSequence", 0},  {"nickname", nickname},
                           {"avatar", "C05"},     {"avatarData", ""},   {"supportedIslandRules", {2, 3, 4, 5}},
                           {"supportedAeroplaneRules", 1}};
        transport->deliver(conn, JorviZetProtocol::make_message("", JorviZetProtocol::ROOM_JOIN, "j-" + nickname, 0,
                                                                payload));
        return conn;
    }
    static json guest_snapshot() {
        auto member = [](const std::string& id, const std::string& name) {
            return json{{"id", id}, {"name", name}, {"ready", false}, {"online", true}, {"avatarHash", ""}};
        };
        return {{"roomId", "K7QX"},          {"roomName", "Party"},
                {"hostId", "m-host00000000"}, {"game", "mahjong"},
                {"capacity", 4},             {"aiCount", 0},
                {"members", json::array({member("m-host00000000", "Host"), member("m-aaaaaaaaaaaa", "Me")})},
                {"chats", json::array()},    {"islandRulesVersion", 5}};
    }
    // Joined as "Me" to a host at 192.168.1.8, with this room record.
    void guest_room(const json& snapshot = PanelFixture::guest_snapshot()) {
        // The order follows a real join: address, open connection, acceptance, then the snapshot.
        // The accepted member id equals that of "Me" in the default snapshot, so a custom record
        // needs the same id for the local member to be found in its list.
        ASSERT_TRUE(read_bool(real->join_by_address("192.168.1.8"), "ok"));
        client->accept();
        client->deliver("JOIN_ACCEPTED", {{"memberId", "m-aaaaaaaaaaaa"}, {"resumeToken", std::string(32, 'a')},
                                          {"hostId", "m-host00000000"}, {"resumed", false}});
        client->deliver("ROOM_SNAPSHOT", snapshot, 1, "snap-1");
        ASSERT_TRUE(real->in_room());
    }

    JZModal* open_panel(const QString& name, const ModalArgs& args = {}) {
        JZModal* panel = lobby()->open_modal(ModalScripts::by_name(name), args);
        settle();
        return panel;
    }
    // The text of the toast on the screen; empty when none.
    std::string toast_text() const {
        LobbyToast* toast = lobby()->current_toast();
        return toast ? toast->caption()->text().toStdString() : std::string();
    }
    // Presses the button at its centre, through the window's hit test.
    void press(QWidget* button) {
        ASSERT_NE(button, nullptr);
        // mapTo requires `button` to be a descendant of the screens widget.
        click_at(button->mapTo(screens.get(), button->rect().center()));
    }
    // Compares whole captions, so part of a label doesn't match. Hidden buttons are searched too,
    // and null comes back when nothing matches, which press() reports as a failure.
    static Pressable* button_with(QWidget* widget, const QString& text) {
        for (Pressable* button : widget->findChildren<Pressable*>())
            for (Caption* caption : button->findChildren<Caption*>())
                if (caption->text() == text) return button;
        return nullptr;
    }
    static QStringList texts_in(QWidget* widget) {
        QStringList texts;
        for (Caption* caption : widget->findChildren<Caption*>())
            if (!caption->text().isEmpty()) texts << caption->text();
        return texts;
    }
    std::vector<json> chat_sends() const { return client->of_type("CHAT_SEND"); }

    QTemporaryDir dir;
    // Shared with the memory transport, so a test can still read the log once the controller is
    // gone.
    std::shared_ptr<TransportLog> log = std::make_shared<TransportLog>();
    MemoryServerTransport* transport = nullptr;
    ScriptedClient* client = nullptr;
    std::unique_ptr<JorviZetApp> real;
};

}  // namespace jz::test
