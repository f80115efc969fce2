#pragma once
// The island table's status texts, rebuilt from the held view and the dice effect's state: the
// title, the turn line and dice label, and the detail and log lines. Every text comes back in the
// current language; nothing here needs a widget.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

// What the dice effect shows: whether it still hides its result, and its clock in seconds.
struct IslandDiceState {
    bool concealing = false;
    double elapsed = 0;
    double end_at = 0;
};

// A cash change shown beside a seat's cash until `until` (local ms).
struct IslandCashEmphasis {
    int64_t amount = 0;
    int64_t until = 0;
};
using IslandCashEmphases = std::map<int, IslandCashEmphasis>;

// The texts of one row of the ranked player list.
struct IslandPlayerRowText {
    int seat = -1;
    std::string tag;     // "P" and the seat number
    std::string name;    // with rank and the local mark
    std::string cash;
    bool emphasised = false;
    std::string status;
    std::string role;
    bool current = false;  // highlighted as the seat whose turn it is
    bool mine = false;
};

class IslandStatusLines {
public:
    static constexpr const char* FIRST_TITLE = "酷噜海岛";
    static constexpr const char* SUBTITLE = "JORVI ZET · 大富翁";
    static constexpr const char* FIRST_TURN = "正在登岛…";
    static constexpr const char* FIRST_DETAIL = "每次掷骰前进，购地后可升至三级。";
    static constexpr const char* FIRST_LOG = "经过起点 +200 · 点击草坪查看地产";
    static constexpr int OWNER_NAME_LENGTH = 12;
    static constexpr int ROW_NAME_LENGTH = 16;

    struct DiceStatus {
        std::string turn;
        std::string dice;
    };
    struct Detail {
        std::string detail;
        std::string log;
    };

    // An empty view is the time before the first one.
    static std::string title(const json& view);
    static DiceStatus dice_status(const json& view, const IslandDiceState& dice);
    // `selected`: route index of the selected plot, -1 for none.
    static Detail detail(const json& view, int selected, const IslandDiceState& dice);
    // One row per seat, in the leaderboard's order (seat order without one).
    static std::vector<IslandPlayerRowText> player_rows(const json& view, const IslandCashEmphases& emphases);

private:
    static std::string suffix(const json& view, const IslandDiceState& dice);
    static std::string winners_text(const json& view);
    static std::string plot_text(const json& view, const json& cell);
    static std::string log_text(const json& view);
    static IslandPlayerRowText player_row(const json& view, int seat, const json& player,
                                          const IslandCashEmphases& emphases);
};

}  // namespace jz
