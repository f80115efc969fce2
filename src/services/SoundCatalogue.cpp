/*
 * Holds the fixed tables of sounds and answers questions about them: which ids exist, which file
 * an id plays and the least gap between plays. Effects, music and stingers are looked up in
 * tables, while voice lines are recognised only by a prefix and a usable file name. Paths are
 * relative, and nothing here checks that a file exists. The table lookups answer an unknown id
 * with null or an empty path, but effect_path and voice_path build a path from whatever they are
 * given.
 */
#include "SoundCatalogue.h"

#include <map>

namespace jz {

namespace {

// Each row is an id, a folder below "sfx/" and a variant count, where 0 means a single file with
// no number in its name.
const std::vector<SoundEffect> EFFECTS = {
    {"sfx_ui_click", "ui", 3},
    {"sfx_ui_back", "ui", 0},
    {"sfx_ui_panel_open", "ui", 0},
    {"sfx_ui_select", "ui", 0},
    {"sfx_ui_success", "ui", 0},
    {"sfx_ui_error", "ui", 0},
    {"sfx_scene_transition", "ui", 0},
    {"sfx_turn_local", "ui", 0},
    {"sfx_timer_tick", "ui", 0},
    {"sfx_timeout", "ui", 0},
    {"sfx_room_join", "room", 0},
    {"sfx_room_leave", "room", 0},
    {"sfx_room_ready", "room", 0},
    {"sfx_room_unready", "room", 0},
    {"sfx_room_all_ready", "room", 0},
    {"sfx_chat_incoming", "room", 0},
    {"sfx_connection_lost", "room", 0},
    {"sfx_connection_restored", "room", 0},
    {"sfx_mj_shuffle", "mahjong", 0},
    {"sfx_mj_deal", "mahjong", 3},
    {"sfx_mj_draw", "mahjong", 0},
    {"sfx_mj_arrange", "mahjong", 0},
    {"sfx_mj_discard", "mahjong", 4},
    {"sfx_mj_meld_place", "mahjong", 2},
    {"sfx_mj_chi", "mahjong", 0},
    {"sfx_mj_peng", "mahjong", 0},
    {"sfx_mj_kong", "mahjong", 0},
    {"sfx_mj_response", "mahjong", 0},
    {"sfx_mj_reveal", "mahjong", 0},
    {"sfx_mj_round_clear", "mahjong", 0},
    {"sfx_island_dice_shake", "island", 0},
    {"sfx_island_dice_throw", "island", 0},
    {"sfx_island_dice_land", "island", 3},
    {"sfx_island_dice_reveal", "island", 0},
    {"sfx_island_step", "island", 4},
    {"sfx_island_land_tile", "island", 0},
    {"sfx_island_wallet_open", "island", 0},
    {"sfx_island_pay", "island", 0},
    {"sfx_island_coin_arrive", "island", 0},
    {"sfx_island_income", "island", 3},
    {"sfx_island_buy", "island", 0},
    {"sfx_island_upgrade", "island", 0},
    {"sfx_island_gift_open", "island", 0},
    {"sfx_island_bottle_open", "island", 0},
    {"sfx_island_wave_reward", "island", 0},
    {"sfx_island_item_get", "island", 0},
    {"sfx_island_bankrupt", "island", 0},
    {"sfx_item_remote_dice", "island", 0},
    {"sfx_item_roadblock_place", "island", 0},
    {"sfx_item_roadblock_hit", "island", 0},
    {"sfx_item_waiver_activate", "island", 0},
    {"sfx_item_waiver_apply", "island", 0},
    {"sfx_item_shield_activate", "island", 0},
    {"sfx_item_shield_block", "island", 0},
    {"sfx_item_build_coupon", "island", 0},
    {"sfx_item_demolition", "island", 0},
    {"sfx_item_expire", "island", 0},
};

// An id not listed here gets DEFAULT_GAP_MS.
const std::map<QString, int> MIN_GAP_MS = {
    {"sfx_room_join", 300},    {"sfx_room_leave", 300}, {"sfx_room_ready", 300}, {"sfx_chat_incoming", 2000},
    {"sfx_island_step", 150},  {"sfx_mj_deal", 70},     {"sfx_ui_select", 60},
};

// These ids come from the ui, mahjong and room folders alike, so the folder cannot tell a
// notification and the list has to.
const QStringList NOTIFY = {"sfx_turn_local",      "sfx_mj_response",    "sfx_connection_lost",
                            "sfx_connection_restored", "sfx_room_join",  "sfx_room_all_ready",
                            "sfx_chat_incoming",   "sfx_timer_tick"};

// The order of the rows is the order in which bgm_ids returns them.
const std::vector<std::pair<QString, QString>> BGM = {
    {"lobby", "bgm/bgm_lobby_main.ogg"},          {"room", "bgm/bgm_room_wait.ogg"},
    {"mahjong", "bgm/bgm_mahjong_main.ogg"},      {"island", "bgm/bgm_island_main.ogg"},
    {"island_prepare", "bgm/bgm_island_prepare.ogg"}, {"results", "bgm/bgm_results_common.ogg"},
};

// Each id is also the file's name below "stingers/", so the two must be renamed together.
const QStringList STINGERS = {"mus_game_start", "mus_mahjong_win", "mus_mahjong_draw", "mus_island_win",
                              "mus_session_end"};

// Refuses names that could point outside their folder or that some file systems reject, including
// blanks at either end. "vo_a/b" fails on its slash.
bool valid_file_name(const QString& name) {
    if (name.isEmpty() || name.trimmed() != name || name == "." || name == "..") return false;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || QStringLiteral(":/\\?*\"|%<>").contains(c)) return false;
    }
    return true;
}

}  // namespace

const std::vector<SoundEffect>& SoundCatalogue::effects() {
    return EFFECTS;
}

// The pointer leads into the constant table, so callers may keep it but do not own it.
const SoundEffect* SoundCatalogue::effect(const QString& id) {
    for (const SoundEffect& entry : EFFECTS) {
        if (id == QLatin1String(entry.id)) return &entry;
    }
    return nullptr;
}

// The variant is padded to two digits: sfx_mj_deal with variant 2 gives
// "sfx/mahjong/sfx_mj_deal_02.wav". An effect without variants ignores the argument, so
// sfx_ui_back gives "sfx/ui/sfx_ui_back.wav". The range is not checked here.
QString SoundCatalogue::effect_path(const SoundEffect& effect, int variant) {
    QString name = QString::fromLatin1(effect.id);
    if (effect.variants > 0) name += QStringLiteral("_%1").arg(variant, 2, 10, QChar('0'));
    return QStringLiteral("sfx/%1/%2.wav").arg(QString::fromLatin1(effect.folder), name);
}

int SoundCatalogue::min_gap_ms(const QString& id) {
    auto found = MIN_GAP_MS.find(id);
    return found == MIN_GAP_MS.end() ? DEFAULT_GAP_MS : found->second;
}

bool SoundCatalogue::is_notification(const QString& id) {
    return NOTIFY.contains(id);
}

// Goes by the prefix alone, so sfx_turn_local does not count although its folder is "ui".
bool SoundCatalogue::is_interface(const QString& id) {
    return id.startsWith("sfx_ui_");
}

QString SoundCatalogue::bgm_path(const QString& id) {
    for (const auto& [name, path] : BGM) {
        if (name == id) return path;
    }
    return {};
}

QStringList SoundCatalogue::bgm_ids() {
    QStringList ids;
    for (const auto& entry : BGM) ids << entry.first;
    return ids;
}

bool SoundCatalogue::is_stinger(const QString& id) {
    return STINGERS.contains(id);
}

QString SoundCatalogue::stinger_path(const QString& id) {
    return is_stinger(id) ? "stingers/" + id + ".ogg" : QString();
}

QStringList SoundCatalogue::stinger_ids() {
    return STINGERS;
}

// No table lists the voice lines, so true means a well-formed name and not an existing file.
bool SoundCatalogue::is_voice(const QString& id) {
    return id.startsWith("vo_") && valid_file_name(id);
}

// The language decides both folder and format, and QtAudioPlayer picks its Qt object by the
// extension. The id goes in as it is; is_voice is what checks it.
QString SoundCatalogue::voice_path(const QString& id, bool chinese) {
    return chinese ? "voice/mahjong/" + id + ".mp3" : "voice/mahjong/en/" + id + ".wav";
}

}  // namespace jz
