/*
 * Holds the room as one JSON record and prepares it for display. A new record is copied, given its
 * chat list and its members' pictures, and only then moved into `_snapshot`. Pictures come from
 * the hosted room when there is one; otherwise `fill_avatars` looks them up by hash and requests
 * missing ones, and `take_avatar` stores the answer and fills the record again. Record and picture
 * changes raise `_changed` for `take_changed` to collect, while chat lines and the unread count
 * are told by signals at once.
 */
#include "RoomPicture.h"

#include <algorithm>
#include <utility>

#include <QCryptographicHash>

#include "JsonRead.h"
#include "RoomService.h"

namespace jz {

namespace {

std::string md5_hex(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5).toHex().toStdString();
}

}  // namespace

RoomPicture::RoomPicture(std::function<const RoomService*()> hosted,
                         std::function<bool(const std::string&, const std::string&)> request_avatar, QObject* parent)
    : QObject(parent), _hosted(std::move(hosted)), _request_avatar(std::move(request_avatar)) {}

std::string RoomPicture::room_id() const { return read_string(_snapshot, "roomId"); }

std::string RoomPicture::match_id() const { return read_string(_snapshot, "gameMatchId"); }

// Returns a copy, or an empty object when no member has this id.
json RoomPicture::member(const std::string& id) const {
    for (const json& one : read_list(_snapshot, "members"))
        if (read_string(one, "id") == id) return one;
    return json::object();
}

bool RoomPicture::is_host(const std::string& local_id) const {
    return in_room() && read_string(_snapshot, "hostId") == local_id;
}

bool RoomPicture::game_active() const { return in_room() && read_bool(_snapshot, "gameActive"); }

bool RoomPicture::seated_in_game(const std::string& local_id) const {
    if (!game_active()) return false;
    const json seats = read_list(_snapshot, "gameSeats");
    return std::any_of(seats.begin(), seats.end(),
                       [&](const json& seat) { return read_string(seat, "memberId") == local_id; });
}

void RoomPicture::take_full(const json& record) {
    json snapshot = record;
    if (!snapshot.contains("chats") || !snapshot["chats"].is_array()) snapshot["chats"] = json::array();
    fill_avatars(snapshot);
    _snapshot = std::move(snapshot);
    // Signals 0 even when the count was 0 already, unlike `set_unread`, which stays quiet without
    // a change.
    _unread = 0;
    emit unread_changed(0);
    _changed = true;
}

void RoomPicture::take_state(const json& record) {
    json state = record;
    // Must be read before `_snapshot` is replaced below, or the chat would be lost; a chat list
    // inside the state itself is overwritten.
    state["chats"] = read_list(_snapshot, "chats");
    fill_avatars(state);
    _snapshot = std::move(state);
    _changed = true;
}

void RoomPicture::add_chat(const json& message, const std::string& local_id) {
    if (!in_room()) return;
    json& chats = _snapshot["chats"];
    if (!chats.is_array()) chats = json::array();
    chats.push_back(message);
    // Drops the oldest lines from the front, so that the newest `CHAT_KEEP` remain.
    if (chats.size() > RoomService::CHAT_KEEP) chats.erase(chats.begin(), chats.end() - RoomService::CHAT_KEEP);
    // The member's own lines and lines that come in while the chat is open do not count as unread.
    if (read_string(message, "sender") != local_id && !_chat_open) set_unread(_unread + 1);
    emit chat_added(message);
}

void RoomPicture::fill_avatars(json& record) {
    if (!record.contains("members") || !record["members"].is_array()) return;
    const std::string room = read_string(record, "roomId");
    const RoomService* hosted = _hosted();
    for (json& member : record["members"]) {
        if (!member.is_object()) continue;
        const std::string id = read_string(member, "id");
        // The host has the pictures at hand, so neither the cache nor a request is needed; a
        // member the service doesn't know gets an empty picture.
        if (hosted) {
            const json* own = hosted->member(id);
            member["avatarData"] = own ? read_string(*own, "avatarData") : "";
            continue;
        }
        const std::string hash = read_string(member, "avatarHash");
        auto cached = _avatar_cache.find(hash);
        member["avatarData"] = cached != _avatar_cache.end() ? cached->second : "";
        // Members with the same hash share one request, and a member without a hash causes none.
        if (hash.empty() || cached != _avatar_cache.end() || _avatar_requested.count(hash)) continue;
        // Noted only when the request went out; a refused one is tried again at the next fill.
        if (_request_avatar(id, room)) _avatar_requested.insert(hash);
    }
}

void RoomPicture::take_avatar(const json& payload) {
    const std::string data = read_string(payload, "avatarData");
    if (data.empty()) return;
    // The key is computed from the received data rather than read from the message, so a picture
    // is kept only if it matches a hash that was asked for.
    const std::string hash = md5_hex(data);
    // Only pictures this device asked for, once: a host cannot fill the cache unasked.
    if (!_avatar_requested.count(hash) || _avatar_cache.count(hash)) return;
    // Stored before the room check, so a picture that arrives after leaving still serves a later
    // room.
    _avatar_cache.emplace(hash, data);
    if (!in_room()) return;
    fill_avatars(_snapshot);
    _changed = true;
}

void RoomPicture::set_unread(int count) {
    if (count == _unread) return;
    _unread = count;
    emit unread_changed(count);
}

void RoomPicture::clear() {
    // The picture cache is kept, so known members in the next room need no new request.
    _snapshot = json::object();
    _changed = false;
}

bool RoomPicture::take_changed() { return std::exchange(_changed, false); }

}  // namespace jz
