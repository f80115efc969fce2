/*
 * Lets a test drive the island screen without a match running behind it. Commands go through
 * record, which keeps each one as a JSON array in sent and hands back the preset answer. Queries
 * read the public fields, which a test sets directly. No command changes held, so a test that
 * wants the match to move on must pass the next view to send.
 */
#pragma once
// Stands in for the app controller behind the island screen: holds a view, records every command
// with its arguments and answers each as told.
#include <string>
#include <vector>

#include "IslandTableLink.h"

namespace jz::test {

class FakeIslandLink : public IslandTableLink {
public:
    json held = json::object();
    std::string match_id = "m1";
    // Each command as [name, arguments...].
    std::vector<json> sent;
    // Returned for each recorded command until a test replaces it, so set it before the call it
    // should answer.
    json answer = {{"ok", true}, {"pending", true}};
    bool host = false;
    bool room = true;
    bool staying = false;
    bool active = true;
    std::vector<std::string> args;
    // Must stay a JSON object: value() in screen_setting throws on other types. A key that was not
    // set reads as null.
    json settings = json::object();

    json island_view_now() const override { return held; }
    std::string active_match_id() const override { return match_id; }
    json island_character(int character) override { return record({"island_character", character}); }
    json island_configure(const json& options) override { return record({"island_configure", options}); }
    // The braces make an array even of a lone name, so sent holds ["island_begin"].
    json island_begin() override { return record({"island_begin"}); }
    json island_action(const std::string& action) override { return record({"island_action", action}); }
    json island_item(const std::string& action, const std::string& item, const std::string& type, int target) override {
        return record({"island_item", action, item, type, target});
    }
    json island_economy(const std::string& action, int index) override {
        return record({"island_economy", action, index});
    }
    json island_market(const std::string& action, const json& intent) override {
        return record({"island_market", action, intent});
    }
    json island_purchase(const std::string& kind, const std::string& source) override {
        return record({"island_purchase", kind, source});
    }
    std::string error_text(const std::string& code) const override { return "error:" + code; }
    bool is_host() const override { return host; }
    bool in_room() const override { return room; }
    bool game_active() const override { return active; }
    std::vector<std::string> app_args() const override { return args; }
    // Copies room, so the request leaves staying false while the device is out of the room.
    void stay_in_room_lobby() override { staying = room; }
    json screen_setting(const std::string& key) const override { return settings.value(key, json()); }
    void set_screen_setting(const std::string& key, const json& value) override { settings[key] = value; }
    JorviZetApp* app() const override { return nullptr; }

    void send(const json& view) {
        // Stored before the signal, so a listener that calls island_view_now during it gets the
        // new view.
        held = view;
        emit game_view_changed(view);
    }

private:
    json record(json command) {
        sent.push_back(std::move(command));
        return answer;
    }
};

}  // namespace jz::test
