#pragma once
// What the mahjong screen plays: the music of each view, the deal sounds, the cues of a change
// between two seat-local views (discards, melds, draws, offers, the own turn, the end of a hand)
// and the countdown ticks of the local seat's last three seconds. It only decides; the screen
// hands the cues to the sound service.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

struct SoundCue {
    enum class Kind { PLAY, STINGER, SPEAK, BGM };
    Kind kind = Kind::PLAY;
    std::string id;
    double delay = 0.0;  // seconds
    double volume_db = 0.0;
    bool operator==(const SoundCue&) const = default;
};

class MahjongSoundCues {
public:
    static constexpr double DEAL_TICK_DB = -3.0;

    // The screen's state once it has taken a view (or at a frame).
    struct Screen {
        bool deal_began = false;  // this view started the deal animation
        bool dealing = false;     // the deal animation runs
        bool hand_usable = false;
        bool sent = false;  // a command has been sent for the view's decision id
    };

    // The cues of taking `view` after `previous` (both seat-local; `previous` empty for none).
    std::vector<SoundCue> on_view(const json& previous, const json& view, const Screen& screen);
    // The countdown tick of a frame with `seconds_left` on the view's timer.
    std::vector<SoundCue> on_frame(const json& view, int seconds_left, const Screen& screen);
    // The next view only sets the baseline (the screen opened, the connection changed).
    void set_baseline() { _sound_baseline = true; }

private:
    bool _sound_baseline = true;
    int _last_tick = 0;  // the second of the last countdown tick; 0 for none
};

}  // namespace jz
