/*
 * Turns the JSON view of a match into display strings, without keeping any state between calls.
 * Each public method reads the view afresh, answers an empty view with fixed opening texts or no
 * rows, and falls back to a default where a field is missing or has the wrong type. The dice state
 * decides what may be told: while the dice conceal their result, neither the turn line nor the
 * detail line gives the number away. Player rows are ordered first and then filled one by one by
 * player_row.
 */
#include "IslandStatusLines.h"

#include <algorithm>

#include "I18n.h"
#include "IslandCharacter.h"
#include "IslandOptions.h"
#include "IslandViewRead.h"
#include "JsonRead.h"
#include "Utf8Text.h"

namespace jz {

namespace {

constexpr int MAX_DIE = 99;
constexpr int64_t MAX_ROUND = 1'000'000;

// Null when the seat is negative, past the end of the list or not an object, so callers need one
// check instead of four. The pointer leads into `view` and lives no longer than it.
const json* player_record(const json& view, int seat) {
    const json* players = field(view, "players");
    if (seat < 0 || !players || !players->is_array() || static_cast<size_t>(seat) >= players->size()) return nullptr;
    const json& player = (*players)[static_cast<size_t>(seat)];
    return player.is_object() ? &player : nullptr;
}

// The display name on one line: a name from the network may hold line breaks.
std::string display_name(const json& view, int seat) {
    const json* player = player_record(view, seat);
    std::string name = player ? I18n::player_name(*player) : std::string();
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return name;
}

const json* cell_at(const json& view, int64_t index) {
    const json* board = field(view, "board");
    if (index < 0 || !board || !board->is_array() || static_cast<size_t>(index) >= board->size()) return nullptr;
    const json& cell = (*board)[static_cast<size_t>(index)];
    return cell.is_object() ? &cell : nullptr;
}

std::string place_of(const json* cell) { return cell ? I18n::place(read_string(*cell, "name")) : std::string(); }

// 0 stands for no value, which dice_status takes as dice not yet thrown.
int die(const json& view, size_t which) {
    const json* dice = field(view, "dice");
    if (!dice || !dice->is_array() || dice->size() <= which) return 0;
    return static_cast<int>(whole_number((*dice)[which], 0, MAX_DIE).value_or(0));
}

}  // namespace

std::string IslandStatusLines::title(const json& view) {
    if (view.empty()) return I18n::text(FIRST_TITLE);
    const std::string map_id = read_string(read_record(view, "options"), "mapId", IslandOptions::DEFAULT_MAP);
    const json map = IslandOptions::map_definition(map_id);
    return has_string(map, "name") ? I18n::text(read_string(map, "name")) : I18n::text("大富翁");
}

IslandStatusLines::DiceStatus IslandStatusLines::dice_status(const json& view, const IslandDiceState& dice) {
    if (view.empty()) return {I18n::text(FIRST_TURN), {}};
    const std::string phase = island::phase_of(view);
    if (phase == "setup") return {I18n::text("开局准备 · 全功能海岛"), {}};
    if (phase == "characters") return {I18n::text("开局准备 · 选择角色"), I18n::text("选择角色")};
    const int64_t round = island::whole(view, "round", 0, MAX_ROUND, 0);
    const int64_t rounds = island::whole(view, "maxRounds", 0, MAX_ROUND, 0);
    // A limit of 0 means an unlimited match, so the line then gives the round alone.
    std::string turn = rounds == 0 ? I18n::format("第 %d 轮 · 不限时", {round}) : I18n::format("第 %d / %d 轮", {round, rounds});
    const int current = island::seat_at(view, "currentSeat");
    // current is tested first, because a missing current seat and a missing own seat could
    // otherwise compare as equal.
    const bool mine = current >= 0 && current == island::self_seat(view);
    turn += "   ·   ";
    turn += mine ? I18n::text("轮到你") : display_name(view, current);
    if (phase == "moving") turn += suffix(view, dice);
    // Concealing is asked first, since the view already holds the result while the effect still
    // hides it. After that a first die above 0 shows both faces, such as 3 + 4, and otherwise the
    // plain caption stands.
    std::string label = dice.concealing        ? I18n::text("掷骰中")
                        : die(view, 0) > 0 ? I18n::format("%d + %d", {die(view, 0), die(view, 1)})
                                           : I18n::text("骰子");
    return {std::move(turn), std::move(label)};
}

// The order of the tests matters. A remote move is named as such and gives no total; a concealed
// roll comes next; then the total shows until the effect's clock reaches end_at, and from there on
// the piece is walking. With dice 3 and 4 and end_at 2.0, an elapsed time of 1.5 announces 7 and
// 2.0 says the piece is moving.
std::string IslandStatusLines::suffix(const json& view, const IslandDiceState& dice) {
    if (read_bool(read_record(view, "move"), "remote")) return I18n::text(" 遥控骰子");
    if (dice.concealing) return I18n::text(" 正在掷骰");
    if (dice.elapsed < dice.end_at) return I18n::format(" 掷出 %d 点", {die(view, 0) + die(view, 1)});
    return I18n::text(" 前进中");
}

IslandStatusLines::Detail IslandStatusLines::detail(const json& view, int selected, const IslandDiceState& dice) {
    if (view.empty()) return {I18n::text(FIRST_DETAIL), I18n::text(FIRST_LOG)};
    const int current = island::seat_at(view, "currentSeat");
    // This comes before every other case, so not even a selected plot replaces the rolling text.
    if (dice.concealing) {
        const bool remote = read_bool(read_record(view, "move"), "remote");
        return {display_name(view, current) + I18n::text(remote ? "正在使用遥控骰子" : "正在投掷骰子"),
                I18n::text("骰子落定后揭晓点数")};
    }
    const std::string phase = island::phase_of(view);
    std::string line;
    if (phase == "finished") line = winners_text(view);
    // A finished match without readable winners arrives here with an empty line and ends in the
    // last branch, which names the current player and place.
    if (line.empty()) {
        // A selected plot wins over the phase texts, except once the match is finished.
        if (const json* cell = phase == "finished" ? nullptr : cell_at(view, selected)) {
            line = plot_text(view, *cell);
        } else if (phase == "offer") {
            line = I18n::format("%s · 建一座属于你的小屋",
                                {place_of(cell_at(view, island::whole(view, "pendingProperty", -1, INT32_MAX, -1)))});
        } else if (phase == "moving") {
            line = I18n::text("跟随浪花，走向下一站");
        } else {
            const json* player = player_record(view, current);
            // Without a player record the index is -1, for which cell_at gives null and the place
            // stays empty.
            const int64_t at = player ? island::whole(*player, "position", 0, INT32_MAX, 0) : -1;
            line = display_name(view, current) + " · " + place_of(cell_at(view, at));
        }
    }
    return {std::move(line), log_text(view)};
}

std::string IslandStatusLines::winners_text(const json& view) {
    std::vector<int> seats;
    const json* winners = field(view, "winners");
    // An array of winners is taken as it stands, even when empty; the single "winner" field is
    // read only when there is no such array.
    if (winners && winners->is_array()) {
        for (const json& seat : *winners)
            if (auto s = whole_number(seat, 0, island::MAX_SEATS - 1)) seats.push_back(static_cast<int>(*s));
    } else if (const int winner = island::seat_at(view, "winner"); winner >= 0) {
        seats.push_back(winner);
    }
    if (seats.empty()) return {};
    std::string names;
    const std::string comma = I18n::text("、");
    // Seats 0 and 2 become the two names with one separator between them, and the plural wording
    // follows from the count.
    for (const int seat : seats) names += (names.empty() ? "" : comma) + display_name(view, seat);
    return names + " " + I18n::text(seats.size() > 1 ? "并列成为海岛首富" : "成为酷噜海岛首富") + I18n::text("！");
}

std::string IslandStatusLines::plot_text(const json& view, const json& cell) {
    const std::string place = place_of(&cell);
    const int owner = island::seat_at(cell, "owner");
    // An unowned plot shows what it costs and its first rent; an owned one shows its owner, level
    // and present rent.
    if (owner < 0)
        return I18n::format("%s · 售价 %d · 初始租金 %d",
                            {place, island::coins(cell, "price"), island::coins(cell, "baseRent")});
    const std::string owner_text =
        owner == island::self_seat(view)
            ? I18n::text("我的地产")
            : I18n::format("P%d %s的地产", {owner + 1, cp_left(display_name(view, owner), OWNER_NAME_LENGTH)});
    return I18n::format("%s · %s · %d 级 · 租金 %d",
                        {place, owner_text, island::whole(cell, "level", 0, 99, 0), island::coins(cell, "rent")});
}

std::string IslandStatusLines::log_text(const json& view) {
    const json* messages = field(view, "logMessages");
    if (messages && messages->is_array() && !messages->empty()) {
        // A structured message is preferred because it can be rendered in the current language;
        // the plain log string is the fallback, and the hint the last resort.
        std::string text = I18n::render(messages->front());
        if (!text.empty()) return text;
    }
    const json* logs = field(view, "logs");
    if (logs && logs->is_array() && !logs->empty() && logs->front().is_string()) return logs->front().get<std::string>();
    return I18n::text("点击草坪查看地产");
}

std::vector<IslandPlayerRowText> IslandStatusLines::player_rows(const json& view, const IslandCashEmphases& emphases) {
    const json* players = field(view, "players");
    if (!players || !players->is_array()) return {};
    // Records beyond MAX_SEATS are ignored, and `placed` gets one flag for each seat that remains.
    const int count = static_cast<int>(std::min<size_t>(players->size(), island::MAX_SEATS));
    std::vector<std::pair<int, int64_t>> order;  // seat, rank (0: none)
    std::vector<bool> placed(static_cast<size_t>(count), false);
    const json* board = field(view, "leaderboard");
    if (board && board->is_array()) {
        for (const json& entry : *board) {
            const int seat = island::seat_at(entry, "seat");
            // Skips seats out of range and repeated entries, so a seat gets one row at most. With
            // three players and a leaderboard of seats 2, 0, 2 the order becomes 2, 0 and then 1.
            if (seat < 0 || seat >= count || placed[static_cast<size_t>(seat)]) continue;
            placed[static_cast<size_t>(seat)] = true;
            order.emplace_back(seat, island::whole(entry, "rank", 1, island::MAX_SEATS, 0));
        }
    }
    // Seats the leaderboard leaves out still get a row, after the ranked ones.
    for (int seat = 0; seat < count; ++seat)
        if (!placed[static_cast<size_t>(seat)]) order.emplace_back(seat, 0);
    std::vector<IslandPlayerRowText> rows;
    for (const auto& [seat, rank] : order) {
        const json& player = (*players)[static_cast<size_t>(seat)];
        if (!player.is_object()) continue;
        IslandPlayerRowText row = player_row(view, seat, player, emphases);
        // Added after player_row has cut the name, so the rank is not counted against the name's
        // length.
        if (rank > 0) row.name = "#" + std::to_string(rank) + " " + row.name;
        rows.push_back(std::move(row));
    }
    return rows;
}

IslandPlayerRowText IslandStatusLines::player_row(const json& view, int seat, const json& player,
                                                  const IslandCashEmphases& emphases) {
    const std::string phase = island::phase_of(view);
    IslandPlayerRowText row;
    row.seat = seat;
    row.tag = "P" + std::to_string(seat + 1);
    row.mine = seat == island::self_seat(view);
    // Nobody is highlighted after the end, although the view may still carry a current seat.
    row.current = seat == island::seat_at(view, "currentSeat") && phase != "finished";
    // Cut before the local mark is added, so a long name can't push the mark out.
    row.name = cp_left(display_name(view, seat), ROW_NAME_LENGTH);
    if (row.mine) row.name += I18n::text(" · 你");
    if (read_bool(player, "bankrupt")) {
        row.cash = I18n::text("旅程结束");
    } else {
        row.cash = I18n::format("%d 金币", {island::coins(player, "cash")});
        if (const auto it = emphases.find(seat); it != emphases.end()) {
            // Clamped first, so that the negation below can't overflow. The sign is written apart
            // from the digits: -60 gives a minus sign and then 60.
            const int64_t amount = std::clamp(it->second.amount, -island::MAX_COINS, island::MAX_COINS);
            row.cash += (amount >= 0 ? "  +" : "  \u2212") + std::to_string(amount >= 0 ? amount : -amount);
            row.emphasised = true;
        }
    }
    row.status = I18n::format("背包 %d/4", {island::whole(player, "inventoryCount", 0, 99, 0)});
    if (island::coins(player, "rentWaiver") > 0) row.status += I18n::text(" · 免租");
    if (island::coins(player, "shield") > 0) row.status += I18n::text(" · 护盾");
    const int64_t character = island::whole(player, "character", -1, IslandCharacter::NAMES.size() - 1, -1);
    // Without a figure the text depends on the phase: waiting for the host during setup, choosing
    // otherwise.
    row.role = character >= 0 ? I18n::text(IslandCharacter::NAMES[static_cast<size_t>(character)])
                              : I18n::text(phase == "setup" ? "等待房主配置" : "正在选择角色");
    // A missing "online" field counts as online, so a human seat gets the AI mark only when the
    // view says it is offline.
    if (read_string(player, "kind") == "ai" || !read_bool(player, "online", true)) row.role += I18n::text(" · AI");
    return row;
}

}  // namespace jz
