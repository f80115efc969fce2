/*
 * Turns error codes into user texts by finding a Chinese source text and having I18n translate it
 * at each call, so the answer follows the current locale. The source texts are also the catalogue
 * keys: after rewording one here, the catalogues need the same new wording, or the lookup misses
 * and the source text is shown.
 */
#include "ErrorTexts.h"

#include <unordered_map>

#include "I18n.h"

namespace jz {

namespace {

// Built on the first call and kept for the rest of the program. Keys and values are views that own
// nothing, so entries must be string literals or equally long-lived text. Several codes may share
// a text, but a code can have only one entry.
const std::unordered_map<std::string_view, std::string_view>& table() {
    static const std::unordered_map<std::string_view, std::string_view> texts{
        {"incompatible_game_rules", "游戏规则版本不兼容，请所有玩家更新到相同版本后重新加入"},
        {"room_full", "房间已满"},
        {"forbidden", "只有房主可以这样做"},
        {"capacity_below_members", "容量不能小于当前真人数量"},
        {"mahjong_max_four_players", "麻将最多 4 位真人，请减少人数"},
        {"monopoly_max_six_players", "大富翁最多 6 位真人，请减少人数"},
        {"monopoly_need_two_seats", "大富翁至少需要 2 位玩家，可以添加 AI"},
        {"aeroplane_need_two_seats", "飞行棋至少需要 2 位玩家，可以添加 AI"},
        {"aeroplane_max_four_players", "飞行棋最多支持 4 位玩家"},
        {"aeroplane_invalid_player_count", "飞行棋人数请选择 2–4 人"},
        {"aeroplane_players_below_members", "所选人数不能少于房间里的真人数量，请重新选择"},
        {"monopoly_invalid_player_count", "请选择 2–6 人进入大富翁"},
        {"game_capacity_exceeded", "人数超过房间或游戏上限，请调整房间人数上限"},
        {"invalid_ai_seat", "这个座位已变化，请选择当前空位或 AI"},
        {"mahjong_capacity_too_small", "麻将需要 4 席，请将房间人数上限调到至少 4 人"},
        {"character_taken", "这个角色已被伙伴选中，请选择其他角色"},
        {"character_locked", "你已确认角色，请等待其他伙伴"},
        {"monopoly_players_below_members", "所选人数不能少于房间里的真人数量，请重新选择"},
        {"not_enough_players", "人数不足 4 人，请增加 AI"},
        {"game_unavailable", "该游戏即将推出"},
        {"chat_rate_limited", "发送太快了，稍等一下"},
        {"invalid_chat", "消息不能为空"},
        {"invalid_nickname", "请输入昵称"},
        {"room_closed", "房间已关闭"},
        {"room_not_found", "未找到该房间，请确认在同一 Wi-Fi 下，或改用地址加入"},
        {"invalid_address", "地址格式应为 192.168.1.8:8787"},
        {"connect_failed", "连接失败，请确认地址正确且与房主在同一 Wi-Fi / 热点"},
        {"host_start_failed", "无法启动房主服务（端口被占用？）"},
        {"discovery_unavailable", "当前网络不支持附近搜索，请用地址加入"},
        {"offline", "连接中断，正在重连…"},
        {"not_in_room", "当前不在房间中"},
        {"avatar_too_large", "头像图片太大"},
        {"game_in_progress", "牌局进行中，结束后再修改"},
        {"not_your_turn", "还没轮到你"},
        {"stale_action", "操作已过期"},
        {"action_not_available", "当前不能这样操作"},
        {"invalid_choice", "当前不能这样操作"},
        {"already_decided", "已经选择过了"},
        {"tile_not_in_hand", "手里没有这张牌"},
        {"not_seated", "你不在本局牌桌上"},
        {"no_game", "牌局已结束"},
        {"not_started", "正在发牌，请稍候"},
        {"invalid_options", "配置无效"},
        {"round_not_over", "本局还没结束"},
        {"next_round_unavailable", "无法开始下一局"},
    };
    return texts;
}

}  // namespace

std::string ErrorTexts::text(std::string_view code) {
    auto found = table().find(code);
    if (found != table().end()) return I18n::text(found->second);
    // An unknown code "abc" gives "操作失败（abc）" when the fallback has no translation, so the user
    // can still report the code.
    return I18n::format(FALLBACK, {std::string(code)});
}

}  // namespace jz
