#pragma once
// The wire text of a seat's `IslandView`, byte for byte the dump of the record, without building
// the record: the parts every viewer shares are serialised once per version, and each text only
// writes the viewer's own keys, the board's unowned plots (their growth is the viewer's), the
// timers and the events' ages around them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "IslandGroupCounts.h"

namespace jz {

using json = nlohmann::json;

class IslandMatch;

class IslandViewText {
public:
    std::string text(const IslandMatch& match, int64_t seat, int64_t now_ms);
    void clear() { _valid = false; }

private:
    // Serialised text up to a key whose value is written for each text ("" after the last key).
    struct Segment {
        std::string text;
        std::string key;
    };
    // A serialised record split where the value of one of its keys goes.
    struct Split {
        std::string head;
        std::string tail;
    };
    struct EventText {
        Split text;  // split at "ageMs"
        int64_t created_ms = 0;
    };
    struct PlotText {
        Split text;  // split at "growth"
        int64_t index = 0;
    };

    // `key` must be a plain name (it is written as it is).
    static Split split_at(json record, const std::string& key);

    void prepare(const IslandMatch& match);
    void append_board(std::string& out, const IslandMatch& match, int64_t seat) const;
    void append_events(std::string& out, int64_t now_ms) const;

    bool _valid = false;
    int64_t _version = 0;
    std::vector<Segment> _segments;
    std::vector<std::string> _cells;     // each board cell as a viewer without a seat sees it
    std::vector<PlotText> _unowned;      // the unowned plots, in route order
    std::vector<EventText> _events;
    std::optional<IslandGroupCounts> _counts;  // the board's, for the viewers' own parts
    size_t _size = 0;                    // the last text's length, to reserve the next
};

}  // namespace jz
