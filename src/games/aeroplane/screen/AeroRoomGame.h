#pragma once
// The aeroplane screen of a room match: the practice screen's widgets, layouts, board, die, guide
// and sound toggle, showing the latest view the app controller accepted. It decides nothing: its
// `match_state` only mirrors the view so the board can draw planes and preview routes; rolls,
// picks, restarts and the end of the match go to the host through the link, one at a time, each
// awaiting the host for at most 3000 ms. Moves seen arriving are replayed on the board.
#include <QPointer>
#include <memory>

#include "AeroGame.h"
#include "AeroResults.h"
#include "JZModal.h"

namespace jz {

class AeroModalHost;

class AeroRoomGame : public AeroGame {
    Q_OBJECT
public:
    static constexpr int64_t PENDING_MS = 3000;
    static constexpr int64_t REPLAY_AGE_MS = 200;
    static constexpr int NAME_CUT = 10;
    static constexpr int NAME_CUT_SHORT = 7;  // screens less than 660 px tall
    static constexpr int NAME_CUT_TALL = 4;
    static constexpr int SHORT_BELOW = 660;

    AeroRoomGame(AeroGameLink& link, FrameClock& clock, const DevArgs& args, QWidget* parent = nullptr);
    ~AeroRoomGame() override;

    bool ready() const { return _ready; }
    bool animating() const { return _animating; }
    bool returning() const { return _returning; }
    bool awaiting_host() const { return _pending_version >= 0; }
    const json& net_view() const { return _net_view; }
    int64_t last_move_id() const { return _last_move_id; }
    Pressable* end_button() const { return _end_button; }
    JZModal* end_dialog() const { return _end_dialog; }
    AeroResults* results() const { return _results; }
    Pressable* result_button() const { return _result_button; }
    const QString& result_key() const { return _result_key; }
    // The first `count` code points of `text`.
    static QString cut(const QString& text, int count);
    // A move record's plan, captures as team and plane pairs; empty when it names no plane.
    static AeroPlan plan_of(const json& result);

protected:
    bool _open() override;
    void _layout() override;
    void _refresh() override;
    void _refresh_cards() override;
    void _roll() override;
    void _choose(int piece) override;
    void _restart() override;
    void _back() override;
    // The end of the match, after the host confirms it (the hidden effects button leads here too).
    void _showcase() override;
    void _close_rules() override;
    QString _guide() const override;
    void _advance(double dt) override;

    void _take_view(const json& view);
    void _submit(const std::string& action, const json& piece = nullptr);
    void _on_notice(const QString& text);
    void _return_to_room();
    // Opens the results once per match and round; with the ceremony only for a finish seen arriving.
    void _check_results();

private:
    bool _online() const;
    bool _results_visible() const { return _results && _results->isVisible(); }
    void _free_results();
    bool _own_turn() const;
    // The seat record of a team in the held view; null when no player flies it.
    const json* _seat_of(int team) const;
    int _name_cut() const;
    int _seconds_left() const;
    void _mirror(const json& view);
    void _replay(const json& move);
    void _set_elided(Caption* label, const QString& text);

    json _net_view = json::object();
    bool _ready = false;
    bool _animating = false;
    int64_t _last_move_id = 0;
    int64_t _celebrated_round = -1;
    int64_t _pending_version = -1;
    int64_t _pending_since = 0;
    bool _returning = false;
    bool _rules_was_open = false;
    int64_t _view_time = 0;
    int64_t _countdown_second = -1;
    Pressable* _end_button = nullptr;
    std::unique_ptr<AeroModalHost> _modals;
    QPointer<JZModal> _end_dialog;
    QPointer<AeroResults> _results;
    Pressable* _result_button = nullptr;
    QString _result_key;
};

}  // namespace jz
