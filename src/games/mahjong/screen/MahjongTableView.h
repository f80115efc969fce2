#pragma once
// The mahjong screen: the latest view of the local seat, turned so that the player sits at the
// bottom, over the drawn table; the player's hand (MahjongHandBar) with tile lifting and
// discarding, the answers to offers (MahjongActionBar), the prompt, the countdown, the player
// cards, the wildcard chip, toasts and the offline and portrait covers. It holds no rules: every command
// carries the decision id of the view on screen and the host decides.
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrameNode.h"
#include "MahjongActionBar.h"
#include "MahjongHandBar.h"
#include "MahjongSetupPanel.h"
#include "MahjongSoundCues.h"
#include "DevArgs.h"

namespace jz {

using json = nlohmann::json;

class Caption;
class HandTile;
class LobbyToast;
class MahjongTable2D;
class MahjongTableLink;
class Panel;
class Pressable;
class SettlementCard;
class TableAutoplay;
class TableModalHost;

class MahjongTableView : public QWidget, public FrameNode {
    Q_OBJECT
public:
    static constexpr qreal HAND_HEIGHT_RATIO = 0.13;
    static constexpr qreal TILE_ASPECT = 0.78;
    static constexpr qreal MY_MELD_SCALE = 0.74;
    static constexpr int SIDE_COLUMN_X = 178;
    static constexpr int TOP_CARD_RIGHT = 212;
    static inline const QColor ACTION_GOLD{0xff, 0xd8, 0x4a};
    static constexpr qreal TOAST_TOP = 0.3;
    static constexpr int MENU_SIZE = 44;

    // `args`: the developer switches "--autoplay" and "--return_after_over".
    MahjongTableView(MahjongTableLink& link, FrameClock& clock, QWidget* parent = nullptr,
                     const DevArgs& args = DevArgs::from_application());
    ~MahjongTableView() override;

    // The latest seat-local view; empty until the first arrives.
    const json& view() const { return _view; }
    MahjongTable2D* table() const { return _table; }
    const std::string& selected() const { return _selected; }
    int submitted_decision() const { return _submitted_decision; }
    bool dealing() const { return _dealing; }
    bool can_discard() const;
    int seconds_left() const;
    QSizeF hand_tile_size() const;
    qreal hand_top() const;
    QRect content_rect() const { return _content; }
    // What the bars above the hand leave in sight, on the screen: the local river and the player
    // cards, and with `whole_table` the other seats' rivers and lines too.
    std::vector<QRect> keep_clear(bool whole_table) const;
    // A seat field of the view (a seat counted from the local one); -1 when absent.
    int local_seat_field(const char* key) const;

    // What is on screen now.
    QString prompt_text() const;
    std::vector<HandTile*> hand_tiles() const { return _hand_bar.tiles(); }  // concealed tiles in row order
    std::vector<HandTile*> meld_tiles() const { return _hand_bar.meld_tiles(); }  // the own melds beside the hand
    // Each with the property "action".
    std::vector<Pressable*> action_buttons() const { return _action_bar.action_buttons(); }
    Pressable* discard_button() const { return _hand_bar.discard_button(); }
    QWidget* choice_panel() const { return _action_bar.choice_panel(); }
    // The options, then "返回".
    std::vector<Pressable*> choice_buttons() const { return _action_bar.choice_buttons(); }
    std::vector<QWidget*> player_cards() const;
    QWidget* wildcard_chip() const { return _chip; }
    QWidget* info_line() const { return _info; }
    QString toast_text() const;
    QWidget* offline_cover() const { return _offline; }
    QWidget* portrait_cover() const { return _portrait; }
    Pressable* menu_button() const { return _menu; }
    // The modal surface the screen's panels open over.
    TableModalHost& modal_host() const { return *_modals; }
    // Null unless "--autoplay" was given.
    TableAutoplay* autoplay() const { return _autoplay.get(); }
    // The setup overlay while the view is the setup form: its dimmer and its panel.
    QWidget* setup_dimmer() const { return _setup_dim; }
    MahjongSetupPanel* setup_panel() const { return _setup_panel; }
    // The settlement card over its dimmer while the hand is over; null otherwise.
    SettlementCard* settlement_card() const;

    // Shows a short notice (a source text, translated here). Invokable: the panels on the screen
    // reach it as the nearest widget above them that offers a toast.
    Q_INVOKABLE void toast(const QString& text);

signals:
    // The screen is done (the match ended, the room was left, or the player went to look at the
    // room): the lobby takes over (the screen switcher changes to it when this screen is its
    // current one).
    void return_to_lobby();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void tick(int64_t now_ms) override;

private:
    friend class TableAutoplay;  // plays through the screen's own press and tap paths

    void on_view(const json& raw);
    void render_view();
    void relayout();
    void refresh_language();
    void force_landscape();

    const json& own_offer() const;
    bool is_setup() const;
    int phase() const;
    int decision_id() const;
    bool actions_allowed() const;
    MahjongSoundCues::Screen sound_facts(bool deal_began) const;

    void build_info();
    void build_chip();
    void build_cards();
    void build_actions();
    void build_prompt();
    void build_setup();
    void build_settlement();
    void restack();
    void update_toast(int64_t now);
    void place_toast();

    void on_tile(const std::string& id);
    void discard(const std::string& id);
    void on_action(const std::string& action);
    void show_choices(const std::string& action, const json& options);
    void send_action(const std::string& action, const json& choice);
    void set_connection(const QString& state);
    void open_menu();
    // The lobby takes over at the end of the frame.
    void change_to_lobby();

    MahjongTableLink& _link;
    MahjongTable2D* _table;
    json _view = json::object();
    json _previous = json::object();
    std::string _selected;
    int _submitted_decision = -1;
    int64_t _timer_end = 0;
    int64_t _deal_seen = -1;
    bool _dealing = false;
    MahjongSoundCues _cues;  // music, effects, voice lines and countdown ticks
    QRect _content;
    bool _laying_out = false;
    QPointer<QWidget> _resized_window;
    QSize _saved_window_size;

    std::vector<QPointer<QWidget>> _cards;
    MahjongHandBar _hand_bar;
    MahjongActionBar _action_bar;
    QPointer<QWidget> _info, _chip, _prompt, _offline, _portrait;
    QPointer<LobbyToast> _toast;
    Pressable* _menu = nullptr;
    std::unique_ptr<TableModalHost> _modals;
    std::unique_ptr<TableAutoplay> _autoplay;
    QPointer<QWidget> _setup_dim;
    QPointer<MahjongSetupPanel> _setup_panel;
    QPointer<SettlementCard> _settlement;
};

}  // namespace jz
