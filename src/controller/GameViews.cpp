#include "GameViews.h"

#include <algorithm>
#include <limits>

#include "JsonRead.h"
#include "AeroViewCheck.h"
#include "GameManifest.h"
#include "JorviZetProtocol.h"

namespace jz {

namespace {

// A millisecond count less `age`, never below 0; other values unchanged.
json shortened(const json& value, int64_t age) {
    if (value.is_number_unsigned()) {
        const uint64_t ms = value.get<uint64_t>();
        return ms <= uint64_t(age) ? uint64_t(0) : ms - uint64_t(age);
    }
    if (value.is_number_integer()) {
        const int64_t ms = value.get<int64_t>();
        return ms <= age ? int64_t(0) : ms - age;
    }
    if (value.is_number_float()) return std::max(0.0, value.get<double>() - double(age));
    return value;
}

// A millisecond count plus `age`; absent counts as 0.
json lengthened(const json* value, int64_t age) {
    if (!value || value->is_null()) return age;
    if (value->is_number_integer() && !value->is_number_unsigned()) {
        const int64_t ms = value->get<int64_t>();
        return ms > std::numeric_limits<int64_t>::max() - age ? std::numeric_limits<int64_t>::max() : ms + age;
    }
    if (value->is_number()) return value->get<double>() + double(age);
    return *value;
}

void shorten(json& record, const char* key, int64_t age) {
    if (record.is_object() && record.contains(key)) record[key] = shortened(record[key], age);
}

int64_t age_since(int64_t received, int64_t now) { return std::max<int64_t>(0, now - received); }

double version_of(const json& view) { return read_number(view, "version", 0.0); }

bool is_game(const json& view, std::string_view game) { return read_string(view, "game") == game; }

}  // namespace

bool GameViews::holds_island() const { return is_game(_view, GameManifest::MONOPOLY); }

bool GameViews::holds_aero() const { return is_game(_view, GameManifest::AEROPLANE); }

bool GameViews::adopt(const std::string& id) {
    if (id == _match_id) return false;
    _match_id = id;
    clear_view();
    return true;
}

void GameViews::clear_view() {
    _view = json::object();
    _island_received_ms = 0;
    _aero_received_ms = 0;
}

void GameViews::reset() {
    clear_view();
    _match_id.clear();
}

bool GameViews::playable_island_rules(const json& record) {
    const json* version = field(record, "islandRulesVersion");
    const std::optional<int64_t> number = version ? whole_number(*version, 0, 1000) : 1;
    const auto& supported = JorviZetProtocol::SUPPORTED_ISLAND_RULES;
    return number && std::find(supported.begin(), supported.end(), int(*number)) != supported.end();
}

bool GameViews::take_mahjong(const json& view) {
    if (!_match_id.empty()) return false;
    if (!_view.empty() && version_of(view) < version_of(_view) &&
        read_number(view, "selfSeat", -1) == read_number(_view, "selfSeat", -1))
        return false;
    _view = view;
    return true;
}

GameViews::Taken GameViews::take_island(const json& view, int64_t now_ms) {
    if (!playable_island_rules(view)) return Taken::incompatible_rules;
    if (_match_id.empty() || read_string(view, "matchId") != _match_id) return Taken::no;
    if (!_view.empty() && version_of(view) < version_of(_view)) return Taken::no;
    json copy = view;
    if (read_string(copy, "phase") == "moving") {
        // A repeated or re-sent view never lengthens a move that is already being shown.
        const json held = island_now(now_ms);
        const json held_move = read_record(held, "move");
        json* move = copy.contains("move") && copy["move"].is_object() ? &copy["move"] : nullptr;
        if (move && read_string(held, "phase") == "moving" && held_move.contains("id") &&
            move->contains("id") && held_move["id"] == (*move)["id"]) {
            const double held_left = read_number(held_move, "remainingMs", 0.0);
            if (read_number(*move, "remainingMs", 0.0) > held_left) (*move)["remainingMs"] = held_move["remainingMs"];
        }
    }
    _view = std::move(copy);
    _island_received_ms = now_ms;
    return Taken::yes;
}

bool GameViews::take_aero(const json& view, const std::string& local_id, int64_t now_ms) {
    if (_match_id.empty() || read_string(view, "matchId") != _match_id || !valid_aero_view(view)) return false;
    const int64_t self = *read_whole(view, "selfSeat", 0, 3);
    if (read_string(view["players"][size_t(self)], "memberId") != local_id) return false;
    if (!_view.empty() && version_of(view) <= version_of(_view)) return false;
    _view = view;
    _aero_received_ms = now_ms;
    return true;
}

json GameViews::island_now(int64_t now_ms) const {
    if (!holds_island()) return json::object();
    const int64_t age = age_since(_island_received_ms, now_ms);
    json view = _view;
    shorten(view, "remainingMs", age);
    if (read_string(view, "phase") == "moving" && view.contains("move")) shorten(view["move"], "remainingMs", age);
    if (view.contains("market") && view["market"].is_object()) {
        json& market = view["market"];
        if (market.contains("auction") && market["auction"].is_object() && !market["auction"].empty())
            shorten(market["auction"], "bidderRemainingMs", age);
    }
    if (view.contains("events") && view["events"].is_array()) {
        for (json& event : view["events"])
            if (event.is_object()) event["ageMs"] = lengthened(field(event, "ageMs"), age);
    }
    return view;
}

json GameViews::aero_now(int64_t now_ms) const {
    if (!holds_aero()) return json::object();
    const int64_t age = age_since(_aero_received_ms, now_ms);
    json view = _view;
    shorten(view, "remainingMs", age);
    if (view.contains("move") && view["move"].is_object() && !view["move"].empty()) {
        json& move = view["move"];
        move["ageMs"] = lengthened(field(move, "ageMs"), age);
        shorten(move, "remainingMs", age);
    }
    return view;
}

}  // namespace jz
