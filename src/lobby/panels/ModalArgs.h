#pragma once
// The argument record of a modal panel, one record for every modal name (each panel reads only
// its own keys), and one entry of the action sheet. Texts are Chinese source texts (or texts
// already translated and formatted); the panel translates them when it shows them.
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace jz {

struct ActionSheetItem {
    QString text;
    QString icon;  // a JZIcon name; none when empty
    bool danger = false;
    bool muted = false;
    bool primary = false;
    std::function<void()> action;  // runs after the sheet has closed
};

struct ModalArgs {
    // "sheet": the actions in order; none gives the confirm dialog.
    std::vector<ActionSheetItem> items;
    // "confirm".
    QString title = QStringLiteral("确认");
    QString message;
    QString confirm = QStringLiteral("确定");
    bool danger = false;
    std::function<void()> on_confirm;  // runs after the dialog closed on confirmation
    // "games": the card shown as selected (empty: the room's game); with `on_pick` the picker
    // hands the chosen game to it instead of changing the room's game.
    std::string current;
    std::function<void(const std::string&)> on_pick;
    // "join": the first tab: 0 scan, 1 room code, 2 address.
    int tab = 0;
    // "info": "sound", "help", anything else "settings".
    QString kind;
    // "history": the stored session opened first (empty: the newest).
    std::string match_id;
};

}  // namespace jz
