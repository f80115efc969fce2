#include "IslandViewText.h"

#include <algorithm>

#include "IslandMatch.h"
#include "IslandView.h"
#include "JsonRead.h"

namespace jz {

namespace {

// `"key":` as the serialiser writes it, after a comma unless it is the first.
void append_key(std::string& out, bool first, const std::string& key) {
    if (!first) out += ',';
    dump_append(out, json(key));
    out += ':';
}

std::string text_of(const json& value) {
    std::string out;
    dump_append(out, value);
    return out;
}

}  // namespace

std::string IslandViewText::text(const IslandMatch& match, int64_t seat, int64_t now_ms) {
    if (!_valid || _version != match.version()) prepare(match);
    json own = IslandView::personal(match, *_counts, seat, now_ms);
    json timers = IslandView::timers(match, now_ms);
    std::string out;
    out.reserve(_size + 256);
    for (const Segment& segment : _segments) {
        out += segment.text;
        if (segment.key.empty()) continue;
        if (segment.key == "board") append_board(out, match, seat);
        else if (segment.key == "events") append_events(out, now_ms);
        else dump_append(out, own.contains(segment.key) ? own[segment.key] : timers[segment.key]);
    }
    _size = out.size();
    return out;
}

void IslandViewText::prepare(const IslandMatch& match) {
    _counts.emplace(match.state().board);
    json view = IslandView::common(match, 0);
    json written = IslandView::personal(match, *_counts, -1, 0);
    const json timed = IslandView::timers(match, 0);
    for (const auto& [key, value] : timed.items()) written[key] = value;
    written["board"] = written["events"] = nullptr;

    _segments.clear();
    Segment segment{"{", ""};
    bool first = true;
    for (const auto& [key, value] : view.items()) {
        append_key(segment.text, first, key);
        first = false;
        if (written.contains(key)) {
            segment.key = key;
            _segments.push_back(std::move(segment));
            segment = {};
        } else {
            dump_append(segment.text, value);
        }
    }
    segment.text += '}';
    _segments.push_back(std::move(segment));

    const IslandState& state = match.state();
    _cells.clear();
    _unowned.clear();
    json& board = view["board"];
    for (const json& cell : board) _cells.push_back(text_of(cell));
    for (int64_t index = 0; index < state.board_size(); ++index)
        if (state.is_property(index) && state.owner(index) == -1)
            _unowned.push_back({split_at(std::move(board[size_t(index)]), "growth"), index});

    _events.clear();
    json& events = view["events"];
    for (size_t i = 0; i < events.size(); ++i)
        _events.push_back({split_at(std::move(events[i]), "ageMs"), match.feed().events()[i]["createdMs"].get<int64_t>()});
    _version = match.version();
    _valid = true;
}

IslandViewText::Split IslandViewText::split_at(json record, const std::string& split_key) {
    // Serialised once with a null in the key's place; the text is cut around that null, found
    // among the record's own keys (not inside a string or a nested record).
    record[split_key] = nullptr;
    const std::string text = text_of(record);
    const std::string marker = '"' + split_key + "\":null";
    int depth = 0;
    bool in_string = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (in_string) {
            if (c == '\\') ++at;
            else if (c == '"') in_string = false;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '"') {
            if (depth == 1 && text.compare(at, marker.size(), marker) == 0) {
                const size_t value = at + marker.size() - 4;
                return {text.substr(0, value), text.substr(value + 4)};
            }
            in_string = true;
        }
    }
    return {text, ""};  // unreachable: the key was just set
}

void IslandViewText::append_board(std::string& out, const IslandMatch& match, int64_t seat) const {
    const IslandState& state = match.state();
    const bool seated = state.valid_seat(seat);
    out += '[';
    auto unowned = _unowned.begin();
    for (size_t index = 0; index < _cells.size(); ++index) {
        if (index > 0) out += ',';
        if (seated && unowned != _unowned.end() && unowned->index == int64_t(index)) {
            out += unowned->text.head;
            dump_append(out, IslandView::growth(match, *_counts, unowned->index, seat));
            out += unowned->text.tail;
            ++unowned;
        } else {
            out += _cells[index];
        }
    }
    out += ']';
}

void IslandViewText::append_events(std::string& out, int64_t now_ms) const {
    out += '[';
    for (size_t i = 0; i < _events.size(); ++i) {
        if (i > 0) out += ',';
        out += _events[i].text.head;
        out += std::to_string(std::max<int64_t>(0, now_ms - _events[i].created_ms));
        out += _events[i].text.tail;
    }
    out += ']';
}

}  // namespace jz
