#pragma once
// What the mahjong screen uses of the app controller: the view it holds, the two play commands,
// error texts and room members, and the events the screen follows. The app controller offers it
// through an adapter; tests drive the screen with a fake.
#include <QObject>
#include <QString>
#include <string>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class MahjongTableLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The last accepted view of the local seat; {} when none.
    virtual json game_view() const = 0;
    // Each answers a `CommandResult`; the controller adds the decision id of the view it holds.
    virtual json mj_discard(const std::string& tile_instance) = 0;
    virtual json mj_action(const std::string& action, const json& choice) = 0;
    // The user text of an error code, translated.
    virtual std::string error_text(const std::string& code) const = 0;
    // The room member with that id ({} when none): its "avatar" for the player cards.
    virtual json member(const std::string& member_id) const = 0;

signals:
    void game_view_changed(const nlohmann::json& view);
    void game_ended();
    void room_left();
    // A text to show as a toast: translated already, or a source text that the toast translates.
    void notice(const QString& text);
    // "connected", "reconnecting", ...
    void connection_changed(const QString& state);
};

}  // namespace jz
