#pragma once
// The aeroplane practice screen: the player flies team 0 against three AI teams on one device.
// It owns its `AeroMatch` and drives it on the frame step: it paces the AI, shows every roll and
// flight, and offers the rules overlay, a sound toggle, the effects demo and a restart. The room
// screen extends it: the widgets are built when the screen is first shown, so every operation
// below that the room screen overrides reaches the buttons, the die and the board.
//
// Pauses (the roll, a skip, the AI's wait before its move, the demo) are steps of the screen's own
// timeline; a restart empties it, so a pause of the old game has nothing left to do.
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "AeroMatch.h"
#include "AeroRulesOverlay.h"
#include "AeroTimeline.h"
#include "FrameNode.h"
#include "DevArgs.h"

namespace jz {

class AeroBoard;
class AeroDice;
class AeroGameLink;
class AeroPlayerCard;
class Caption;
class Panel;
class Pressable;

class AeroGame : public QWidget, public FrameNode {
    Q_OBJECT
public:
    static constexpr QSize WINDOW_SIZE{1280, 900};
    static constexpr double ROLL_S = 0.8;
    static constexpr double SKIP_S = 1.1;
    static constexpr double AI_MOVE_S = 0.5;
    static constexpr double AI_WAIT_S = 0.9;
    static constexpr double AI_AFTER_MOVE_S = 0.85;
    static constexpr int TOP_BAR = 44;
    static constexpr int DOCK = 190;
    static constexpr int MIN_LEFT_OVER = 260;
    static constexpr int PANEL_W = 320;
    static constexpr int PANEL_H = 620;
    static constexpr int COMPACT_BELOW = 600;
    static constexpr const char* BACKGROUND = "assets/aeroplane/cloud_sea.png";
    static constexpr const char* TEST_ARG = "aero-test";  // "--aero-test" on the command line
    static inline const QStringList BUSES{"Music", "SFX"};

    // `seed` fixes the die for tests; none draws it from the secure source.
    AeroGame(AeroGameLink& link, FrameClock& clock, const DevArgs& args, std::optional<uint64_t> seed = std::nullopt,
             QWidget* parent = nullptr);
    ~AeroGame() override;

    AeroMatch& match() { return match_state; }
    AeroBoard* board() const { return _board; }
    AeroDice* dice() const { return _dice; }
    bool built() const { return _built; }
    bool busy() const { return _busy; }
    bool showcase() const { return _showcase_on; }
    bool muted() const { return _muted; }
    double ai_wait() const { return _ai_wait; }
    const QString& last_event() const { return last_event_; }
    AeroRulesOverlay* rules_overlay() const { return _rules; }
    bool layout_wide() const { return _layout_wide; }
    bool layout_compact() const { return _compact; }
    const std::map<QString, bool>& remembered_mutes() const { return _mutes; }

    Caption* status() const { return _status; }
    Caption* detail() const { return _detail; }
    Caption* mode_label() const { return _mode; }
    Caption* round_label() const { return _round; }
    Caption* title() const { return _title; }
    Panel* panel() const { return _panel; }
    const std::array<AeroPlayerCard*, 4>& cards() const { return _cards; }
    Pressable* back_button() const { return _back_button; }
    Pressable* rules_button() const { return _rules_button; }
    Pressable* sound_button() const { return _sound_button; }
    Pressable* roll_button() const { return _roll_button; }
    Pressable* effects_button() const { return _effects_button; }
    Pressable* restart_button() const { return _restart_button; }
    // The text a button shows: its key through the catalogue.
    static QString button_text(const Pressable* button);
    // Its key.
    static QString button_key(const Pressable* button);

    void tick(int64_t now_ms) override;

protected:
    // Builds the screen; false when it stopped before building (the room screen's way out).
    virtual bool _open();
    virtual void _layout();
    virtual void _refresh();
    // The cards' tint, names and info lines (the names and lines depend on the layout).
    virtual void _refresh_cards();
    virtual void _roll();
    virtual void _choose(int piece);
    virtual void _restart();
    virtual void _showcase();
    virtual void _back();
    virtual void _open_rules();
    virtual void _close_rules();
    // The guide's catalogue key.
    virtual QString _guide() const;
    virtual void _advance(double dt);
    void _advance_sky(double dt);

    Caption* _label(const QString& text, int size, const QColor& color, bool bold = false,
                    Qt::Alignment align = Qt::AlignLeft);
    Pressable* _button(const QString& text, std::function<void()> callback, const QColor& fill, int text_px = 13,
                       const QColor& ink = QColor(0xff, 0xff, 0xff));
    static void _place(QWidget* widget, qreal x, qreal y, qreal w, qreal h);
    // Changes a button's key and shows its translation.
    static void _set_text(Pressable* button, const QString& key);
    static void _set_text_px(Pressable* button, int px);
    // Enables the button and gives it its own fill or the disabled grey.
    static void _enable(Pressable* button, bool on);
    // Plays the leaving part: the mutes back and the lobby's music. Once.
    void _leave();
    void _switch_to_lobby();
    bool _rules_open() const { return _rules != nullptr; }
    // The top inset and the bottom inset of the current size.
    int _inset_top() const { return _top; }
    int _inset_bottom() const { return _bottom; }
    QRectF _board_rect() const;
    // A team's name and the planes in its hangar.
    static QString _team_name(int team);
    int _hangar(int team) const;
    void _write_event(const AeroPlan& plan);
    // The status line's size: 22 px for the player, 18 for anyone else.
    void _set_status(const QString& text, int px);
    void _translate_buttons();

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    FrameClock& _clock;
    AeroGameLink& _link;
    DevArgs _args;
    AeroMatch match_state;
    QString last_event_ = QStringLiteral("云端塔台已就绪，等待你的第一班航班。");
    AeroTimeline _timeline;
    bool _busy = false;
    bool _showcase_on = false;
    bool _muted = false;
    double _ai_wait = AI_WAIT_S;
    bool _layout_wide = true;
    bool _compact = false;
    bool _tall = false;
    bool _built = false;
    bool _opened = false;
    bool _left = false;
    std::map<QString, bool> _mutes;

    AeroBoard* _board = nullptr;
    AeroDice* _dice = nullptr;
    QPointer<AeroRulesOverlay> _rules;
    Caption* _title = nullptr;
    Caption* _mode = nullptr;
    Caption* _round = nullptr;
    Caption* _status = nullptr;
    Caption* _detail = nullptr;
    Panel* _panel = nullptr;
    std::array<AeroPlayerCard*, 4> _cards{};
    Pressable* _back_button = nullptr;
    Pressable* _rules_button = nullptr;
    Pressable* _sound_button = nullptr;
    Pressable* _roll_button = nullptr;
    Pressable* _effects_button = nullptr;
    Pressable* _restart_button = nullptr;

private:
    void _build();
    void _do_roll();
    void _do_choose(int piece);
    void _after_roll(int value);
    void _ai_step(double dt);
    void _toggle_sound();
    void _layout_wide_panel(QRectF area);
    void _layout_tall();

    struct Speck {
        QPointF pos;  // 0..1 of the screen
        qreal speed;  // screen widths per second
        qreal radius;
        qreal alpha;
    };
    QPixmap _background;
    std::vector<Speck> _specks;
    int64_t _last_ms = -1;
    int _top = 12;
    int _bottom = 8;
};

}  // namespace jz
