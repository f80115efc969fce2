#pragma once
// What the island screen uses of the app controller: the held view aged to now, the island
// commands, error texts, the host flag, the room, the run-long screen settings and the events the
// screen follows. The app offers it through an adapter; tests drive the screen with a fake.
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

class JorviZetApp;
using json = nlohmann::json;

class IslandTableLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The held island view with its timers aged to now; {} when none.
    virtual json island_view_now() const = 0;
    // The match the app adopted; views of any other match are not for this screen.
    virtual std::string active_match_id() const = 0;
    // Each answers a `CommandResult`.
    virtual json island_character(int character) = 0;
    virtual json island_configure(const json& options) = 0;
    virtual json island_begin() = 0;
    virtual json island_action(const std::string& action) = 0;
    virtual json island_item(const std::string& action, const std::string& item_id, const std::string& target_type,
                             int target) = 0;
    virtual json island_economy(const std::string& action, int index) = 0;
    virtual json island_market(const std::string& action, const json& intent) = 0;
    virtual json island_purchase(const std::string& kind, const std::string& source) = 0;
    // The user text of an error code, translated.
    virtual std::string error_text(const std::string& code) const = 0;
    virtual bool is_host() const = 0;
    virtual bool in_room() const = 0;
    virtual bool game_active() const = 0;
    // The app's command-line arguments, where the screen's developer switches are.
    virtual std::vector<std::string> app_args() const = 0;
    // Keeps the player on the room page while the match goes on (only while in a room).
    virtual void stay_in_room_lobby() = 0;
    // Values that live as long as the app run (the automatic end switch, ...).
    virtual json screen_setting(const std::string& key) const = 0;
    virtual void set_screen_setting(const std::string& key, const json& value) = 0;
    // The app controller itself, for the lobby's panels opened over the screen; null when none.
    virtual JorviZetApp* app() const = 0;

signals:
    void game_view_changed(const nlohmann::json& view);
    void game_ended();
    void room_left();
    // A text to show: translated already, or a source text.
    void notice(const QString& text);
    // "online", "reconnecting", ...
    void connection_changed(const QString& state);
};

}  // namespace jz
