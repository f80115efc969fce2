#pragma once
// The island table screen: the board under the island panels in their fixed order, the action
// row, the log and connection lines. It takes the views of the adopted match, turns the panels'
// requests into island commands and shows refusals; game end or leaving the room takes it back to
// the lobby.
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrameNode.h"
#include "IslandTableAutoplay.h"
#include "IslandWalletPicture.h"
#include "IslandStatusLines.h"

class QHBoxLayout;
class QLabel;

namespace jz {

class IslandActivityBar;
class IslandAssetsPanel;
class IslandBoardSurface;
class IslandCameraRow;
class IslandCharacterPicker;
class IslandDebtPanel;
class IslandDiceEffect;
class IslandEndConfirmation;
class IslandEventEffect;
class IslandEventJournal;
class IslandGrowthPanel;
class IslandInventoryPanel;
class IslandJournalPanel;
class IslandMarketPanel;
class IslandPlayerList;
class IslandResultsPanel;
class IslandServicePanel;
class IslandSetupPanel;
class IslandTableLink;
class Pressable;
class TableModalHost;

using json = nlohmann::json;

class IslandTableView : public QWidget, public FrameNode {
    Q_OBJECT
public:
    static constexpr int AUTO_END_MS = 2000;
    static constexpr const char* AUTO_END_SETTING = "island_auto_end";
    // The match whose result was last presented.
    static constexpr const char* RESULT_SETTING = "island_result_presented";
    static constexpr const char* REDUCED_MOTION_SETTING = "island_reduced_motion";
    static constexpr int CASH_EMPHASIS_MS = 1100;

    // Without `board`, the flat stand-in board; without `wallet`, payment cards show no wallet.
    IslandTableView(IslandTableLink& link, FrameClock& clock, QWidget* parent = nullptr,
                    IslandBoardSurface* board = nullptr, std::unique_ptr<IslandWalletPicture> wallet = nullptr);
    ~IslandTableView() override;

    void tick(int64_t now_ms) override;
    // Sends a turn action unless one is in flight.
    void send_action(const std::string& action);
    void tap_plot(int index);
    // Explains the facility at that route index in a small dialog.
    void tap_facility(int index);
    QWidget* facility_dialog() const { return _facility; }
    // Shows a cash change beside the seat's cash for a while; a newer one replaces it.
    void cash_emphasis(int seat, int64_t amount);
    // Where a seat's wallet starts flying: the centre of its row, wherever it is ranked.
    QPointF player_origin(int seat) const;

    const json& view() const { return _view; }
    bool waiting() const { return _waiting; }
    bool online() const { return _online; }
    int selected() const { return _selected; }
    bool auto_end_pending() const { return _auto_end_due > 0; }
    // The action row's button of that name, or null.
    Pressable* action_button(const QString& name) const;
    QStringList action_names() const;
    QLabel* log_line() const { return _log; }
    QLabel* title_line() const { return _title; }
    QLabel* subtitle_line() const { return _subtitle; }
    QLabel* turn_line() const { return _turn; }
    QLabel* dice_label() const { return _dice_label; }
    QLabel* detail_line() const { return _detail; }
    IslandPlayerList* player_list() const { return _players; }
    IslandCameraRow* camera_row() const { return _camera; }
    Pressable* leaderboard_button() const { return _leaderboard; }
    QLabel* timer_line() const { return _timer; }
    QLabel* connection_line() const { return _connection; }
    QLabel* portrait_hint() const { return _portrait; }
    IslandBoardSurface* board() const { return _board; }
    // The throw on screen: whether it still hides the rolled values, its time and end (status lines).
    const IslandDiceEffect& dice_effect() const { return *_dice; }
    IslandEventEffect* event_effect() const { return _events; }
    IslandActivityBar* activity_bar() const { return _activity; }
    TableModalHost& modal_host() const { return *_modals; }
    // Opens the lobby's sound sheet over everything of the table.
    void open_sound_settings();
    IslandSetupPanel* setup_panel() const { return _setup; }
    IslandCharacterPicker* character_picker() const { return _picker; }
    IslandAssetsPanel* assets_panel() const { return _assets; }
    IslandInventoryPanel* inventory_panel() const { return _inventory; }
    IslandServicePanel* service_panel() const { return _service; }
    IslandDebtPanel* debt_panel() const { return _debt; }
    IslandGrowthPanel* growth_panel() const { return _growth; }
    IslandMarketPanel* market_panel() const { return _market; }
    IslandEndConfirmation* end_confirmation() const { return _confirm; }
    IslandResultsPanel* results_panel() const { return _results; }
    IslandJournalPanel* journal_panel() const { return _journal; }

signals:
    void return_to_lobby();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void connect_link();
    void connect_panels();
    void take_view(const json& view);
    void render();
    void refresh_language();
    bool reduced_motion() const;
    void set_reduced_motion(bool on);
    // The turn line and dice label; every frame and on every render.
    void render_dice_status();
    // The phase's time left, or the automatic end's countdown.
    void render_timer();
    // The detail and log lines.
    void render_detail();
    void render_players();
    // What the dice effect shows now.
    IslandDiceState dice_state() const;
    // What the event effect remembers, for the journal.
    const IslandEventJournal* event_journal() const;
    // The ranking: the results once finished, else the journal's ranking page.
    void open_leaderboard();
    void add_phase_button(const QString& name, const QString& text, std::function<void()> press, bool primary,
                          bool enabled);
    void add_panel_button(const QString& name, const QString& text, std::function<void()> press, bool enabled);
    // Shows the outcome of a command when it was refused.
    void show_result(const json& result);
    void show_notice(const QString& text);
    void set_connection(const QString& state);
    void present_result(bool saw_play);
    // The last three seconds of the local seat's own turn tick.
    void tick_timer();
    // "--autoplay": the local seat plays by itself.
    void run_autoplay();
    void consider_auto_end();
    void cancel_auto_end();
    void open_end_confirmation();
    void leave_to_room();
    void change_to_lobby();
    bool usable() const;
    bool overlay_open() const;
    std::string turn_key() const;
    void lay_out();
    // The turn line and the activity bar share the header's status area.
    void lay_out_header();
    // A desktop window narrower than tall is turned to landscape while the table shows.
    void force_landscape();

    IslandTableLink& _link;
    json _view;
    bool _online = true;
    bool _waiting = false;
    int _selected = -1;
    int64_t _now_ms = 0;
    int64_t _auto_end_due = 0;
    // The held view's deadline on the frame clock.
    int64_t _deadline_ms = 0;
    int _last_tick_second = -1;
    std::string _auto_end_key;
    std::string _auto_end_cancelled;
    std::optional<IslandTableAutoplay> _autoplay;

    IslandBoardSurface* _board = nullptr;
    QWidget* _bar = nullptr;
    QLabel* _title = nullptr;
    QLabel* _subtitle = nullptr;
    QLabel* _turn = nullptr;
    QRect _status_area;
    IslandActivityBar* _activity = nullptr;
    QLabel* _dice_label = nullptr;
    QLabel* _detail = nullptr;
    IslandPlayerList* _players = nullptr;
    Pressable* _leaderboard = nullptr;
    IslandCameraRow* _camera = nullptr;
    IslandCashEmphases _cash_emphasis;
    QLabel* _timer = nullptr;
    QLabel* _log = nullptr;
    QLabel* _connection = nullptr;
    QLabel* _portrait = nullptr;
    QPointer<QWidget> _resized_window;
    QPointer<QWidget> _facility;
    QSize _restore_window;
    Pressable* _end_match = nullptr;
    Pressable* _sound = nullptr;
    Pressable* _return = nullptr;
    std::unique_ptr<TableModalHost> _modals;
    QWidget* _row = nullptr;
    QHBoxLayout* _row_layout = nullptr;
    std::vector<Pressable*> _buttons;

    IslandDiceEffect* _dice = nullptr;
    IslandEventEffect* _events = nullptr;
    IslandCharacterPicker* _picker = nullptr;
    IslandSetupPanel* _setup = nullptr;
    IslandAssetsPanel* _assets = nullptr;
    IslandInventoryPanel* _inventory = nullptr;
    IslandServicePanel* _service = nullptr;
    IslandDebtPanel* _debt = nullptr;
    IslandGrowthPanel* _growth = nullptr;
    IslandMarketPanel* _market = nullptr;
    IslandEndConfirmation* _confirm = nullptr;
    IslandResultsPanel* _results = nullptr;
    IslandJournalPanel* _journal = nullptr;
};

}  // namespace jz
