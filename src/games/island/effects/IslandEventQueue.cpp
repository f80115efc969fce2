/*
 * Decides which event card is up and when, and keeps the history of past events. consume_view()
 * takes the game's state: a new match or a resumed one sets a baseline, while later views pass
 * through take(), which checks, dates and queues new events. frame() drives the rest by stepping
 * the open card, closing it at its end and opening the next one that is ready. Cards give way to
 * thrown dice, and events that miss their turn go to the history once due. The counts and the
 * match id have to be set before valid() is used, since it checks against them.
 */
#include "IslandEventQueue.h"

#include <algorithm>
#include <map>
#include <set>

#include "JsonRead.h"

namespace jz {

// valid() refuses a type that isn't listed here, so such an event gets neither a card nor a place
// in the history.
const std::array<std::string_view, 27> IslandEventQueue::TYPES{
    "trade",     "turn",   "chance_fee", "public_event", "start", "buy",           "bank_redeem", "coin",     "upgrade",
    "ferry",     "gift",   "offer",      "mortgage",     "chance", "skip",         "redeem",      "dice",     "home",
    "sell",      "rent",   "finished",   "purchase",     "item_used", "item_received", "debt",     "waiver",   "roadblock"};

// These have to be in TYPES too, as valid() checks that first. Being listed here also brings the
// stricter balance checks and the longer payment animation.
const std::array<std::string_view, 8> IslandEventQueue::PAYMENTS{"bank_redeem", "ferry", "rent",    "chance_fee",
                                                                 "buy",         "upgrade", "redeem", "purchase"};

namespace {

int64_t count_of(const json& view, const char* key) {
    const json* list = field(view, key);
    return list && list->is_array() ? static_cast<int64_t>(list->size()) : 0;
}

bool whole_at(const json& record, const char* key, int64_t low, int64_t high) {
    const json* value = field(record, key);
    return value && integer(*value, low, high);
}

// A missing or non-numeric value counts as 0, so an event without ageMs and delayMs is due at
// once.
int64_t number_at(const json& record, const char* key) {
    const json* value = field(record, key);
    return value && value->is_number() && !value->is_boolean() ? static_cast<int64_t>(value->get<double>()) : 0;
}

// The entry's id when it is a record with an id of the accepted form.
std::optional<int64_t> id_of(const json& entry) {
    if (!entry.is_object()) return std::nullopt;
    return read_whole(entry, "id", 1, IslandEventQueue::MAX_ID);
}

}  // namespace

bool IslandEventQueue::is_type(std::string_view type) {
    static const std::set<std::string_view> known(TYPES.begin(), TYPES.end());
    return known.count(type) != 0;
}

bool IslandEventQueue::is_payment(std::string_view type) {
    return std::find(PAYMENTS.begin(), PAYMENTS.end(), type) != PAYMENTS.end();
}

bool IslandEventQueue::is_summary(const json& event) { return read_bool(event, "summary"); }

bool IslandEventQueue::valid(const json& event) const {
    constexpr int64_t MAX = MAX_ID;
    if (!event.is_object()) return false;
    const json* match = field(event, "matchId");
    const json* type_value = field(event, "type");
    if (!match || *match != _match_id || !type_value || !type_value->is_string()) return false;
    const std::string& type = type_value->get_ref<const std::string&>();
    if (!is_type(type)) return false;
    const int64_t players = _players, cells = _cells;
    const auto seat = read_whole(event, "seat", 0, MAX);
    const auto route = read_whole(event, "routeIndex", 0, MAX);
    if (!seat || *seat >= players || !route || *route >= cells) return false;
    // One pass over the record for the amounts that must be whole and not negative when present.
    static const std::set<std::string, std::less<>> AMOUNTS{"ageMs", "delayMs", "amount", "owed", "before",
                                                            "after", "level", "rent", "price"};
    for (auto it = event.begin(); it != event.end(); ++it)
        if (AMOUNTS.count(it.key()) && !integer(it.value(), 0, MAX)) return false;
    if (type == "trade") {
        const auto target = read_whole(event, "targetSeat", 0, players - 1);
        if (!target || *target == *seat) return false;
        for (const char* key : {"giveCash", "takeCash"})
            if (!whole_at(event, key, 0, 10'000'000)) return false;
        for (const char* key : {"giveProperty", "takeProperty"})
            if (!whole_at(event, key, -1, cells - 1)) return false;
    }
    static const std::map<std::string, std::vector<const char*>, std::less<>> REQUIRED{
        {"home", {"level"}},           {"offer", {"price", "rent"}},          {"buy", {"rent"}},
        {"upgrade", {"level", "rent"}}, {"start", {"amount", "before", "after"}}, {"coin", {"amount", "before", "after"}},
        {"gift", {"amount", "before", "after"}}, {"chance", {"amount", "before", "after"}},
        {"dice", {"amount", "before", "after"}}};
    // Checking for presence is enough, because the keys required here are also in AMOUNTS and
    // their values have passed the loop above.
    if (const auto it = REQUIRED.find(type); it != REQUIRED.end())
        for (const char* key : it->second)
            if (!field(event, key)) return false;
    if (is_payment(type)) {
        for (const char* key : {"amount", "owed", "before", "after"})
            if (!field(event, key)) return false;
        const int64_t amount = number_at(event, "amount");
        // The balances have to agree with what was paid, which may be less than what was owed.
        // Before 500, after 0, amount 500 and owed 800 passes; amount 800 with the same balances
        // fails.
        if (number_at(event, "before") - number_at(event, "after") != amount || amount > number_at(event, "owed"))
            return false;
        if (field(event, "targetSeat") && !whole_at(event, "targetSeat", -1, 5)) return false;
        if (type == "rent") {
            const auto target = read_whole(event, "targetSeat", 0, players - 1);
            if (!target || *target == *seat) return false;
        }
    }
    return true;
}

void IslandEventQueue::consume_view(const json& view, int64_t now_ms) {
    _latest = view.is_object() ? view : json::object();
    _players = count_of(_latest, "players");
    _cells = count_of(_latest, "board");
    const std::string match = read_string(_latest, "matchId");
    if (match != _match_id || _baseline_pending) {
        // After suspend_receipts() the match is the same and its history stays; a different match
        // starts with an empty one.
        if (match != _match_id) _history.clear();
        fresh_start(_latest, now_ms);
        return;
    }
    const json* events = field(_latest, "events");
    if (!events || !events->is_array()) return;
    for (const json& entry : *events) take(entry, now_ms);
    // Runs after the new events are queued, so those that belong to the move now starting are
    // sorted along with the older ones.
    hold_for_dice(now_ms);
    try_next(now_ms);
}

void IslandEventQueue::fresh_start(const json& view, int64_t now_ms) {
    finish();
    _queue.clear();
    _baseline_pending = false;
    _match_id = read_string(view, "matchId");
    // Events up to this id count as already seen, so joining or resuming doesn't replay them as
    // cards. The journal can still list them from the view.
    _last_id = read_whole(view, "eventSequence", 0, MAX_ID).value_or(0);
    const int64_t players = count_of(view, "players");
    // A missing currentSeat means seat 0, but one that is present and unusable becomes -1, which
    // leaves out the summary card below.
    const int64_t current = read_whole(view, "currentSeat", 0, MAX_ID).value_or(
        field(view, "currentSeat") ? -1 : 0);
    const std::string phase = read_string(view, "phase");
    if (current < 0 || current >= players || phase == "moving") return;
    const bool finished = phase == "finished";
    int64_t seat = current;
    if (finished) seat = read_whole(view, "winner", 0, players - 1).value_or(current);
    // The range check above guarantees that this entry exists; indexing a const json by a missing
    // key or position is undefined.
    const json& player = view["players"][static_cast<size_t>(current)];
    show({{"id", _last_id},
          {"type", finished ? "finished" : "turn"},
          {"seat", seat},
          {"routeIndex", player.is_object() ? read_whole(player, "position", 0, MAX_ID).value_or(0) : 0},
          {"summary", true}},
         now_ms);
}

void IslandEventQueue::take(const json& entry, int64_t now_ms) {
    const auto id = id_of(entry);
    // Views may repeat events, so ids have to rise. An entry that fails valid() doesn't move
    // _last_id, but a later valid one passes over it.
    if (!id || *id <= _last_id || !valid(entry)) return;
    _last_id = *id;
    json event = entry;
    const int64_t age = std::max<int64_t>(0, number_at(event, "ageMs"));
    const int64_t delay = std::max<int64_t>(0, number_at(event, "delayMs"));
    // An event too long past its due time goes to the history without a card.
    if (age - delay > EXPIRY_MS) {
        record(event);
        return;
    }
    // With delayMs 900 and ageMs 200 the event is ready 700 ms from now. One that is already due
    // is ready now, and its expiry counts from now as well.
    const int64_t ready = now_ms + std::max<int64_t>(0, delay - age);
    event["readyAt"] = ready;
    event["expiresAt"] = ready + EXPIRY_MS;
    _queue.push_back(std::move(event));
    if (_queue.size() > MAX_QUEUE) {
        // When the queue is full the oldest event gives way. It enters the history only if it is
        // due, so the journal doesn't reveal it early.
        if (_queue.front()["readyAt"].get<int64_t>() <= now_ms) record(_queue.front());
        _queue.pop_front();
    }
}

void IslandEventQueue::hold_for_dice(int64_t now_ms) {
    if (!dice_thrown()) return;
    finish();
    const json* move = field(_latest, "move");
    const json* move_id = move && move->is_object() ? field(*move, "id") : nullptr;
    std::deque<json> kept;
    for (json& event : _queue) {
        const json* event_move = field(event, "moveId");
        // Events of the current move wait for the dice to finish. The others leave the queue, and
        // those already due are recorded.
        if (move_id && !move_id->is_null() && event_move && *event_move == *move_id) {
            kept.push_back(std::move(event));
        } else if (event["readyAt"].get<int64_t>() <= now_ms) {
            record(event);
        }
    }
    _queue = std::move(kept);
}

bool IslandEventQueue::dice_thrown() const {
    if (read_string(_latest, "phase") != "moving") return false;
    const json* move = field(_latest, "move");
    if (!move || !move->is_object()) return false;
    const double lead = read_number(*move, "leadMs", static_cast<double>(ROLL_MS));
    // The dice count as thrown while the elapsed part of the move is shorter than the lead. With
    // 3000 ms in all, 2500 remaining and a lead of 900, 500 have passed and cards are held back.
    return read_number(*move, "durationMs") - read_number(*move, "remainingMs") < lead;
}

void IslandEventQueue::frame(int64_t now_ms, std::optional<double> move_elapsed_s) {
    if (move_elapsed_s && read_string(_latest, "phase") == "moving") {
        // Writes the board's progress back into the stored view, so that dice_thrown() sees the
        // lead run out between views. For a 3000 ms move 1.2 s in, 1800 remain.
        if (auto it = _latest.find("move"); it != _latest.end() && it->is_object())
            (*it)["remainingMs"] = std::max(0.0, read_number(*it, "durationMs") - *move_elapsed_s * 1000.0);
    }
    if (showing()) {
        if (dice_thrown()) {
            finish();
        } else {
            _elapsed = static_cast<double>(now_ms - _started) / 1000.0;
            // The step comes before the end check, so a frame that lands past the end still
            // delivers its last cues and reaction before the card closes.
            if (on_step) on_step(_elapsed);
            if (_elapsed >= (_payment ? PAYMENT_END : CARD_END)) finish();
        }
    }
    // The next card can open in the same frame that closed the last one.
    try_next(now_ms);
}

void IslandEventQueue::try_next(int64_t now_ms) {
    if (showing() || dice_thrown()) return;
    while (!_queue.empty()) {
        const json& head = _queue.front();
        // An event can expire while an earlier card is up. It is then recorded without being
        // shown, and the loop goes on to the next.
        if (head["expiresAt"].get<int64_t>() < now_ms) {
            record(head);
            _queue.pop_front();
        } else if (head["readyAt"].get<int64_t>() > now_ms) {
            // The order of arrival is kept, so a head that isn't ready holds back those behind it
            // even if they are.
            return;
        } else {
            json event = std::move(_queue.front());
            _queue.pop_front();
            show(std::move(event), now_ms);
            return;
        }
    }
}

void IslandEventQueue::show(json event, int64_t now_ms) {
    // Has to come before the move on the next line, which empties the event. Summaries are made up
    // by fresh_start(), not sent by the game, so they stay out of the history.
    if (!is_summary(event)) record(event);
    _active = std::move(event);
    _started = now_ms;
    _elapsed = 0;
    _payment = is_payment(read_string(_active, "type"));
    // Called last because the handler reads the active event and the payment flag back from the
    // queue.
    if (on_show) on_show(_active);
}

void IslandEventQueue::finish() {
    const bool was_showing = showing();
    // Cleared before on_close, so the handler finds no active event. A second call finds nothing
    // showing and doesn't call the handler again.
    _active = json::object();
    if (was_showing && on_close) on_close();
}

void IslandEventQueue::suspend_receipts() {
    // Makes the next view a baseline even within the same match, so events that happen in between
    // don't come up as cards.
    _baseline_pending = true;
    _queue.clear();
    finish();
}

void IslandEventQueue::record(const json& event) {
    _history.push_front(event);
    if (_history.size() > MAX_HISTORY) _history.pop_back();
}

bool IslandEventQueue::due_entry(const json& entry) const {
    // The age is the one in the last view and doesn't advance between views, so a delayed entry
    // appears here when a later view shows it as due.
    return number_at(entry, "ageMs") >= number_at(entry, "delayMs");
}

json IslandEventQueue::history_entries() const {
    // Keyed by id, so an event found both in the history and in the view is listed once, with the
    // view's copy winning. The pointers refer into _history and _latest, which don't change during
    // the call.
    std::map<int64_t, const json*> by_id;
    for (const json& event : _history)
        if (!is_summary(event))
            if (const auto id = id_of(event)) by_id.emplace(*id, &event);
    if (const json* events = field(_latest, "events"); events && events->is_array())
        for (const json& entry : *events)
            if (const auto id = id_of(entry); id && valid(entry) && due_entry(entry)) by_id[*id] = &entry;
    json out = json::array();
    // Walks the ids from the highest down, so the newest events come first and the limit cuts off
    // the oldest.
    for (auto it = by_id.rbegin(); it != by_id.rend() && out.size() < MAX_ENTRIES; ++it) out.push_back(*it->second);
    return out;
}

}  // namespace jz
