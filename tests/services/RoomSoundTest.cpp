/*
 * Checks which effects are played when the app signals room updates, chat messages, failed joins
 * and connection changes. FakeApp emits the signals, and take returns the ids started since the
 * last call and empties the voices. An update carries the whole member list, so joins, leaves and
 * readiness show only in comparison with the list before. The steps of a test therefore build on
 * each other and cannot be reordered freely.
 */
#include <QFileInfo>

#include "FakeSound.h"

namespace jz::test {
namespace {

using nlohmann::json;

class RoomSound : public FakeSound {
protected:
    void SetUp() override { start(&app); }
    // The ids of the effects started since the last call, in order; every voice is idle again.
    QStringList take() {
        QStringList ids;
        for (int i = 0; i < JZSound::VOICES; ++i) {
            // Voices are read by number. That is also the order of starting, as long as all were
            // idle and new cues fill them from the lowest up.
            for (const auto& play : voice(i).plays) ids << QFileInfo(play.path).completeBaseName();
            voice(i).plays.clear();
            voice(i).is_playing = false;
        }
        return ids;
    }
    // A room update a while after the last, so that no minimum gap hides a cue.
    QStringList update(const std::vector<std::pair<std::string, bool>>& members, bool game = false,
                       const std::string& room = "ABCD") {
        json list = json::array();
        for (const auto& [id, ready] : members) list.push_back({{"id", id}, {"ready", ready}, {"name", "x"}});
        time.now += 1000;
        emit app.room_updated({{"roomId", room}, {"hostId", "m-host"}, {"members", list}, {"gameActive", game}});
        frame();
        return take();
    }

    FakeApp app;
};

TEST_F(RoomSound, ReadinessJoinsAndLeaves) {
    emit app.room_entered();
    EXPECT_EQ(take(), QStringList{"sfx_room_join"});
    // The first update after entering only sets the scene.
    EXPECT_EQ(update({{"m-host", false}, {"m-local", false}, {"m-b", true}}), QStringList());

    // m-c joins while m-local becomes ready, and both cues sound. m-c is not ready yet, so there
    // is no fanfare.
    EXPECT_EQ(update({{"m-host", false}, {"m-local", true}, {"m-b", true}, {"m-c", false}}),
              (QStringList{"sfx_room_join", "sfx_room_ready"}));
    // m-c was the last one missing. The fanfare takes the place of the plain ready cue, although
    // the host is still not ready.
    EXPECT_EQ(update({{"m-host", false}, {"m-local", true}, {"m-b", true}, {"m-c", true}}),
              QStringList{"sfx_room_all_ready"});
    // Still all ready: no second fanfare; the host's readiness does not count.
    EXPECT_EQ(update({{"m-host", true}, {"m-local", true}, {"m-b", true}, {"m-c", true}}), QStringList{"sfx_room_ready"});
    EXPECT_EQ(update({{"m-host", true}, {"m-local", false}, {"m-b", true}, {"m-c", true}}),
              QStringList{"sfx_room_unready"});
    EXPECT_EQ(update({{"m-host", true}, {"m-local", true}, {"m-b", true}, {"m-c", true}}),
              QStringList{"sfx_room_all_ready"});
    // Leaving outweighs the local member's own unready; during a match unready is silent.
    EXPECT_EQ(update({{"m-host", true}, {"m-local", false}, {"m-b", true}}), QStringList{"sfx_room_leave"});
    // After the leave only m-local and m-b count, so m-local's readiness completes the group
    // again.
    EXPECT_EQ(update({{"m-host", true}, {"m-local", true}, {"m-b", true}}), QStringList{"sfx_room_all_ready"});
    EXPECT_EQ(update({{"m-host", true}, {"m-local", false}, {"m-b", true}}, true), QStringList());
}

TEST_F(RoomSound, NewSceneAfterReconnectLeaveOrAnotherRoom) {
    update({{"m-host", false}, {"m-local", false}});

    emit app.connection_changed("reconnecting");
    EXPECT_EQ(take(), QStringList{"sfx_connection_lost"});
    app.state = "reconnecting";
    // An update that arrives while reconnecting is silent, although m-b is new in it.
    EXPECT_EQ(update({{"m-host", false}, {"m-local", false}, {"m-b", true}}), QStringList());
    app.state = "online";
    emit app.connection_changed("online");
    EXPECT_EQ(take(), QStringList{"sfx_connection_restored"});
    // The first update after coming back online sets a new scene, so m-c makes no sound. The next
    // one is compared with it and plays the leave.
    EXPECT_EQ(update({{"m-host", false}, {"m-local", false}, {"m-b", true}, {"m-c", false}}), QStringList());
    EXPECT_EQ(update({{"m-host", false}, {"m-local", false}, {"m-b", true}}), QStringList{"sfx_room_leave"});

    EXPECT_EQ(update({{"m-host", false}, {"m-x", true}}, false, "WXYZ"), QStringList());
    // Without this signal, m-y in place of m-x in the same room would be a change of members.
    // Leaving clears the scene, so the next update is silent.
    emit app.room_left("left");
    EXPECT_EQ(update({{"m-host", false}, {"m-y", true}}, false, "WXYZ"), QStringList());
    EXPECT_EQ(update({{"m-host", false}, {"m-y", true}, {"m-z", false}}, false, "WXYZ"),
              QStringList{"sfx_room_join"});

    // Outside a room, coming back online is silent.
    app.room = false;
    emit app.connection_changed("online");
    EXPECT_EQ(take(), QStringList());
}

TEST_F(RoomSound, ChatJoinFailureAndMalformedUpdates) {
    // The local member's own message makes no sound.
    emit app.chat_added({{"sender", "m-local"}, {"kind", "text"}, {"text", "hi"}});
    EXPECT_EQ(take(), QStringList());
    emit app.chat_added({{"sender", "m-b"}, {"kind", "text"}, {"text", "hi"}});
    EXPECT_EQ(take(), QStringList{"sfx_chat_incoming"});
    // Five seconds are well past the minimum gap of the chat cue, so the silence that follows is
    // due to app.chat alone.
    time.now += 5000;
    app.chat = true;
    emit app.chat_added({{"sender", "m-b"}, {"kind", "text"}, {"text", "hi"}});
    EXPECT_EQ(take(), QStringList());

    emit app.join_failed("room_full");
    // The error is an interface sound and starts only with the next frame.
    frame();
    EXPECT_EQ(take(), QStringList{"sfx_ui_error"});

    // The shapes are null, an array, a number in place of the member list, and a list holding a
    // number, a text and an object with a numeric id. Both signals must take each of them without
    // throwing or making a sound.
    for (const json& odd : {json(nullptr), json::array(), json{{"members", 3}}, json{{"members", {1, "x", {{"id", 5}}}}}}) {
        emit app.room_updated(odd);
        emit app.chat_added(odd);
    }
    frame();
    EXPECT_EQ(take(), QStringList());
}

}  // namespace
}  // namespace jz::test
