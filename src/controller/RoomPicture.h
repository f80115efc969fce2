#pragma once
// The room as this app holds it: the last room record with the chat kept beside it, every
// member's picture filled in (the host's own copy when hosting, else the pictures this device
// asked for once), and the count of unread chat lines. Room events mark it changed; the app
// tells the pages once per frame.
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <QObject>
#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class RoomService;

class RoomPicture final : public QObject {
    Q_OBJECT
public:
    // `hosted`: the room this app hosts, none as a client; `request_avatar`: asks the host for a
    // member's picture, false when it cannot be sent now.
    RoomPicture(std::function<const RoomService*()> hosted,
                std::function<bool(const std::string& member_id, const std::string& room_id)> request_avatar,
                QObject* parent = nullptr);

    const json& snapshot() const { return _snapshot; }
    bool in_room() const { return !_snapshot.empty(); }
    std::string room_id() const;
    std::string match_id() const;
    json member(const std::string& id) const;
    bool is_host(const std::string& local_id) const;
    bool game_active() const;
    bool seated_in_game(const std::string& local_id) const;
    int unread() const { return _unread; }
    bool chat_open() const { return _chat_open; }
    void set_chat_open(bool open) { _chat_open = open; }

    // A whole room record (a snapshot, or the host's own): the chat comes with it and is all read.
    void take_full(const json& record);
    // A room state: the chat held so far stays.
    void take_state(const json& record);
    void add_chat(const json& message, const std::string& local_id);
    void take_avatar(const json& payload);
    void set_unread(int count);
    // No room any more; the unread count is left to `set_unread`.
    void clear();
    // Whether the room changed since the last call.
    bool take_changed();

signals:
    void unread_changed(int count);
    void chat_added(const nlohmann::json& message);

private:
    void fill_avatars(json& record);

    std::function<const RoomService*()> _hosted;
    std::function<bool(const std::string&, const std::string&)> _request_avatar;
    json _snapshot = json::object();
    int _unread = 0;
    bool _chat_open = false;
    bool _changed = false;
    std::unordered_map<std::string, std::string> _avatar_cache;  // MD5 -> Base64 picture
    std::unordered_set<std::string> _avatar_requested;
};

}  // namespace jz
