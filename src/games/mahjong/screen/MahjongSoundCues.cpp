/*
 * Works out which sounds a new view calls for by comparing it with the previous one, and returns
 * them as cues with optional delays; it plays nothing itself. A deal, the end of a hand and
 * ordinary play each have their own helper that appends to one list. Two pieces of state last
 * between calls: a flag that makes the next playing view a mere starting point for comparison, and
 * the last second ticked, which keeps the per-frame call from repeating itself.
 */
#include "MahjongSoundCues.h"

#include <cstdint>

#include "JsonRead.h"
#include "Meld.h"
#include "MahjongTile.h"
#include "MahjongTable2D.h"
#include "SeatLocalView.h"

namespace jz {

namespace {

using Kind = SoundCue::Kind;

// The deal sounds follow the drawn table's deal: the shuffle first, then one tick for every
// fourth tile as it lands, then the arranging of the hands.
constexpr int SHUFFLE_MS = 300;
constexpr int DEAL_TICK_EVERY = 4;
constexpr int ARRANGE_AFTER_MS = 100;
// These delays are in seconds, unlike the millisecond constants above, which deal_sounds() divides
// by 1000.
constexpr double MELD_PLACE_DELAY = 0.14;
constexpr double TILE_VOICE_DELAY = 0.05;
constexpr double RESPONSE_DELAY = 0.1;
constexpr double TURN_DELAY = 0.12;
constexpr int TICK_SECONDS = 3;

int phase(const json& view) { return int(read_whole(view, "phase", -1, 9).value_or(-1)); }
// Views without a readable id all read as 0 and so count as the same deal.
int64_t deal_id(const json& view) { return read_whole(view, "dealId", INT64_MIN, INT64_MAX).value_or(0); }
int64_t decision_id(const json& view) { return read_whole(view, "decisionId", INT64_MIN, INT64_MAX).value_or(-1); }
bool no_play_view(const json& view) { return view.empty() || read_bool(view, "setup"); }
bool own_discarding_turn(const json& view) {
    return phase(view) == SeatLocalView::DISCARDING && read_whole(view, "current_seat", -2, 3).value_or(-1) == 0;
}

// An empty list gives false; an entry that is not a string counts as a real action.
bool offers_more_than_pass(const json& offer) {
    for (const json& action : read_list(offer, "actions"))
        if (!action.is_string() || action.get_ref<const std::string&>() != "pass") return true;
    return false;
}

// "chi", "peng" or "kong" for a meld type; "" for none.
std::string meld_sound(const std::string& type) {
    if (type == Meld::CHI) return "chi";
    if (type == Meld::PENG) return "peng";
    if (type == Meld::GANG || type == Meld::AN_GANG || type == Meld::JIA_GANG) return "kong";
    return "";
}

void deal_sounds(const json& previous, std::vector<SoundCue>& cues) {
    // Coming from no game, the opening music plays; coming from a finished hand, the old tiles are
    // cleared away first. From any other state the shuffle comes alone.
    if (no_play_view(previous))
        cues.push_back({Kind::STINGER, "mus_game_start"});
    else if (phase(previous) == SeatLocalView::GAME_OVER)
        cues.push_back({Kind::PLAY, "sfx_mj_round_clear"});
    cues.push_back({Kind::PLAY, "sfx_mj_shuffle", SHUFFLE_MS / 1000.0});
    // Each tick waits for its tile to land: step 0 sounds at 300 ms plus the flight time, step 4
    // four step lengths later.
    for (int step = 0; step < MahjongTable2D::DEAL_STEPS; step += DEAL_TICK_EVERY)
        cues.push_back({Kind::PLAY, "sfx_mj_deal",
                        (SHUFFLE_MS + MahjongTable2D::DEAL_FLY_MS + step * MahjongTable2D::DEAL_STEP_MS) / 1000.0,
                        MahjongSoundCues::DEAL_TICK_DB});
    const int arrange = SHUFFLE_MS + MahjongTable2D::DEAL_FLY_MS + MahjongTable2D::DEAL_STEPS * MahjongTable2D::DEAL_STEP_MS +
                        ARRANGE_AFTER_MS;
    cues.push_back({Kind::PLAY, "sfx_mj_arrange", arrange / 1000.0});
}

void hand_end_cues(const json& view, std::vector<SoundCue>& cues) {
    const json result = read_record(view, "round_result");
    if (read_bool(result, "is_draw")) {
        cues.push_back({Kind::STINGER, "mus_mahjong_draw"});
        return;
    }
    // No losing seat, or a negative one, means the winner drew the tile.
    const bool self_drawn = read_whole(result, "loser_seat", INT64_MIN, INT64_MAX).value_or(-1) < 0;
    cues.push_back({Kind::SPEAK, self_drawn ? "vo_mj_zimo" : "vo_mj_hu"});
    cues.push_back({Kind::PLAY, "sfx_mj_reveal"});
    cues.push_back({Kind::STINGER, "mus_mahjong_win"});
}

void change_cues(const json& previous, const json& view, const MahjongSoundCues::Screen& screen,
                 std::vector<SoundCue>& cues) {
    if (phase(view) == SeatLocalView::GAME_OVER) {
        // Only the change into this phase sounds, so further views of the same result stay quiet.
        if (phase(previous) != SeatLocalView::GAME_OVER) hand_end_cues(view, cues);
        return;
    }
    const json players = read_list(view, "players"), before = read_list(previous, "players");
    int discarded = -1;
    std::string meld;
    for (size_t seat = 0; seat < players.size() && seat < before.size(); ++seat) {
        const json river = read_list(players[seat], "discards");
        // Only a river that grew holds a new discard. One that shrank or kept its length leaves
        // `discarded` alone.
        if (river.size() > read_list(before[seat], "discards").size())
            discarded = int(whole_number(river.back(), -1, 999).value_or(-1));
        const json melds = read_list(players[seat], "melds"), melds_before = read_list(before[seat], "melds");
        if (melds.size() > melds_before.size()) {
            meld = read_string(melds.back(), "type");
            // The new meld is the last one. Skipping the rest also keeps the index into the older,
            // shorter list below within range.
            continue;
        }
        // A kong made by adding to an existing meld changes that meld's type but not the number of
        // melds, so the types are compared pairwise.
        for (size_t i = 0; i < melds.size(); ++i)
            if (read_string(melds[i], "type") == Meld::JIA_GANG && read_string(melds_before[i], "type") != Meld::JIA_GANG)
                meld = Meld::JIA_GANG;
    }
    const std::string sound = meld_sound(meld);
    // A meld takes precedence: if the same view also brings a discard, the discard is not sounded.
    if (!sound.empty()) {
        cues.push_back({Kind::PLAY, "sfx_mj_" + sound});
        cues.push_back({Kind::PLAY, "sfx_mj_meld_place", MELD_PLACE_DELAY});
        cues.push_back({Kind::SPEAK, "vo_mj_" + sound});
    } else if (discarded >= 0) {
        cues.push_back({Kind::PLAY, "sfx_mj_discard"});
        const std::string voice = MahjongTile::get_voice_id(discarded);
        if (!voice.empty()) cues.push_back({Kind::SPEAK, voice, TILE_VOICE_DELAY});
    }
    // Exactly one tile more is a draw; a larger jump is not.
    if (read_list(view, "hand").size() == read_list(previous, "hand").size() + 1)
        cues.push_back({Kind::PLAY, "sfx_mj_draw"});

    const json& offer = SeatLocalView::own_offer(view);
    // The same decision seen again, for instance after another seat's part of the view changed,
    // must not sound twice.
    const bool offer_was_shown = !SeatLocalView::own_offer(previous).empty() && decision_id(previous) == decision_id(view);
    if (!offer.empty() && !read_bool(view, "decided") && !offer_was_shown && offers_more_than_pass(offer))
        cues.push_back({Kind::PLAY, "sfx_mj_response", RESPONSE_DELAY});
    else if (screen.hand_usable && !own_discarding_turn(previous))
        cues.push_back({Kind::PLAY, "sfx_turn_local", TURN_DELAY});
}

}  // namespace

std::vector<SoundCue> MahjongSoundCues::on_view(const json& previous, const json& view, const Screen& screen) {
    std::vector<SoundCue> cues;
    if (read_bool(view, "setup")) {
        cues.push_back({Kind::BGM, "room"});
        return cues;
    }
    if (screen.deal_began) {
        _sound_baseline = false;
        deal_sounds(previous, cues);
    }
    // After a missing game or another deal the differences are no moves of this hand, and
    // comparing would sound them as such.
    const bool baseline = _sound_baseline || no_play_view(previous) || deal_id(previous) != deal_id(view);
    _sound_baseline = false;
    // Changes are not compared while the tiles are still flying in.
    if (!baseline && !screen.dealing) change_cues(previous, view, screen, cues);
    cues.push_back({Kind::BGM, phase(view) == SeatLocalView::GAME_OVER ? "results" : "mahjong"});
    return cues;
}

std::vector<SoundCue> MahjongSoundCues::on_frame(const json& view, int seconds_left, const Screen& screen) {
    const json timer = read_record(view, "timer");
    // The clock ticks only while the local seat still has something to answer and has not sent it.
    const bool counts = read_bool(timer, "mine") && !read_bool(timer, "unlimited") && !read_bool(view, "decided") &&
                        phase(view) != SeatLocalView::GAME_OVER && !screen.sent &&
                        (screen.hand_usable || !SeatLocalView::own_offer(view).empty());
    if (!counts || seconds_left > TICK_SECONDS || seconds_left <= 0) {
        // Forgetting the last tick lets the next countdown begin again at 3.
        _last_tick = 0;
        return {};
    }
    // Many frames share one second: values 3, 3, 2, 2, 1 give three ticks, and 0 gives none.
    if (seconds_left == _last_tick) return {};
    _last_tick = seconds_left;
    return {{Kind::PLAY, "sfx_timer_tick"}};
}

}  // namespace jz
