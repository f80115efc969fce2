#pragma once
// The answers the local seat may give to the decision on the table: a round button per offered
// action above the hand, or, after an action with several ways to make it, a panel of those ways
// with a way back. It stands above the hand where it leaves the rivers and the player cards in
// sight: beside a long river, smaller, or in more rows when it must. Its widgets are the screen's
// children; a press goes back to the screen.
#include <QColor>
#include <QPointer>
#include <QRect>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class QWidget;

namespace jz {

using json = nlohmann::json;

class MahjongTableView;
class Pressable;

class MahjongActionBar {
public:
    struct Action {
        const char* key;
        const char* label;  // source text
        QColor ring;
    };
    // In the order the buttons stand.
    static const std::array<Action, 9> ACTIONS;

    struct Presses {
        std::function<void(const std::string& action)> action;
        std::function<void(const std::string& action, const json& option)> option;
        std::function<void()> back;  // the choice panel closes
    };

    struct Choice {
        std::string action;
        json options;
    };

    MahjongActionBar(MahjongTableView& screen, Presses presses);

    // Whether a seat's offer holds `action`.
    static bool offers(const json& offer, std::string_view action);

    // Lays the bar out again for the screen's view: nothing unless the seat may answer now.
    void build(bool allowed);
    // The ways to make `action` are shown at the next build.
    void choose(const std::string& action, const json& options) { _choice = Choice{action, options}; }
    void close_choice() { _choice.reset(); }
    // The action whose ways are open, with them.
    const std::optional<Choice>& choice() const { return _choice; }
    void raise() const;

    bool empty() const { return _widgets.empty(); }
    // The area the bar covers on the screen; empty when nothing is shown.
    QRect bounds() const;
    std::vector<Pressable*> action_buttons() const;  // each with the property "action"
    QWidget* choice_panel() const { return _choice_panel; }
    std::vector<Pressable*> choice_buttons() const;  // the options, then "返回"

private:
    void build_choice(qreal hand_top);
    void build_buttons(qreal hand_top);
    QWidget* make_choice_panel(bool column, qreal tile_scale);

    MahjongTableView& _screen;
    Presses _presses;
    std::optional<Choice> _choice;
    std::vector<QPointer<QWidget>> _widgets;
    QPointer<QWidget> _choice_panel;
};

}  // namespace jz
