/*
 * Writes the JSON text of a match view for one seat by joining cached shared text with parts
 * written fresh for the viewer. `prepare` runs when the cache is invalid or holds another version;
 * it writes the whole object once, leaves a marker byte wherever a value depends on the seat or
 * the clock, and cuts the text at those markers. `text` then puts out the pieces in order, with
 * `append_part` filling the gap after each. Group counts, event times and growth quotes belong to
 * the prepared version, so a state change that keeps the version number needs a `clear` before the
 * next text.
 */
#include "IslandViewText.h"

#include <algorithm>
#include <array>

#include "IslandEconomy.h"
#include "IslandItemTargets.h"
#include "IslandMatch.h"
#include "IslandStanding.h"
#include "IslandView.h"
#include "JsonRead.h"

namespace jz {

namespace {

// The serialiser escapes every control character, so a NUL byte in the shared text can only be
// a hole.
constexpr char HOLE = '\0';
// The length is given explicitly because a view made from a C string would stop at the NUL and
// come out empty.
constexpr std::string_view HOLE_TEXT{&HOLE, 1};

std::string number_text(int64_t value) {
    std::string out;
    append_integer(out, value);
    return out;
}

// Writes the three quotes as a JSON list by hand. The keys stand in alphabetical order, as the
// JSON library sorts them, since the text must equal the dump of the record byte for byte.
void append_quotes(std::string& out, const std::array<IslandEconomy::Quote, 3>& quotes) {
    append_list(out, quotes, [&](const IslandEconomy::Quote& q) {
        out += "{\"cost\":";
        append_integer(out, q.cost);
        out += ",\"level\":";
        append_integer(out, q.level);
        out += ",\"rent\":";
        append_integer(out, q.rent);
        out += ",\"value\":";
        append_integer(out, q.value);
        out += '}';
    });
}

}  // namespace

std::string IslandViewText::text(const IslandMatch& match, int64_t seat, int64_t now_ms) {
    if (!_valid || _version != match.version()) prepare(match);
    std::string out;
    // The last text's length is a good guess for this one; the extra 256 bytes leave room for
    // longer numbers or a fuller private part, so that the string seldom has to grow.
    out.reserve(_size + 256);
    for (const Piece& piece : _pieces) {
        out += piece.text;
        append_part(out, match, piece, seat, now_ms);
    }
    _size = out.size();
    return out;
}

// The marker byte and its entry in `_holes` are added together, because `prepare` later pairs them
// purely by position: the third marker belongs to the third entry.
void IslandViewText::hole(std::string& shared, Part part, int64_t index) {
    shared += HOLE;
    _holes.push_back({part, index});
}

// Every key in the serialiser's order (sorted), with the viewer's own values left as holes.
void IslandViewText::prepare(const IslandMatch& match) {
    const IslandState& state = match.state();
    const IslandFeed& feed = match.feed();
    // Must come before `append_board`, which reads these counts for the figures and bonuses. They
    // are kept afterwards for the viewers' own parts.
    _counts.emplace(state.board);
    _holes.clear();
    // The stored quotes rest on the old version's cells and activity, so they go with it.
    _growth.clear();

    std::string shared = "{";
    shared.reserve(_size + 256);
    append_key(shared, "activeEvent");
    dump_append(shared, state.calendar.active());
    append_key(shared, "board");
    append_board(shared, state);
    append_key(shared, "currentSeat");
    append_integer(shared, state.current_seat);
    append_key(shared, "dice");
    dump_append(shared, json::array({state.dice[0], state.dice[1]}));
    append_key(shared, "eventSequence");
    append_integer(shared, feed.sequence());
    append_key(shared, "events");
    append_events(shared, match);
    append_key(shared, "game");
    append_json_string(shared, "monopoly");
    append_key(shared, "islandRulesVersion");
    append_integer(shared, state.rules_version());
    append_key(shared, "itemUsed");
    hole(shared, Part::ItemUsed);
    append_key(shared, "leaderboard");
    IslandStanding::append_leaderboard(shared, state);
    append_key(shared, "logMessages");
    append_list(shared, feed.messages(), [&](const json& message) {
        dump_append(shared, message);
    });
    append_key(shared, "logs");
    append_list(shared, feed.lines(), [&](const std::string& line) {
        append_json_string(shared, line);
    });
    append_key(shared, "market");
    hole(shared, Part::Market);
    append_key(shared, "matchId");
    append_json_string(shared, state.match_id);
    append_key(shared, "maxRounds");
    append_integer(shared, IslandView::max_rounds(state));
    append_key(shared, "move");
    hole(shared, Part::Move);
    append_key(shared, "nextEvent");
    dump_append(shared, state.calendar.next());
    append_key(shared, "options");
    dump_append(shared, state.options);
    append_key(shared, "pendingDebt");
    dump_append(shared, state.pending_debt);
    append_key(shared, "pendingProperty");
    append_integer(shared, state.pending_property);
    append_key(shared, "phase");
    append_json_string(shared, state.phase);
    append_key(shared, "players");
    append_list(shared, state.players, [&](const json& player) {
        // The shared text reaches all viewers, so a player's items are given as a number: three
        // items make an `inventoryCount` of 3, and a player without an inventory gets 0.
        const json* inventory = field(player, "inventory");
        const std::string count = number_text(inventory ? int64_t(inventory->size()) : 0);
        const MemberText edits[] = {{"inventory", ""}, {"inventoryCount", count}};
        dump_append_edited(shared, player, edits);
    });
    append_key(shared, "remainingMs");
    hole(shared, Part::RemainingMs);
    append_key(shared, "roadblocks");
    dump_append(shared, state.roadblocks);
    append_key(shared, "round");
    append_integer(shared, IslandView::shown_round(state));
    append_key(shared, "selfAssets");
    hole(shared, Part::SelfAssets);
    append_key(shared, "selfInventory");
    hole(shared, Part::SelfInventory);
    append_key(shared, "selfSeat");
    hole(shared, Part::SelfSeat);
    append_key(shared, "selfService");
    hole(shared, Part::SelfService);
    append_key(shared, "selfSupply");
    hole(shared, Part::SelfSupply);
    append_key(shared, "service");
    dump_append(shared, state.service);
    append_key(shared, "turnId");
    append_integer(shared, state.turn_id);
    append_key(shared, "upgradeUsed");
    hole(shared, Part::UpgradeUsed);
    append_key(shared, "version");
    append_integer(shared, match.version());
    append_key(shared, "winner");
    append_integer(shared, state.winner);
    append_key(shared, "winners");
    dump_append(shared, json(state.winners));
    shared += '}';

    // Cuts the text at its markers. With two holes, `{"a":#,"b":#}` (# for the marker) becomes the
    // pieces `{"a":` and `,"b":`, carrying the first and second part, and then `}` with `End`.
    // There is thus one piece more than there are holes.
    _pieces.clear();
    size_t from = 0;
    for (const Hole& h : _holes) {
        const size_t at = shared.find(HOLE, from);
        _pieces.push_back({shared.substr(from, at - from), h.part, h.index});
        // Steps over the marker itself, so it never reaches the wire.
        from = at + 1;
    }
    _pieces.push_back({shared.substr(from), Part::End, 0});
    // Set last: if an exception cuts the work short, the cache does not pass for this version and
    // the next call prepares again.
    _version = match.version();
    _valid = true;
}

// Writes the cells with their figures merged in. An owned plot's growth is the same for all
// viewers and goes straight into the shared text; an unowned plot's depends on the viewer's group
// standing and becomes a hole.
void IslandViewText::append_board(std::string& shared, const IslandState& state) {
    shared += '[';
    std::string growth;
    for (int64_t index = 0; index < state.board_size(); ++index) {
        if (index > 0) shared += ',';
        const IslandView::Figures f = IslandView::figures(state, *_counts, index);
        const std::string rent = number_text(f.rent), upgrade = number_text(f.upgrade_cost);
        const std::string owned = number_text(f.group_owned), total = number_text(f.group_total);
        const std::string bonus = number_text(f.group_bonus);
        growth.clear();
        const bool property = state.is_property(index);
        if (property && state.owner(index) == -1) {
            // The marker travels as the value of "growth" inside the cell's dump, so `hole` can't
            // be used here. A cell has at most one marker, so adding the entry before the cell is
            // written still keeps both orders equal.
            growth = HOLE_TEXT;
            _holes.push_back({Part::Growth, index});
        } else if (property) {
            // The quote of an owned plot does not depend on who looks, so no seat (-1) is passed.
            const int owner_bonus = IslandView::growth_bonus(state, *_counts, index, -1);
            append_quotes(growth, IslandEconomy::growth(state.cell(index), owner_bonus, state.activity()));
        }
        const MemberText plot[] = {{"groupBonus", bonus}, {"groupOwned", owned}, {"groupTotal", total},
                                   {"growth", growth},    {"rent", rent},        {"upgradeCost", upgrade}};
        const MemberText plain[] = {{"groupBonus", bonus}, {"groupOwned", owned}, {"groupTotal", total},
                                    {"rent", rent},        {"upgradeCost", upgrade}};
        // A cell that is not a property takes the list without "growth", so the key is not added
        // to it.
        dump_append_edited(shared, state.cell(index), property ? std::span<const MemberText>(plot) : plain);
    }
    shared += ']';
}

void IslandViewText::append_events(std::string& shared, const IslandMatch& match) {
    _created_ms.clear();
    append_list(shared, match.feed().events(), [&](const json& event) {
        const MemberText edits[] = {{"ageMs", HOLE_TEXT}, {"createdMs", ""}};
        // The index is the place the creation time is about to take in `_created_ms`: 0 for the
        // first event, 1 for the second. It has to be read before the `push_back`.
        _holes.push_back({Part::Age, int64_t(_created_ms.size())});
        // Each event must carry a "createdMs": looking up a missing key in a constant record is
        // not allowed by the JSON library.
        _created_ms.push_back(event["createdMs"].get<int64_t>());
        dump_append_edited(shared, event, edits);
    });
}

// Writes the one value that follows `piece`. A seat the state does not know counts as a spectator:
// seat -1, empty service and supply, and both "used" flags false.
void IslandViewText::append_part(std::string& out, const IslandMatch& match, const Piece& piece, int64_t seat,
                                 int64_t now_ms) {
    const IslandState& state = match.state();
    const bool seated = state.valid_seat(seat);
    // The "used" flags belong to the turn, so they are shown to the player whose turn it is; the
    // others read false.
    const bool current = seated && seat == state.current_seat;
    switch (piece.part) {
        case Part::End:
            return;
        case Part::SelfSeat:
            append_integer(out, seated ? seat : -1);
            return;
        case Part::SelfService:
            dump_append(out, seated ? match.service_view(seat) : json::object());
            return;
        case Part::SelfSupply:
            dump_append(out, seated ? match.supply_view(seat) : json::object());
            return;
        case Part::SelfInventory:
            IslandItemTargets::append_inventory(out, state, seat);
            return;
        case Part::SelfAssets:
            IslandStanding::append_asset_summary(out, state, *_counts, seat);
            return;
        case Part::ItemUsed:
            append_bool(out, current && state.item_used);
            return;
        case Part::UpgradeUsed:
            append_bool(out, current && state.upgrade_used);
            return;
        case Part::Market:
            dump_append(out, match.market().view_for(seated ? seat : -1, now_ms));
            return;
        case Part::Move:
            // A move that is not empty gets its "remainingMs" replaced by the time left at
            // `now_ms`; an empty one is written as it is, with no timer put in.
            if (state.move.empty()) {
                dump_append(out, state.move);
            } else {
                const std::string text = number_text(IslandView::move_remaining_ms(state, now_ms));
                const MemberText edits[] = {{"remainingMs", text}};
                dump_append_edited(out, state.move, edits);
            }
            return;
        case Part::RemainingMs:
            append_integer(out, IslandView::remaining_ms(state, now_ms));
            return;
        case Part::Growth:
            out += growth_text(state, piece.index, IslandView::growth_bonus(state, *_counts, piece.index, seat));
            return;
        case Part::Age:
            // An event made at 5000 has age 1200 at 6200. Should `now_ms` lie before its creation,
            // the age is 0 and not negative.
            append_integer(out, std::max<int64_t>(0, now_ms - _created_ms[size_t(piece.index)]));
            return;
    }
}

// Seats holding as much of a plot's group see the same quotes.
const std::string& IslandViewText::growth_text(const IslandState& state, int64_t index, int bonus) {
    // Two viewers with the same bonus on plot 7 share one entry, and a third with another bonus
    // adds a second.
    for (const Growth& g : _growth)
        if (g.index == index && g.bonus == bonus) return g.text;
    // The returned reference points into the vector, and a later call may move its entries.
    // Callers have to use the text before asking for the next one, as `append_part` does by
    // appending it at once.
    Growth& g = _growth.emplace_back(Growth{index, bonus, {}});
    append_quotes(g.text, IslandEconomy::growth(state.cell(index), bonus, state.activity()));
    return g.text;
}

}  // namespace jz
