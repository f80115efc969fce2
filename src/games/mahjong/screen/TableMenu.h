#pragma once
// The mahjong screen's menu: an action sheet with "查看房间（牌局继续）", "战局记录", "声音" and, for
// the host only, "结束牌局，全员返回大厅".
#include <functional>
#include <string>
#include <vector>

#include "ModalArgs.h"

namespace jz {

class JZModal;
class MahjongTableLink;
class ModalHost;

class TableMenu {
public:
    // `match_id` is the history panel's first session ("" for the newest); `to_lobby` leaves the
    // screen for the lobby once the player is marked as staying in the room.
    static std::vector<ActionSheetItem> entries(MahjongTableLink& link, ModalHost& host, const std::string& match_id,
                                                std::function<void()> to_lobby);
    // Opens the sheet of those entries over `host`.
    static JZModal* open(MahjongTableLink& link, ModalHost& host, const std::string& match_id,
                         std::function<void()> to_lobby);
};

}  // namespace jz
