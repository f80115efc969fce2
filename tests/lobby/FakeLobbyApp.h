/*
 * Lets lobby code run with no server or match behind it. Tests write the public fields to choose
 * what queries return, run the lobby, and read the logs to see what it asked for. Some calls go
 * into calls as strings, while chats, configured values, readiness, kicks and shots have lists of
 * their own. With real_controller set, chat, the unread count and error texts come from it, and
 * the other answers still come from the fields.
 */
#pragma once
// The app controller as the lobby sees it, with the state tests set and a log of the calls.
#include <string>
#include <vector>

#include "JorviZetApp.h"
#include "LobbyApp.h"

namespace jz::test {

class FakeLobbyApp : public LobbyApp {
public:
    struct Shot {
        std::string path;
        double delay_s;
        QWidget* window;
    };

    bool room = false;
    bool seated = false;
    bool stay = false;
    nlohmann::json room_snapshot = nlohmann::json::object();
    nlohmann::json start_result = {{"ok", true}};
    std::vector<std::string> calls;
    std::vector<std::string> chats;
    std::vector<Shot> shots;
    nlohmann::json last_config;
    std::string local = "m-000000000001";
    bool host = true;
    bool game = false;
    QString connection = QStringLiteral("online");
    int unread_count = 0;
    nlohmann::json configure_result = {{"ok", true}};
    std::vector<nlohmann::json> configured;
    std::vector<bool> readies;
    QString profile_name = QStringLiteral("Mia");
    nlohmann::json create_result = {{"code", "ABCD"}};
    int chat_reads = 0;
    std::vector<std::string> kicks;
    nlohmann::json kick_result = {{"ok", true}};
    nlohmann::json chat_result = {{"ok", true}};

    JorviZetApp* real_controller = nullptr;  // what panels talk to; none in most tests

    JorviZetApp* controller() const override { return real_controller; }
    bool in_room() const override { return room; }
    bool seated_in_game() const override { return seated; }
    const nlohmann::json& snapshot() const override { return room_snapshot; }
    bool stay_in_room_lobby() const override { return stay; }
    void set_stay_in_room_lobby(bool value) override { stay = value; }
    // Only logs: room keeps its value until the test changes it, so in_room can still be true
    // afterwards.
    void leave_room() override { calls.push_back("leave_room"); }
    nlohmann::json start_game() override {
        calls.push_back("start_game");
        return start_result;
    }
    // Without a real controller, room_full has its own text and any other code is shown inside the
    // general one. The length is passed because a string_view need not end in a null.
    QString error_text(std::string_view code) const override {
        if (real_controller) return QString::fromStdString(JorviZetApp::error_text(code));
        return code == "room_full" ? QStringLiteral("房间已满") : QStringLiteral("操作失败（%1）").arg(QString::fromUtf8(code.data(), static_cast<int>(code.size())));
    }
    nlohmann::json create_room_from_profile(const std::string& name, int capacity, bool visible,
                                            const std::string& game) override {
        // The arguments are joined by colons: Friday, 8, true and mahjong give
        // create:Friday:8:visible:mahjong. Tests compare the whole string, so changing the order
        // or the words breaks them.
        calls.push_back("create:" + name + ":" + std::to_string(capacity) + ":" + (visible ? "visible" : "hidden") +
                        ":" + game);
        // An empty create_result stands for a failed creation, and clears room even if it was true
        // before.
        room = !create_result.empty();
        return create_result;
    }
    nlohmann::json join_by_address(const std::string& text) override {
        calls.push_back("join:" + text);
        // Answers pending and leaves room alone; a test that wants the join to succeed sets room
        // itself.
        return {{"ok", true}, {"pending", true}};
    }
    nlohmann::json send_chat(const std::string& text) override {
        // Logged before forwarding, so a text the real controller refuses is still recorded.
        chats.push_back(text);
        return real_controller ? real_controller->send_chat(text) : chat_result;
    }
    void populate_demo(int count, bool with_chat) override {
        calls.push_back("demo:" + std::to_string(count) + (with_chat ? ":chat" : ":quiet"));
    }
    nlohmann::json mj_config(const nlohmann::json& options) override {
        last_config = options;
        calls.push_back("mj_config");
        return {{"ok", true}};
    }
    nlohmann::json mj_begin() override {
        calls.push_back("mj_begin");
        return {{"ok", true}};
    }
    void set_mahjong_instant(bool instant) override { calls.push_back(instant ? "instant" : "not_instant"); }
    void schedule_shot(const std::string& path, double delay_s, QWidget* window) override {
        shots.push_back({path, delay_s, window});
    }

    QString local_id() const override { return QString::fromStdString(local); }
    bool is_host() const override { return host; }
    bool game_active() const override { return game; }
    QString connection_state() const override { return connection; }
    int unread() const override { return real_controller ? real_controller->unread() : unread_count; }
    // Looks the id up in room_snapshot, so members exist here only if the test put them there. No
    // list or no match gives an empty object.
    nlohmann::json member(const std::string& id) const override {
        if (room_snapshot.contains("members"))
            for (const auto& each : room_snapshot["members"])
                if (each.value("id", "") == id) return each;
        return nlohmann::json::object();
    }
    nlohmann::json configure(const nlohmann::json& values) override {
        configured.push_back(values);
        return configure_result;
    }

    nlohmann::json set_ready(bool ready) override {
        // Logged only: the ready flags in room_snapshot stay as the test set them.
        readies.push_back(ready);
        return {{"ok", true}};
    }
    QString nickname() const override { return profile_name; }
    void mark_chat_read() override {
        ++chat_reads;
        if (real_controller) real_controller->mark_chat_read();
    }
    nlohmann::json kick(const std::string& id) override {
        kicks.push_back(id);
        return kick_result;
    }

    // Matches a whole entry, not a prefix: after join_by_address with x, called is true for join:x
    // and false for join. Chats, kicks and readiness are not in calls.
    bool called(const std::string& call) const {
        for (const std::string& each : calls)
            if (each == call) return true;
        return false;
    }
};

}  // namespace jz::test
