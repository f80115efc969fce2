/*
 * Builds the entries of the mahjong table's menu and opens them as a "sheet" modal. Each entry
 * carries a callback that acts on the table link or opens a further modal on the same host. The
 * callbacks hold link and host by reference, so both must outlive the sheet.
 */
#include "TableMenu.h"

#include "JsonRead.h"
#include "MahjongTableLink.h"
#include "ModalHost.h"
#include "ModalScripts.h"

namespace jz {

namespace {

ActionSheetItem item(const char* text, const char* icon, std::function<void()> action) {
    ActionSheetItem entry;
    entry.text = QString::fromUtf8(text);
    entry.icon = QString::fromUtf8(icon);
    entry.action = std::move(action);
    return entry;
}

}  // namespace

std::vector<ActionSheetItem> TableMenu::entries(MahjongTableLink& link, ModalHost& host, const std::string& match_id,
                                                std::function<void()> to_lobby) {
    std::vector<ActionSheetItem> items;
    items.push_back(item("查看房间（牌局继续）", "home", [&link, to_lobby = std::move(to_lobby)] {
        link.stay_in_room_lobby();
        to_lobby();
    }));
    // The match id is captured by value, since the caller's string may be gone by the time the
    // entry is chosen.
    items.push_back(item("战局记录", "chat", [&host, match_id] {
        ModalArgs args;
        args.match_id = match_id;
        host.open_modal(ModalScripts::by_name(QStringLiteral("history")), args);
    }));
    items.push_back(item("声音", "sound", [&host] {
        ModalArgs args;
        args.kind = QStringLiteral("sound");
        host.open_modal(ModalScripts::by_name(QStringLiteral("info")), args);
    }));
    // Host status is read once, while the list is built; entries already handed to a sheet do not
    // follow a later change.
    if (link.is_host()) {
        ActionSheetItem end = item("结束牌局，全员返回大厅", "exit", [&link, &host] {
            const json result = link.mj_end_game();
            if (!read_bool(result, "ok"))
                host.toast(QString::fromStdString(link.error_text(read_string(result, "error"))));
        });
        end.danger = true;
        items.push_back(std::move(end));
    }
    return items;
}

JZModal* TableMenu::open(MahjongTableLink& link, ModalHost& host, const std::string& match_id,
                         std::function<void()> to_lobby) {
    ModalArgs args;
    args.items = entries(link, host, match_id, std::move(to_lobby));
    return host.open_modal(ModalScripts::by_name(QStringLiteral("sheet")), args);
}

}  // namespace jz
