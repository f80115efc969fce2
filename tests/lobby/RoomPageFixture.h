#pragma once
// A portrait room page over the fake app controller: sample members and rooms, the page, the
// widgets on a layer, clicks through the window's hit test and room updates.
#include <QTest>
#include <cstdio>

#include "AvatarView.h"
#include "LobbyFixture.h"
#include "LobbyLayer.h"
#include "RoomPage.h"
#include "RoomSeatControls.h"

namespace jz::test {

using json = nlohmann::json;

inline json member(int i, bool host = false) {
    char id[16];
    std::snprintf(id, sizeof id, "m-%012d", i + 1);
    return {{"id", id},          {"name", "Player " + std::to_string(i + 1)},
            {"ready", i % 3 == 1}, {"online", i != 2},
            {"host", host},        {"avatar", AvatarView::preset_ids()[i % 24].toStdString()},
            {"avatarData", ""}};
}

inline json room(const std::string& game, int capacity, int members, json ai_seats = json::array()) {
    json list = json::array();
    for (int i = 0; i < members; ++i) list.push_back(member(i, i == 0));
    return {{"roomId", "ABCD"}, {"roomName", "Weekend Party"}, {"hostId", "m-000000000001"},
            {"capacity", capacity}, {"game", game}, {"aiCount", ai_seats.size()},
            {"aiSeats", ai_seats}, {"members", list}, {"chats", json::array()}};
}

class RoomPageTest : public LobbyFixture {
protected:
    RoomPage* open_room(const json& snapshot, QSize size = {400, 760}) {
        app.room = true;
        app.room_snapshot = snapshot;
        LobbyScreen* screen = open(size);
        EXPECT_EQ(screen->page_name(), "room");
        return page();
    }
    RoomPage* page() const { return qobject_cast<RoomPage*>(lobby()->page()); }
    template <typename T = QWidget>
    QList<T*> on_layer(const QString& layer, const QString& name = {}) const {
        QList<T*> found;
        for (QWidget* widget : lobby()->layer(layer)->widgets())
            if (auto* typed = qobject_cast<T*>(widget); typed && (name.isEmpty() || widget->objectName() == name))
                found.append(typed);
        return found;
    }
    SeatControl* control(const QString& name) const { return lobby()->findChild<SeatControl*>(name); }
    // A click on the middle of `widget`, through the window's own hit test.
    void click(QWidget* widget) { click_at(widget->mapTo(screens.get(), widget->rect().center())); }
    void update_room(const json& snapshot) {
        app.room_snapshot = snapshot;
        emit app.room_updated(snapshot);
        settle();
    }
};

}  // namespace jz::test
