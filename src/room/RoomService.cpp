/*
 * Holds the state of one room (members as JSON records, settings, AI seats, chats) and changes it
 * through commands that answer with a JSON result. A command with a key first looks for a kept
 * answer, so a resent command gets the same reply without acting twice; new answers are stored
 * through remember. Members take the first seats and AI players sit after them, so changes to
 * members, capacity or game go through sync_ai. snapshot then gives the whole state for sending.
 */
#include "RoomService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#include "CommandResult.h"
#include "JsonRead.h"
#include "Utf8Text.h"
#include "GameManifest.h"
#include "JorviZetProtocol.h"
#include "ProfileStore.h"

namespace jz {

const std::array<std::string, 16> RoomService::STICKERS{"E01", "E02", "E03", "E04", "E05", "E06", "E07", "E08",
                                                        "E09", "E10", "E11", "E12", "E13", "E14", "E15", "E16"};

namespace {

constexpr std::string_view ROOM_NAME_SUFFIX = "的房间";  // i18n-skip: room names are data, never translated
constexpr std::string_view DEFAULT_MEMBER_NAME = "玩家";  // i18n-skip: member names are data

// A number read as a whole number (cut toward zero) and clamped; nothing for other kinds.
std::optional<int> clamped_whole(const json* value, int low, int high) {
    // The empty result lets callers keep the current value when the field is absent or of the
    // wrong kind.
    if (!value || !value->is_number()) return std::nullopt;
    // Clamped while still a double, so a huge number such as 1e300 cannot overflow the int. With
    // limits 1 to 8, 7.9 gives 7 and 0 gives 1.
    return int(std::clamp(std::trunc(value->get<double>()), double(low), double(high)));
}

// Needs a record with a string "id", which make_member writes. The reference points into the
// record and ends with it.
const std::string& id_of(const json& member) { return member.find("id")->get_ref<const std::string&>(); }

// Any payload that is not an object reads as an empty one, so its fields are simply absent. The
// result may refer to the argument, which must outlive it.
const json& as_record(const json& value) {
    static const json empty = json::object();
    return value.is_object() ? value : empty;
}

std::string preset_or_default(std::string avatar) {
    return ProfileStore::is_preset_avatar(avatar) ? avatar : std::string(ProfileStore::DEFAULT_AVATAR);
}

}  // namespace

// The steady clock serves durations, as the chat window must not jump when the system time is
// changed; the system clock gives the time shown with a chat.
RoomService::Clocks RoomService::Clocks::system() {
    return {[] {
                return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
            },
            [] {
                return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
            }};
}

RoomService::RoomService(Clocks clocks, uint64_t seed, std::vector<GameRules> games, std::vector<GameSeating> seatings)
    : _clocks(std::move(clocks)),
      _random(seed),
      _rules{{"responseSeconds", RESPONSE_SECONDS}},
      _games(std::move(games)),
      _seatings(std::move(seatings)) {
    // `_rules` has one entry per game key beside "responseSeconds", so each game keeps its own
    // rules while another is chosen.
    for (const GameRules& game : _games) _rules[game.key] = game.defaults;
}

// The smaller of room and game, never below zero: a room for 8 with a 4 seat game has 4 seats.
int RoomService::seat_limit(std::string_view game_id, int room_capacity) {
    return std::max(0, std::min(room_capacity, GameManifest::get_game(game_id).seats));
}

const json* RoomService::member(std::string_view id) const {
    auto it = std::find_if(_members.begin(), _members.end(), [id](const json& m) { return id_of(m) == id; });
    return it == _members.end() ? nullptr : &*it;
}

// The cast is sound because `_members` is not const in this method. The pointer lasts only until
// members are added or removed.
json* RoomService::find_member(std::string_view id) { return const_cast<json*>(std::as_const(*this).member(id)); }

const json* RoomService::processed(const std::string& key) const {
    auto it = _processed.find(key);
    return it == _processed.end() ? nullptr : &it->second;
}

// Keeps an answer under its key and returns it, so commands can end with it. Each owner has a
// queue of keys; when it grows past MEMO_PER_MEMBER the oldest key is forgotten, and a command
// resent that late would run again.
json RoomService::remember(const std::string& owner, const std::string& key, json result) {
    _processed[key] = result;
    auto& keys = _memo_keys[owner];
    keys.push_back(key);
    if (keys.size() > MEMO_PER_MEMBER) {
        _processed.erase(keys.front());
        keys.pop_front();
    }
    auto known = std::find(_memo_owners.begin(), _memo_owners.end(), owner);
    const bool fresh = known == _memo_owners.end();
    // Moving the owner to the back keeps `_memo_owners` ordered by latest answer, the order in
    // which forget_former_members drops them.
    if (!fresh) _memo_owners.erase(known);
    _memo_owners.push_back(owner);
    // The former members can only have grown by a new owner or a member who left.
    if (fresh || _left_since_forget) forget_former_members();
    return result;
}

// Answers kept for ids that are no longer (or never were) members are dropped oldest first,
// so fresh ids cannot grow the memo without bound.
void RoomService::forget_former_members() {
    _left_since_forget = false;
    auto former = [this](const std::string& owner) { return member(owner) == nullptr; };
    size_t count = size_t(std::count_if(_memo_owners.begin(), _memo_owners.end(), former));
    // Walks from the longest silent owner and stops once few enough former members are left.
    // Present members are passed over however old their answers are.
    for (auto it = _memo_owners.begin(); count > MEMO_FORMER_MEMBERS && it != _memo_owners.end();) {
        if (!former(*it)) {
            ++it;
            continue;
        }
        for (const std::string& key : _memo_keys[*it]) _processed.erase(key);
        // `*it` names the owner, so its keys go before the list entry does.
        _memo_keys.erase(*it);
        it = _memo_owners.erase(it);
        --count;
    }
}

// Never refuses a profile: an empty name, an unknown avatar or an oversized picture is replaced by
// a default or dropped. update_profile, in contrast, answers with an error for a bad name or
// picture.
json RoomService::make_member(const std::string& id, const std::string& name, bool host, const json& profile) const {
    std::string clean = ProfileStore::sanitize_nickname(name);
    std::string avatar_data = read_string(profile, "avatarData");
    if (avatar_data.size() > JorviZetProtocol::MAX_AVATAR_DATA) avatar_data.clear();
    return {{"id", id},
            {"name", clean.empty() ? std::string(DEFAULT_MEMBER_NAME) : clean},
            {"ready", false},
            {"online", true},
            {"host", host},
            {"avatar", preset_or_default(read_string(profile, "avatar", ProfileStore::DEFAULT_AVATAR))},
            {"avatarData", avatar_data},
            {"joinedAt", _clocks.monotonic_ms()}};
}

// Meant for a new service, as the owner is added to `_members` without clearing it. The game is
// checked before anything changes, so a refusal leaves no half-made room.
json RoomService::create(const std::string& owner_id, const std::string& name, int requested_capacity,
                         const json& options) {
    std::string game = read_string(options, "game", GameManifest::DEFAULT_GAME);
    if (!GameManifest::is_available(game)) return command_error("game_unavailable");
    _room_id.clear();
    // The upper bound handed over is the last index of CODE_CHARS.
    for (int i = 0; i < 4; ++i) _room_id += CODE_CHARS[size_t(_random.range(0, int64_t(CODE_CHARS.size()) - 1))];
    _host_id = owner_id;
    _capacity = std::clamp(requested_capacity, 1, MAX_CAPACITY);
    _room_name = JorviZetProtocol::clean_text(read_string(options, "roomName"), int(MAX_ROOM_NAME));
    if (_room_name.empty()) {
        std::string creator = ProfileStore::sanitize_nickname(name);
        // The suffix is added before the cut, so a long nickname can lose part of it but the name
        // keeps within MAX_ROOM_NAME.
        _room_name = cp_left((creator.empty() ? std::string(DEFAULT_MEMBER_NAME) : creator) +
                                 std::string(ROOM_NAME_SUFFIX),
                             MAX_ROOM_NAME);
    }
    _game = game;
    _visible_nearby = read_bool(options, "visibleNearby", true);
    _members.push_back(make_member(owner_id, name, true, options));
    sync_ai();
    return snapshot();
}

json RoomService::join(const std::string& member_id, const std::string& name, const std::string& key,
                       const json& profile) {
    if (const json* done = processed(key)) return *done;
    // Comes before the member check, so a closed room turns away returning members too.
    if (_closed) return remember(member_id, key, command_error("room_closed"));
    // A known id is a return, not a new member: it needs no free place, even in a full room, and
    // keeps its name, avatar and readiness.
    if (json* present = find_member(member_id)) {
        (*present)["online"] = true;
        return remember(member_id, key, command_ok());
    }
    if (member_count() >= _capacity) return remember(member_id, key, command_error("room_full"));
    _members.push_back(make_member(member_id, name, false, as_record(profile)));
    sync_ai();
    return remember(member_id, key, command_ok());
}

void RoomService::leave(const std::string& member_id) {
    auto it = std::find_if(_members.begin(), _members.end(), [&](const json& m) { return id_of(m) == member_id; });
    if (it == _members.end()) return;
    _members.erase(it);
    // The next remember call then trims the answers of former members, to whom this one now
    // belongs.
    _left_since_forget = true;
    _chat_times.erase(member_id);
    // The members behind move up one seat, and the freed seat may go to an AI player.
    sync_ai();
}

void RoomService::set_online(const std::string& member_id, bool online) {
    if (json* present = find_member(member_id)) (*present)["online"] = online;
}

// Seats left over by the members, or none if the game has no AI. Capacity 6, a 4 seat game and 3
// members leave 1.
int RoomService::max_ai() const {
    if (!GameManifest::get_game(_game).ai) return 0;
    return std::max(0, seat_limit(_game, _capacity) - member_count());
}

const GameSeating* RoomService::seating() const {
    auto it = std::find_if(_seatings.begin(), _seatings.end(), [this](const GameSeating& s) { return s.game == _game; });
    return it == _seatings.end() ? nullptr : &*it;
}

// A game without a seating entry counts as following the room.
bool RoomService::ai_follows_room() const {
    const GameSeating* rules = seating();
    return !rules || rules->ai_follows_room;
}

// Brings AI count and seats back in line with members, capacity and game. Seats below the member
// count belong to members, so AI seats lie from there up to the limit. Seats still valid are kept
// and the lowest free ones fill the rest: with seats {3, 5}, a chosen count of 2 and a limit of 6,
// a fourth member takes seat 3, 5 stays, 4 is added, giving {4, 5}.
void RoomService::sync_ai() {
    const int members = member_count();
    const int limit = seat_limit(_game, _capacity);
    const int largest = max_ai();
    const GameSeating* rules = seating();
    const int fallback = rules ? rules->default_ai(members, limit, largest) : largest;
    // In automatic mode the count is worked out anew each time. A chosen count is only cut to fit,
    // and the cut lasts: 3 reduced to 1 stays 1 when members leave.
    _ai_count = _ai_auto ? fallback : std::clamp(_ai_count, 0, largest);
    std::vector<int> seats;
    for (int seat : _ai_seats)
        if (seat >= members && seat < limit && int(seats.size()) < _ai_count) seats.push_back(seat);
    for (int seat = members; seat < limit && int(seats.size()) < _ai_count; ++seat)
        if (std::find(seats.begin(), seats.end(), seat) == seats.end()) seats.push_back(seat);
    std::sort(seats.begin(), seats.end());
    _ai_seats = std::move(seats);
}

void RoomService::clear_readiness() {
    for (json& m : _members) m["ready"] = false;
}

// A key that matches no game is ignored, and rules are stored only in the form the game's
// normalize returns.
void RoomService::keep_rules(const std::string& key, const json& rules) {
    for (const GameRules& game : _games) {
        if (game.key == key) _rules[key] = game.normalize(rules);
    }
}

// The refusals all come before the first assignment, so a refused change leaves the room as it
// was. Fields that are absent keep their current value.
json RoomService::configure(const std::string& actor, const json& raw_values, const std::string& key) {
    if (const json* done = processed(key)) return *done;
    if (actor != _host_id) return remember(actor, key, command_error("forbidden"));
    const json& values = as_record(raw_values);
    // A seat change is a command of its own and is not mixed with other settings.
    if (values.contains("addAISeat") || values.contains("removeAISeat"))
        return remember(actor, key, change_ai_seat(values));

    const int capacity = clamped_whole(field(values, "capacity"), 1, MAX_CAPACITY).value_or(_capacity);
    if (capacity < member_count()) return remember(actor, key, command_error("capacity_below_members"));
    const std::string game = read_string(values, "game", _game);
    if (!GameManifest::is_available(game)) return remember(actor, key, command_error("game_unavailable"));

    _capacity = capacity;
    // A new game starts with its own default AI count, unless "aiCount" below sets one.
    if (game != _game) _ai_auto = true;
    _game = game;
    std::string name = JorviZetProtocol::clean_text(read_string(values, "roomName"), int(MAX_ROOM_NAME));
    if (!name.empty()) _room_name = name;
    _visible_nearby = read_bool(values, "visibleNearby", _visible_nearby);
    _allow_spectate = read_bool(values, "allowSpectate", _allow_spectate);
    const json rules = read_record(values, "rules");
    for (const GameRules& game : _games) {
        const json* given = field(rules, game.key);
        if (given && given->is_object()) _rules[game.key] = game.normalize(*given);
    }
    // max_ai reads `_capacity` and `_game`, so this has to follow their assignment.
    if (auto count = clamped_whole(field(values, "aiCount"), 0, max_ai())) {
        _ai_count = *count;
        // Choosing the largest count means "fill the room" and turns automatic mode on where the
        // game follows the room. With 3 free seats, 3 is automatic, while 2 stays a fixed choice.
        _ai_auto = ai_follows_room() && _ai_count == max_ai();
    }
    sync_ai();
    // Members agreed to the former settings, so each has to get ready again.
    clear_readiness();
    return remember(actor, key, command_ok());
}

json RoomService::change_ai_seat(const json& values) {
    const bool adding = values.contains("addAISeat");
    // Exactly one entry is accepted, so adding and removing together, or a seat with other
    // settings, is refused.
    auto index = values.size() == 1 ? whole_number(values.begin().value(), 0, MAX_CAPACITY) : std::nullopt;
    if (!index || *index < member_count() || *index >= seat_limit(_game, _capacity) ||
        !GameManifest::get_game(_game).ai)
        return command_error("invalid_ai_seat");
    const int seat = int(*index);
    auto it = std::find(_ai_seats.begin(), _ai_seats.end(), seat);
    // Refuses both adding a seat that already has an AI and removing one that has none.
    if (adding == (it != _ai_seats.end())) return command_error("invalid_ai_seat");
    if (adding) _ai_seats.push_back(seat);
    else _ai_seats.erase(it);
    std::sort(_ai_seats.begin(), _ai_seats.end());
    // The count must follow the list before sync_ai runs. Removing 2 from {1, 2, 3} with the count
    // still at 3 would make sync_ai fill seat 2 again.
    _ai_count = int(_ai_seats.size());
    _ai_auto = ai_follows_room() && _ai_count == max_ai();
    sync_ai();
    clear_readiness();
    return command_ok();
}

json RoomService::set_ready(const std::string& actor, bool ready, const std::string& key) {
    if (const json* done = processed(key)) return *done;
    json* present = find_member(actor);
    if (!present) return remember(actor, key, command_error("not_member"));
    (*present)["ready"] = ready;
    return remember(actor, key, command_ok());
}

json RoomService::update_profile(const std::string& actor, const json& raw_values, const std::string& key) {
    if (const json* done = processed(key)) return *done;
    json* present = find_member(actor);
    if (!present) return remember(actor, key, command_error("not_member"));
    const json& values = as_record(raw_values);
    std::string name = ProfileStore::sanitize_nickname(read_string(values, "nickname", (*present)["name"].get<std::string>()));
    // Both refusals come before the first write, so a profile is never half updated.
    if (name.empty()) return remember(actor, key, command_error("invalid_nickname"));
    std::string avatar_data = read_string(values, "avatarData");
    if (avatar_data.size() > JorviZetProtocol::MAX_AVATAR_DATA) return remember(actor, key, command_error("avatar_too_large"));
    (*present)["name"] = name;
    (*present)["avatar"] = preset_or_default(read_string(values, "avatar", (*present)["avatar"].get<std::string>()));
    (*present)["avatarData"] = avatar_data;
    return remember(actor, key, command_ok());
}

json RoomService::kick(const std::string& actor, const std::string& target, const std::string& key) {
    if (const json* done = processed(key)) return *done;
    if (actor != _host_id) return remember(actor, key, command_error("forbidden"));
    // The host cannot be removed this way.
    if (target == _host_id || !member(target)) return remember(actor, key, command_error("invalid_target"));
    leave(target);
    // Kept under the host who gave the command, not under the removed member.
    return remember(actor, key, command_ok());
}

json RoomService::close_room(const std::string& actor, const std::string& key) {
    if (const json* done = processed(key)) return *done;
    if (actor != _host_id) return remember(actor, key, command_error("forbidden"));
    // Only the flag changes: join refuses from now on and snapshot shows it, while the members
    // stay listed.
    _closed = true;
    return remember(actor, key, command_ok());
}

json RoomService::start_game(const std::string& actor, const std::string& key, const json& player_count) {
    if (actor != _host_id) return remember(actor, key, command_error("forbidden"));
    if (!GameManifest::is_available(_game)) return remember(actor, key, command_error("game_unavailable"));
    // Looked up after the host and game checks, so those are made even for a key already answered;
    // check_start runs only for a key without a kept answer.
    if (const json* done = processed(key)) return *done;
    return remember(actor, key, check_start(player_count));
}

// The start checks of the chosen game; an explicit player count sets the AI seats.
json RoomService::check_start(const json& player_count) {
    const GameSeating* rules = seating();
    if (!rules) return command_error("game_unavailable");
    GameSeating::Start start =
        rules->check_start({member_count(), seat_limit(_game, _capacity), _ai_count, max_ai()}, player_count);
    // The seating rules may set a count whatever their result is, and it is applied either way.
    if (start.ai_count) {
        _ai_count = *start.ai_count;
        // Without this, sync_ai would replace the given count with the default.
        _ai_auto = false;
        sync_ai();
    }
    return start.result;
}

json RoomService::chat(const std::string& actor, const std::string& text, const std::string& key,
                       const std::string& kind) {
    if (const json* done = processed(key)) return *done;
    if (!member(actor)) return remember(actor, key, command_error("invalid_chat"));
    const bool sticker = kind == "sticker";
    std::string body;
    if (sticker) {
        if (std::find(STICKERS.begin(), STICKERS.end(), text) == STICKERS.end())
            return remember(actor, key, command_error("invalid_chat"));
        body = text;
    } else {
        body = JorviZetProtocol::clean_text(text, 0);
        // Length is measured after cleaning, so text that cleans to nothing is refused as well.
        if (body.empty() || cp_length(body) > MAX_CHAT_LENGTH) return remember(actor, key, command_error("invalid_chat"));
    }
    const int64_t now = _clocks.monotonic_ms();
    // Times of the sender's accepted messages, oldest first. Those a full window old or older are
    // dropped, and what remains is counted.
    auto& times = _chat_times[actor];
    while (!times.empty() && now - times.front() >= CHAT_RATE_WINDOW_MS) times.pop_front();
    // The one answer here that is not remembered, so the same key can succeed once the window has
    // moved on. A refused message adds no time and does not lengthen the wait.
    if (times.size() >= CHAT_RATE_COUNT) return command_error("chat_rate_limited");
    times.push_back(now);

    json message{{"id", ++_chat_serial},
                 {"sender", actor},
                 {"kind", sticker ? "sticker" : "text"},
                 {"text", body},
                 {"time", _clocks.unix_seconds()}};
    _chats.push_back(message);
    while (_chats.size() > CHAT_KEEP) _chats.pop_front();
    ++_sequence;
    return remember(actor, key, {{"ok", true}, {"chat", message}});
}

// Not const, because each call raises `_sequence`: of two snapshots the later has the higher
// number, even if nothing changed between them.
json RoomService::snapshot(bool with_chats, bool with_pictures) {
    ++_sequence;
    json members = json::array();
    for (const json& member : _members) {
        if (with_pictures) {
            members.push_back(member);
            continue;
        }
        // Everything but the picture data is copied, which keeps the message small.
        json copy = json::object();
        for (auto it = member.begin(); it != member.end(); ++it) {
            if (it.key() != "avatarData") copy[it.key()] = it.value();
        }
        members.push_back(std::move(copy));
    }
    json snap{{"roomId", _room_id},
            {"roomName", _room_name},
            {"hostId", _host_id},
            {"capacity", _capacity},
            {"game", _game},
            {"aiCount", _ai_count},
            {"aiSeats", _ai_seats},
            {"visibleNearby", _visible_nearby},
            {"allowSpectate", _allow_spectate},
            {"rules", _rules},
            {"closed", _closed},
            {"members", std::move(members)},
            {"sequence", _sequence}};
    if (with_chats) {
        json chats = json::array();
        // Starts at the last CHAT_ON_JOIN chats. The comparison comes first because the
        // subtraction is unsigned and would wrap round with fewer chats.
        for (size_t i = _chats.size() > CHAT_ON_JOIN ? _chats.size() - CHAT_ON_JOIN : 0; i < _chats.size(); ++i)
            chats.push_back(_chats[i]);
        snap["chats"] = std::move(chats);
    }
    return snap;
}

}  // namespace jz
