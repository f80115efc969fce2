#pragma once
// The wire text of a seat's `IslandView`, byte for byte the dump of the record, without building
// the record: the parts every viewer shares are written once per version straight from the
// match, and each text only writes the viewer's own keys, the growth of the board's unowned plots
// (quoted for the viewer), the timers and the events' ages between them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "IslandGroupCounts.h"

namespace jz {

class IslandMatch;
struct IslandState;

class IslandViewText {
public:
    std::string text(const IslandMatch& match, int64_t seat, int64_t now_ms);
    void clear() { _valid = false; }

private:
    // What a text writes for its viewer after a piece of the shared text.
    enum class Part {
        End, SelfSeat, SelfService, SelfSupply, SelfInventory, SelfAssets, ItemUsed, UpgradeUsed, Market, Move,
        RemainingMs,
        Growth,  // of the unowned plot at `index`
        Age,     // of the event at `index` of the feed
    };
    struct Piece {
        std::string text;
        Part part = Part::End;
        int64_t index = 0;
    };
    struct Hole {
        Part part;
        int64_t index;
    };
    // An unowned plot's growth as quoted under one group bonus.
    struct Growth {
        int64_t index;
        int bonus;
        std::string text;
    };

    void prepare(const IslandMatch& match);
    // Marks where a viewer's part goes in the shared text being written.
    void hole(std::string& shared, Part part, int64_t index = 0);
    void append_board(std::string& shared, const IslandState& state);
    void append_events(std::string& shared, const IslandMatch& match);
    void append_part(std::string& out, const IslandMatch& match, const Piece& piece, int64_t seat, int64_t now_ms);
    const std::string& growth_text(const IslandState& state, int64_t index, int bonus);

    bool _valid = false;
    int64_t _version = 0;
    std::vector<Hole> _holes;    // in the order of the shared text being written
    std::vector<Piece> _pieces;  // the shared text cut at its holes
    std::vector<int64_t> _created_ms;  // of each event of the feed
    std::vector<Growth> _growth;
    std::optional<IslandGroupCounts> _counts;  // the board's, for the viewers' own parts
    size_t _size = 0;                          // the last text's length, to reserve the next
};

}  // namespace jz
