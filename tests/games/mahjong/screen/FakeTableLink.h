/*
 * Lets a test play the app's side of the table: it steers replies through the public fields and
 * reads back what the screen sent from the vectors. No command changes the held view, so the test
 * has to pass the next one to send(). That stores the view before it emits the signal, so a slot
 * that calls game_view() meets the same view.
 */
#pragma once
// Stands in for the app controller behind the mahjong screen: holds a view, records every command
// and answers each as told.
#include <string>
#include <utility>
#include <vector>

#include "MahjongTableLink.h"

namespace jz::test {

class FakeTableLink : public MahjongTableLink {
public:
    json held = json::object();
    std::vector<std::string> discards;
    std::vector<std::pair<std::string, json>> actions;
    // The host commands in the order sent: "mj_config", "mj_begin", "mj_next_round", ...
    std::vector<std::string> commands;
    std::vector<json> configs;
    // Given to every command until a test replaces it. With {"ok": false, "error": "forbidden"}
    // the matching error_text() is "error:forbidden".
    json answer = {{"ok", true}};
    bool host = true;
    bool room = true;
    bool staying = false;
    std::string name = "Party";

    json game_view() const override { return held; }
    json mj_discard(const std::string& tile) override {
        discards.push_back(tile);
        return answer;
    }
    json mj_action(const std::string& action, const json& choice) override {
        actions.emplace_back(action, choice);
        return answer;
    }
    std::string error_text(const std::string& code) const override { return "error:" + code; }
    json member(const std::string&) const override { return {{"avatar", "C05"}}; }
    json mj_config(const json& options) override {
        configs.push_back(options);
        return command("mj_config");
    }
    json mj_begin() override { return command("mj_begin"); }
    json mj_next_round() override { return command("mj_next_round"); }
    json mj_setup() override { return command("mj_setup"); }
    json mj_end_game() override { return command("mj_end_game"); }
    bool is_host() const override { return host; }
    bool in_room() const override { return room; }
    std::string room_name() const override { return name; }
    // Takes the value of room, so the call leaves staying false once the room is gone.
    void stay_in_room_lobby() override { staying = room; }
    JorviZetApp* app() const override { return nullptr; }

    void send(const json& view) {
        held = view;
        emit game_view_changed(view);
    }

private:
    // Records before it answers, so refused commands are listed too.
    json command(const char* name_of_command) {
        commands.emplace_back(name_of_command);
        return answer;
    }
};

}  // namespace jz::test
