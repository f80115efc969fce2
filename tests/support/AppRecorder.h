/*
 * Turns the app controller's signals into strings in one shared list, so a test can check which
 * came and in what order. The constructor makes the connections, and the query methods scan the
 * list afresh on each call. The connected lambdas hold a pointer to this recorder and have no
 * context object to end them, so it must stay at its address for as long as the app can emit.
 */
#pragma once
// Every signal of an app controller, written down in order as "name:argument".
#include <string>
#include <vector>

#include <QObject>

#include "JorviZetApp.h"

namespace jz::test {

class AppRecorder {
public:
    explicit AppRecorder(JorviZetApp& app) {
        // Copied into each connected lambda, so it outlives the constructor; the copies share the
        // one list through this.
        auto add = [this](std::string entry) { events.push_back(std::move(entry)); };
        // Signals that carry a whole JSON document are noted by name alone, except chat_added,
        // which keeps the text.
        QObject::connect(&app, &JorviZetApp::room_updated, [add](const json&) { add("room_updated"); });
        QObject::connect(&app, &JorviZetApp::room_entered, [add] { add("room_entered"); });
        QObject::connect(&app, &JorviZetApp::chat_added, [add](const json& m) { add("chat_added:" + read_string(m, "text")); });
        QObject::connect(&app, &JorviZetApp::unread_changed, [add](int n) { add("unread_changed:" + std::to_string(n)); });
        QObject::connect(&app, &JorviZetApp::room_left, [add](const QString& r) { add("room_left:" + r.toStdString()); });
        QObject::connect(&app, &JorviZetApp::join_failed, [add](const QString& e) { add("join_failed:" + e.toStdString()); });
        QObject::connect(&app, &JorviZetApp::connection_changed,
                         [add](const QString& s) { add("connection_changed:" + s.toStdString()); });
        QObject::connect(&app, &JorviZetApp::notice, [add](const QString& t) { add("notice:" + t.toStdString()); });
        QObject::connect(&app, &JorviZetApp::game_started, [add](const json&) { add("game_started"); });
        QObject::connect(&app, &JorviZetApp::game_view_changed, [add](const json&) { add("game_view_changed"); });
        QObject::connect(&app, &JorviZetApp::game_ended, [add] { add("game_ended"); });
        QObject::connect(&app, &JorviZetApp::profile_changed, [add] { add("profile_changed"); });
        QObject::connect(&app, &JorviZetApp::nearby_rooms_changed, [add](const json&) { add("nearby_rooms_changed"); });
    }

    // Compares whole entries: "unread_changed" does not count "unread_changed:2".
    int count(const std::string& entry) const {
        int n = 0;
        for (const std::string& event : events) n += event == entry;
        return n;
    }
    bool has(const std::string& entry) const { return count(entry) > 0; }
    bool has_prefix(const std::string& prefix) const {
        // rfind from position 0 can match only at the start, so "notice:" finds any notice
        // whatever its text.
        for (const std::string& event : events)
            if (event.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // The connections stay, so later signals are still recorded.
    void clear() { events.clear(); }

    std::vector<std::string> events;
};

}  // namespace jz::test
