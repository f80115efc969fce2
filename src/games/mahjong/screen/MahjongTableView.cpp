/*
 * Turns each view of the local seat into widgets over the drawn table, and the player's taps into
 * commands on the link. A view enters through on_view(), which updates the deal, the lifted tile
 * and the deadline before render_view() drops the overlay widgets and builds them again; restack()
 * then restores their order. Between views, tick() drives the countdown, the end of the deal and
 * the toast. Commands leave through discard() and send_action(), which note the decision id in
 * _submitted_decision so that the same decision is not offered again unless the command is
 * refused. Sizes and positions are measured from _content, which relayout() sets.
 */
#include "MahjongTableView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "DeviceContext.h"
#include "JsonRead.h"
#include "I18n.h"
#include "I18nService.h"
#include "JZSound.h"
#include "MahjongHistory.h"
#include "MahjongVariants.h"
#include "HandTile.h"
#include "MahjongTable2D.h"
#include "MahjongTableLink.h"
#include "PlayerCard.h"
#include "SeatAvatar.h"
#include "SeatLocalView.h"
#include "SettlementCard.h"
#include "TableAutoplay.h"
#include "TableMenu.h"
#include "TableModalHost.h"
#include "TableWidgets.h"
#include "LobbyToast.h"
#include "ScreenSwitcher.h"
#include "UiKit.h"

namespace jz {

namespace {

const QColor GLASS_PANEL = QColor::fromRgbF(0.02f, 0.1f, 0.1f, 0.55f);

QString tr_text(const char* source) { return QString::fromStdString(I18n::text(source)); }

// Only PLAY uses the cue's volume, and only PLAY and SPEAK its delay; a stinger or music cue
// starts without either.
void play_cues(const std::vector<SoundCue>& cues) {
    for (const SoundCue& cue : cues) {
        const QString id = QString::fromStdString(cue.id);
        switch (cue.kind) {
            case SoundCue::Kind::PLAY: JZSound::play(id, cue.delay, cue.volume_db); break;
            case SoundCue::Kind::STINGER: JZSound::stinger(id); break;
            case SoundCue::Kind::SPEAK: JZSound::speak(id, cue.delay); break;
            case SoundCue::Kind::BGM: JZSound::bgm(id); break;
        }
    }
}

// A full-window cover that swallows every press meant for the widgets below it.
class Cover : public QWidget {
public:
    Cover(QColor fill, QWidget* parent) : QWidget(parent), _fill(fill) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), _fill); }
    // The empty bodies matter: QWidget's own handlers ignore the event, which hands it on to the
    // parent, while an event left alone stays accepted and ends here.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}

private:
    QColor _fill;
};

}  // namespace

MahjongTableView::MahjongTableView(MahjongTableLink& link, FrameClock& clock, QWidget* parent, const DevArgs& args)
    : QWidget(parent),
      FrameNode(clock),
      _link(link),
      _hand_bar(*this, [this](const std::string& id) { on_tile(id); },
                [this](const std::string& id) { discard(id); }),
      _action_bar(*this, {[this](const std::string& action) { on_action(action); },
                          [this](const std::string& action, const json& option) { send_action(action, option); },
                          [this] {
                              // Going back from the choice panel: the buttons are rebuilt before
                              // the prompt, since the prompt is placed around them, and the new
                              // widgets then need restacking.
                              _action_bar.close_choice();
                              build_actions();
                              build_prompt();
                              restack();
                          }}) {
    UiKit::apply_theme(this);
    _table = new MahjongTable2D(clock, this);
    _modals = std::make_unique<TableModalHost>(*this, [this] { return _link.app(); }, [this](const QString& text) { toast(text); });
    _menu = UiKit::pressable([this] { open_menu(); }, UiKit::box(GLASS_PANEL, MENU_SIZE / 2.0),
                             UiKit::box(GLASS_PANEL.lighter(160), MENU_SIZE / 2.0), QSize(MENU_SIZE, MENU_SIZE));
    _menu->setParent(this);
    _menu->setFixedSize(MENU_SIZE, MENU_SIZE);
    UiKit::add(UiKit::centered_row(_menu, 0), JZIcon::make("more", MENU_SIZE / 2, UiKit::WHITE));
    if (args.has(QStringLiteral("autoplay")))
        _autoplay = std::make_unique<TableAutoplay>(*this, _link, clock, args.has(QStringLiteral("return_after_over")));
    // Given a parent, the screen covers all of it and follows its size through eventFilter(); no
    // layout does this for it.
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    I18nService::connect_changed(this, &MahjongTableView::refresh_language);
    connect(&_link, &MahjongTableLink::game_view_changed, this, &MahjongTableView::on_view);
    // Shared by the end of the game and the loss of the room. During setup, after GAME_OVER or
    // outside a room the stinger is left out and only the change to the lobby remains.
    auto leave = [this] {
        // The match broke off in the middle of a hand.
        if (!_view.empty() && !is_setup() && phase() != SeatLocalView::GAME_OVER && _link.in_room())
            JZSound::stinger(QStringLiteral("mus_session_end"));
        change_to_lobby();
    };
    connect(&_link, &MahjongTableLink::game_ended, this, leave);
    connect(&_link, &MahjongTableLink::room_left, this, leave);
    connect(&_link, &MahjongTableLink::notice, this, &MahjongTableView::toast);
    connect(&_link, &MahjongTableLink::connection_changed, this, &MahjongTableView::set_connection);
    // Needs the table, the modal host and the menu button made above, since it places all three.
    relayout();
    // A view that the link took before the connections above were made reached no slot here, so it
    // is fetched once. This comes after relayout() because rendering measures from _content.
    const json current = _link.game_view();
    if (current.is_object() && !current.empty()) on_view(current);
}

// _resized_window is null when nothing was resized or when that window has already gone. If the
// screen is itself the window, there is nothing left to restore.
MahjongTableView::~MahjongTableView() {
    // The window that was turned to landscape for the table gets its old size back.
    if (_resized_window && _resized_window != this) _resized_window->resize(_saved_window_size);
}

// ---- taking a view ----

void MahjongTableView::on_view(const json& raw) {
    if (!SeatLocalView::well_formed(raw)) return;  // a malformed view from the network is dropped
    // Saved before _view is replaced, because the sound cues are given both the old and the new
    // view.
    _previous = _view;
    // The setup form has no hand in play, so whatever the last hand left behind (a running deal, a
    // lifted tile, a deadline) is cleared here, and the steps for a hand below are skipped.
    if (read_bool(raw, "setup")) {
        _view = SeatLocalView::localize_setup(raw);
        _dealing = false;
        _table->clear_deal();
        _selected.clear();
        _timer_end = 0;
        play_cues(_cues.on_view(_previous, _view, sound_facts(false)));
        render_view();
        return;
    }
    _view = SeatLocalView::localize(raw);
    // Runs for each view in GAME_OVER, also when one follows another, not just at the change of
    // phase.
    if (phase() == SeatLocalView::GAME_OVER) MahjongHistory::record(DeviceContext::current().data_path(), _view, _link.room_name());
    if (_autoplay) _autoplay->view_taken(_view);
    // One value shared by the hand tiles, so it must be set before render_view() makes new ones.
    // -1 means that the hand has no wildcard.
    HandTile::wildcard = int(read_whole(read_record(_view, "wildcard"), "tileId", -1, 999).value_or(-1));
    const int64_t deal_id = read_whole(_view, "dealId", INT64_MIN, INT64_MAX).value_or(0);
    bool deal_began = false;
    // The deal animation starts at most once per deal id: later views with the same id may still
    // say "dealing" without restarting it. A first view that comes after the deal only has its id
    // noted and shows the hand at once.
    if (deal_id != _deal_seen) {
        _deal_seen = deal_id;
        if (read_bool(_view, "dealing")) {
            _dealing = deal_began = true;
            _selected.clear();
            _table->start_deal(local_seat_field("dealer_seat"));
        }
    }
    const json timer = read_record(_view, "timer");
    const int timer_seat = int(read_whole(timer, "seat", -2, 3).value_or(-1));
    // The cap of two days keeps a huge number within the range of the cast below.
    const double remaining = std::min(read_number(timer, "remainingMs"), 86400000.0 * 2);
    // The time left becomes a deadline on the local clock, so the countdown runs on between views.
    // With 15000 ms left at clock 1000000 the deadline is 1015000. Seat -1, or no seat, means no
    // timer and stores 0.
    _timer_end = timer_seat != -1 ? now_ms() + int64_t(remaining) : 0;
    // A lifted tile stays lifted across views, for example when another seat moves, until it is no
    // longer in the hand.
    bool still_held = false;
    for (const json& entry : read_list(_view, "hand")) still_held |= read_string(entry, "id") == _selected;
    if (!still_held) _selected.clear();
    // Comes after the deal, the deadline and the selection are updated, because sound_facts()
    // reads the new state.
    play_cues(_cues.on_view(_previous, _view, sound_facts(deal_began)));
    render_view();
}

const json& MahjongTableView::own_offer() const { return SeatLocalView::own_offer(_view); }

int MahjongTableView::local_seat_field(const char* key) const {
    return int(read_whole(_view, key, -2, 3).value_or(-1));
}

bool MahjongTableView::is_setup() const { return read_bool(_view, "setup"); }

int MahjongTableView::phase() const { return int(read_whole(_view, "phase", -1, 9).value_or(-1)); }

// A view without an id gives -1, the same value that _submitted_decision has while nothing is
// sent. In that state discard() and actions_allowed() both refuse such a view.
int MahjongTableView::decision_id() const {
    return int(read_whole(_view, "decisionId", INT32_MIN, INT32_MAX).value_or(-1));
}

// Tells whether the turn allows a discard, with the local seat always being 0. It does not look at
// _submitted_decision; discard() itself turns away a second tile for the same decision.
bool MahjongTableView::can_discard() const {
    if (_view.empty() || _dealing || is_setup() || local_seat_field("current_seat") != 0) return false;
    if (phase() == SeatLocalView::DISCARDING) return true;
    // An offer made on the player's own turn may be passed over by simply discarding, so the hand
    // stays usable beside the answers.
    return phase() == SeatLocalView::RESPONDING && read_bool(own_offer(), "self_turn");
}

// The last test hides the answers from the moment one is sent, before the host's next view
// confirms it with "decided". A refusal resets _submitted_decision to -1 and so brings them back.
bool MahjongTableView::actions_allowed() const {
    return !_view.empty() && phase() != SeatLocalView::GAME_OVER && !_dealing && !is_setup() && !own_offer().empty() &&
           !read_bool(_view, "decided") && _submitted_decision != decision_id();
}

MahjongSoundCues::Screen MahjongTableView::sound_facts(bool deal_began) const {
    // The test against -1 keeps a view without a decision id from counting as submitted when
    // nothing was sent.
    return {deal_began, _dealing, can_discard(), _submitted_decision != -1 && _submitted_decision == decision_id()};
}

int MahjongTableView::seconds_left() const {
    if (_timer_end == 0) return 0;
    // Rounds up, so 4001 ms left shows 5, 1 ms shows 1, and 0 appears only once the deadline is
    // reached. Without a timer the result is 0 as well.
    return int(std::max<int64_t>(0, (_timer_end - now_ms() + 999) / 1000));
}

// ---- layout ----

QSizeF MahjongTableView::hand_tile_size() const {
    int meld_tiles = 0;
    const json* players = field(_view, "players");
    // After localizing, entry 0 is the local seat. Its melds lie beside the hand and take part of
    // the same width.
    if (players && players->is_array() && !players->empty())
        for (const json& meld : read_list((*players)[0], "melds")) meld_tiles += int(read_list(meld, "tiles").size());
    const qreal w = _content.width(), h = _content.height();
    // The tile is limited by the height or by the row: 14 tiles, the meld tiles at 0.74 of a
    // width, 1.2 widths and 48 pixels spare. Without melds, 1200 by 600 gives min(60.84, 75.8), so
    // the height decides and the tile is 78 high; 800 by 600 gives min(60.84, 49.5), so the width
    // does. The floor of 8 keeps the size positive while the widget is still tiny.
    const qreal tile_w =
        std::max(8.0, std::min(h * HAND_HEIGHT_RATIO * TILE_ASPECT, (w - 48) / (14 + meld_tiles * MY_MELD_SCALE + 1.2)));
    return {tile_w, tile_w / TILE_ASPECT};
}

// Leaves 14 pixels under the hand: in content 600 high with tiles 78 high, the top is at 508.
qreal MahjongTableView::hand_top() const { return _content.top() + _content.height() - hand_tile_size().height() - 14; }

void MahjongTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (rect() != _content) relayout();  // a grab re-sends the current size
}

// The parent's resize is only observed, not consumed, so the parent still handles it.
bool MahjongTableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void MahjongTableView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    force_landscape();
}

// Widens a portrait window to 3:2 at the same height, so 400 by 800 becomes 1200 by 800. It acts
// once, which keeps _saved_window_size the size from before the table. If the window stays
// portrait all the same, relayout() puts up the portrait cover.
void MahjongTableView::force_landscape() {
    if (_resized_window) return;
    QWidget* win = window();
    if (!win || win->height() <= win->width()) return;
    _resized_window = win;
    _saved_window_size = win->size();
    win->resize(3 * win->height() / 2, win->height());
}

void MahjongTableView::relayout() {
    // Turns away a nested call, such as one from a resize during the layout; tick() picks up a
    // size missed that way.
    if (_laying_out) return;
    _laying_out = true;
    // Set first, because hand_top() and the build steps measure from it. resizeEvent() and tick()
    // compare it with rect() to see whether a layout is due.
    _content = rect();
    _table->setGeometry(rect());
    _table->set_background_rect(rect());
    const qreal w = _content.width(), h = _content.height(), top = hand_top();
    TableLayout layout;
    // The middle between 12% of the height and the top of the hand: at 1200 by 600 with the hand
    // at 508, the centre is (600, 290).
    layout.center = QPointF(_content.left() + w / 2, _content.top() + (0.12 * h + top - _content.top()) / 2);
    layout.top_y = _content.top() + 0.115 * h;
    layout.left_x = _content.left() + SIDE_COLUMN_X;
    layout.right_x = _content.left() + w - SIDE_COLUMN_X;
    layout.side_min_y = _content.top() + 0.19 * h;
    layout.side_max_y = top - 14;
    layout.top_min_x = _content.left() + SIDE_COLUMN_X + 40;
    // Ends 16 pixels before the top seat's card, which build_cards() puts TOP_CARD_RIGHT from the
    // right edge: at width 1200 the card starts at 988 and the line stops at 972.
    layout.top_max_x = _content.left() + w - TOP_CARD_RIGHT - 16;
    _table->set_layout(layout);

    const bool portrait = _content.height() > _content.width();
    // The cover is made once on turning to portrait and dropped on turning back. A square screen
    // counts as landscape.
    if (portrait && !_portrait) {
        auto* cover = new Cover(UiKit::NAVY, this);
        auto* column = new QVBoxLayout(cover);
        column->setAlignment(Qt::AlignCenter);
        column->setSpacing(12);
        column->addWidget(JZIcon::make("gamepad", 72, UiKit::YELLOW), 0, Qt::AlignHCenter);
        column->addWidget(UiKit::label("请把手机横过来", 22, UiKit::WHITE, true, Qt::AlignHCenter));
        column->addWidget(UiKit::label("麻将牌桌需要横屏显示", 15, UiKit::LAVENDER, false, Qt::AlignHCenter));
        _portrait = cover;
        cover->show();
    } else if (!portrait && _portrait) {
        drop_widget(_portrait);
        _portrait = nullptr;
    }
    for (QWidget* cover : {_offline.data(), _portrait.data()})
        if (cover) cover->setGeometry(rect());
    _menu->move(_content.left() + _content.width() - 60, _content.top() + 14);
    _modals->fit(_content);
    place_toast();
    render_view();
    // render_view() returns early while there is no view, so the covers, the menu and the toast
    // still need this call.
    restack();
    _laying_out = false;
}

// ---- rendering ----

void MahjongTableView::render_view() {
    _action_bar.close_choice();  // only a change of language reopens the choice panel
    if (_view.empty()) return;
    // The order of these steps matters: the prompt and keep_clear() ask the table for its river,
    // the chip hangs below the info line, keep_clear() reads the cards' places, and the prompt is
    // set around the hand's button and the answers.
    _table->render(_view, seconds_left());
    build_info();
    build_chip();
    build_cards();
    _hand_bar.build();
    build_actions();
    build_prompt();
    build_setup();
    build_settlement();
    restack();
}

void MahjongTableView::refresh_language() {
    // Copied before rendering, because render_view() closes the choice panel.
    const std::optional<MahjongActionBar::Choice> open = _action_bar.choice();
    render_view();
    if (open) show_choices(open->action, open->options);
}

// A new child widget lands on top of its siblings, so rebuilding any of them must end here. What
// is raised later lies higher: the menu stays above the setup and settlement layers, the modal
// layer above the offline cover, and the portrait cover above everything else.
void MahjongTableView::restack() {
    for (auto& w : _cards)
        if (w) w->raise();
    _hand_bar.raise();
    _action_bar.raise();
    for (QWidget* w : {_setup_dim.data(), static_cast<QWidget*>(_setup_panel.data())})
        if (w) w->raise();
    if (_settlement) _settlement->raise();
    for (QWidget* w : {_info.data(), static_cast<QWidget*>(_menu), _prompt.data(), _chip.data(),
                       static_cast<QWidget*>(_toast.data()), _offline.data(), _modals->modal_layer(), _portrait.data()})
        if (w) w->raise();
}

void MahjongTableView::build_info() {
    drop_widget(_info);
    const json options = read_record(_view, "options");
    const std::string variant = read_string(options, "variant", "standard");
    const json name = I18n::message(MahjongVariants::variant(variant).name);
    std::string text;
    if (is_setup()) {
        text = I18n::render(I18n::message("开局设置 · %s", {name}));
    } else {
        // Wraps round after the fourth wind, which also keeps the index inside WIND_NAMES: 5 gives
        // entry 1.
        const int wind = int(read_whole(_view, "round_wind", 0, 1 << 20).value_or(0)) % 4;
        text = I18n::render(I18n::message(
            "%s · %s风圈 · 第 %d 局 · 剩余 %d 张",
            {name, I18n::message(MahjongTable2D::WIND_NAMES[wind]), read_whole(_view, "round_number", 0, 1 << 20).value_or(0),
             read_whole(_view, "remaining", 0, 1 << 20).value_or(0)}));
    }
    Panel* panel = UiKit::panel(UiKit::box(GLASS_PANEL, 12));
    panel->setParent(this);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel->layout()->setContentsMargins(12, 6, 12, 6);
    UiKit::add(panel, UiKit::raw_label(QString::fromStdString(text), 14, UiKit::WHITE, true));
    panel->adjustSize();
    panel->move(_content.left() + 14, _content.top() + 14);
    panel->show();
    _info = panel;
}

void MahjongTableView::build_chip() {
    drop_widget(_chip);
    _chip = nullptr;
    const json wildcard = read_record(_view, "wildcard");
    const int tile = int(read_whole(wildcard, "tileId", -1, 999).value_or(-1));
    // No wildcard in the view means no chip; the old one is already dropped by then.
    if (is_setup() || tile < 0) return;
    const int indicator = int(read_whole(wildcard, "indicatorTileId", -1, 999).value_or(-1));
    const QSizeF size = hand_tile_size();
    Panel* chip = new Panel(UiKit::box(GLASS_PANEL, 12, MahjongTable2D::WILD, 2), this);
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(8);
    auto column = [&](const char* caption, const QColor& color, int id, QSizeF tile_size) {
        auto* box = new QWidget;
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(2);
        col->addWidget(UiKit::label(caption, 12, color, true, Qt::AlignHCenter));
        HandTile* face = HandTile::make(id, tile_size.toSize());
        face->setAttribute(Qt::WA_TransparentForMouseEvents);
        face->setFixedSize(face->size());
        col->addWidget(face, 0, Qt::AlignHCenter);
        row->addWidget(box);
    };
    column("翻牌", UiKit::WHITE, indicator, QSizeF(size.width() * 0.5 * 0.85, size.height() * 0.5 * 0.85));
    row->addWidget(UiKit::raw_label("→", 18, UiKit::WHITE, true));
    column("混子", MahjongTable2D::WILD, tile, size * 0.5);
    chip->adjustSize();
    // The chip hangs 8 pixels under the info line, so build_info() must have run for the same
    // view.
    const QRect info = _info ? _info->geometry() : QRect(_content.left() + 14, _content.top() + 14, 0, 0);
    chip->move(info.left(), info.bottom() + 8);
    chip->show();
    _chip = chip;
}

void MahjongTableView::build_cards() {
    drop_widgets(_cards);
    const json seats = read_list(_view, "seats");
    const json players = read_list(_view, "players");
    const int dealer = local_seat_field("dealer_seat");
    const int current = local_seat_field("current_seat");
    // No seat is marked as the current one while tiles are being dealt or once the hand is over.
    const bool lit = phase() != SeatLocalView::GAME_OVER && !_dealing;
    for (int seat = 0; seat < 4; ++seat) {
        PlayerCard::Seat info;
        info.local_seat = seat;
        // A list shorter than four seats still gives four cards; the missing ones get an empty
        // object.
        info.summary = size_t(seat) < seats.size() ? seats[size_t(seat)] : json::object();
        info.player = size_t(seat) < players.size() ? players[size_t(seat)] : json::object();
        info.member = SeatAvatar::member_of(_link, info.summary);
        info.dealer = dealer;
        info.setup = is_setup();
        info.current = lit && seat == current;
        PlayerCard* card = PlayerCard::make(info, this);
        const int w = _content.width(), h = _content.height();
        QPoint at;
        // Offsets from the content's corner. At 1200 by 600 with the hand at 508, seat 0 stands at
        // (14, 312) just above the hand, seat 2 at (988, 12), and seats 1 and 3 at the right and
        // left edges, 168 down.
        if (seat == 0) at = QPoint(14, int(hand_top()) - _content.top() - 196);
        if (seat == 1) at = QPoint(w - 14 - PlayerCard::WIDTH, int(0.28 * h));
        if (seat == 2) at = QPoint(w - TOP_CARD_RIGHT, 12);
        if (seat == 3) at = QPoint(14, int(0.28 * h));
        card->move(_content.topLeft() + at);
        card->show();
        _cards.push_back(card);
    }
}

void MahjongTableView::build_actions() { _action_bar.build(actions_allowed()); }

std::vector<QRect> MahjongTableView::keep_clear(bool whole_table) const {
    std::vector<QRect> areas;
    // The table reports areas in its own coordinates; they are shifted to the screen's, and a
    // river or line with no tiles adds nothing.
    auto add = [&](const QRectF& area) {
        if (!area.isEmpty()) areas.push_back(area.translated(_table->pos()).toAlignedRect());
    };
    add(_table->river_bounds(0));
    for (int seat = 1; whole_table && seat < 4; ++seat) {
        add(_table->river_bounds(seat));
        add(_table->line_bounds(seat));
    }
    for (const auto& card : _cards)
        if (card) areas.push_back(card->geometry());
    return areas;
}

void MahjongTableView::build_prompt() {
    drop_widget(_prompt);
    _prompt = nullptr;
    const QString text = prompt_text();
    if (text.isEmpty()) return;
    Caption* label = UiKit::raw_label(text, 20, UiKit::WHITE, true, Qt::AlignHCenter);
    UiKit::outlined(label, QColor::fromRgbF(0.03f, 0.12f, 0.12f), 4);
    label->setParent(this);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    const bool raised = !_action_bar.empty();
    // The prompt normally sits 40 pixels above the hand and moves up to make room for answers: at
    // height 600 with the hand at 508, the line is at 468 without answers and at 390 with them.
    qreal top = hand_top() - (raised ? 0.12 * _content.height() + 46 : 40);
    // Never over the lifted tile's button.
    if (const Pressable* button = discard_button()) top = std::min(top, qreal(button->y() - 32));
    // Nor over the answers nor a long river of the local seat, which reaches down to the prompt's
    // line: the prompt stands over answers moved aside, or above the answers, or beside the river,
    // where it is clear there; else beside the river or just below it.
    const QRectF river = _table->river_bounds(0).translated(_table->pos());
    const QRect bar = _action_bar.bounds();
    const int text_width = label->fontMetrics().horizontalAdvance(text) + 8;
    const int beside = int(std::ceil(river.right())) + 16;
    auto text_in = [&](const QRect& line, bool centred) {
        return QRectF(centred ? line.center().x() - text_width / 2.0 : line.left(), line.top(), text_width, line.height());
    };
    // Answers whose top stays below the middle of the line leave its text clear (the line has always
    // stood so just above them).
    auto over_bar = [&](const QRectF& drawn) {
        // For a line at 390, 30 high, the middle is 405: answers starting at 410 do not count as
        // covering the text even if they touch it, while those starting at 400 do.
        return QRectF(bar).intersects(drawn) && bar.top() < drawn.center().y();
    };
    auto across = [&](int y) { return QRect(_content.left(), y, _content.width(), 30); };
    auto from = [&](int x, int y) { return QRect(x, y, _content.right() + 1 - x, 30); };
    std::vector<std::pair<QRect, bool>> lines;  // each line, and whether its text is centred
    const int above_bar = bar.top() - 36;
    const int middle = _content.center().x();
    // The candidates are listed by preference and the first clear one wins. Answers that lie
    // wholly in one half of the screen were moved aside, so the prompt first tries to stand
    // directly over them, aligned with their left edge.
    if (!bar.isEmpty() && (bar.left() > middle || bar.right() < middle)) lines.emplace_back(from(bar.left(), above_bar), false);
    lines.emplace_back(across(int(top)), true);
    // Worth trying only if it is higher than the usual line; otherwise the answers already lie
    // below that one.
    if (!bar.isEmpty() && above_bar < top) lines.emplace_back(across(above_bar), true);
    lines.emplace_back(from(beside, int(top)), false);
    if (!bar.isEmpty() && above_bar < top) lines.emplace_back(from(beside, above_bar), false);
    QRect line = across(int(top));
    bool centred = true, found = false;
    for (const auto& [at, centre] : lines) {
        const QRectF drawn = text_in(at, centre);
        // A line is also rejected when it is narrower than the text, which can happen to those
        // starting beside the river or over answers far to the right.
        if (at.width() < text_width || river.intersects(drawn) || over_bar(drawn)) continue;
        line = at, centred = centre, found = true;
        break;
    }
    // With no clear line the usual one stays, even over the answers, unless the river covers it.
    // Then the prompt goes beside the river if the text fits there, else 2 pixels below it.
    if (!found && river.intersects(text_in(line, true))) {
        if (_content.right() - beside >= text_width) line = from(beside, line.top()), centred = false;
        else line.moveTop(int(std::ceil(river.bottom())) + 2);
    }
    if (!centred) label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(line);
    label->show();
    _prompt = label;
}

void MahjongTableView::build_setup() {
    drop_widget(_setup_dim);
    drop_widget(_setup_panel);
    _setup_dim = nullptr;
    _setup_panel = nullptr;
    // Both were dropped above, so the form disappears with the first view that is no longer setup.
    if (!is_setup()) return;
    // The dimmer takes the presses meant for the table; the panel is made after it and so lies
    // above it.
    auto* dim = new Cover(QColor::fromRgbF(0.03f, 0.08f, 0.1f, 0.45f), this);
    dim->setGeometry(rect());
    dim->show();
    _setup_dim = dim;
    auto* panel = new MahjongSetupPanel(this);
    panel->setup(_link, read_record(_view, "options"), read_list(_view, "seats"), _link.is_host(), size());
    panel->fit(size());
    panel->show();
    _setup_panel = panel;
}

// In GAME_OVER, and gone with the next view of another phase.
void MahjongTableView::build_settlement() {
    drop_widget(_settlement);
    _settlement = nullptr;
    if (is_setup() || phase() != SeatLocalView::GAME_OVER) return;
    _settlement = new SettlementCard(_view, _link, [this](const QString& text) { toast(text); }, rect(), _content, this);
    _settlement->show();
}

QString MahjongTableView::prompt_text() const {
    if (_view.empty() || is_setup() || phase() == SeatLocalView::GAME_OVER) return {};
    if (_dealing) return tr_text("发牌中…");
    const json& offer = own_offer();
    const bool decided = read_bool(_view, "decided");
    // Asked before the discard case: on the player's own turn can_discard() may hold as well, and
    // its text would hide the chance to win.
    if (MahjongActionBar::offers(offer, "zimo") && !decided) {
        QString text = tr_text("可以自摸 · 点击「自摸」胡牌");
        // The hint about the automatic win is added only when the timer can actually run out.
        if (!read_bool(read_record(_view, "timer"), "unlimited")) text += tr_text("（超时自动胡牌）");
        return text;
    }
    const bool usable = can_discard();
    // Reached with an offer that discarding cannot pass over, such as one on another seat's tile.
    // An own-turn offer falls through to the discard text.
    if (!offer.empty() && !decided && !usable) return tr_text("请选择操作");
    if (usable) return tr_text("轮到你出牌 · 点选后再次点击确认");
    if (decided) return tr_text("等待其他玩家选择…");
    const int current = local_seat_field("current_seat");
    // Only the three other seats are waited for by name; the local seat or an absent one leaves
    // the prompt empty.
    if (current >= 1 && current <= 3) {
        const std::string name = SeatLocalView::seat_name(_view, current);
        const char* doing = phase() == SeatLocalView::DRAWING ? "摸牌" : "出牌";
        return QString::fromStdString(I18n::render(I18n::message("等待 %s %s", {name, I18n::message(doing)})));
    }
    return {};
}

// ---- input ----

void MahjongTableView::on_tile(const std::string& id) {
    if (!can_discard()) return;
    // The first tap lifts a tile, a tap on another one moves the lift, and a second tap on the
    // lifted tile discards it.
    if (id != _selected) {
        _selected = id;
        _hand_bar.build();
        restack();
        return;
    }
    discard(id);
}

void MahjongTableView::discard(const std::string& id) {
    const int decision = decision_id();
    // A quick second press for the same decision ends here, so only one discard is sent.
    if (_submitted_decision == decision) return;
    // Noted before the command goes out, so that a view arriving during the call already finds the
    // decision answered.
    _submitted_decision = decision;
    _selected.clear();
    const json result = _link.mj_discard(id);
    if (!read_bool(result, "ok")) {
        // The host or the controller refused, so the decision is open again and the player can
        // pick another tile.
        _submitted_decision = -1;
        toast(QString::fromStdString(_link.error_text(read_string(result, "error"))));
    }
    _hand_bar.build();
    restack();
}

void MahjongTableView::on_action(const std::string& action) {
    const json& offer = own_offer();
    json options = json::array();
    if (action == "chi") options = read_list(offer, "chi_options");
    if (action == "an_gang" || action == "jia_gang") options = read_list(read_record(offer, "action_tiles"), action);
    // Only a real choice opens the panel: two chi options are shown, a single one is sent straight
    // away, and an action without options, such as "zimo", is sent with null.
    if (options.size() > 1) {
        show_choices(action, options);
        return;
    }
    send_action(action, options.empty() ? json() : options[0]);
}

void MahjongTableView::show_choices(const std::string& action, const json& options) {
    _action_bar.choose(action, options);
    build_actions();
    build_prompt();
    restack();
}

void MahjongTableView::send_action(const std::string& action, const json& choice) {
    // Set before build_actions(), because that is what makes actions_allowed() false and takes the
    // buttons away while the command is under way.
    _submitted_decision = decision_id();
    _action_bar.close_choice();
    build_actions();
    const json result = _link.mj_action(action, choice);
    if (!read_bool(result, "ok")) {
        // A refusal brings the buttons back, but the choice panel stays closed, so the player
        // starts again from the action.
        _submitted_decision = -1;
        toast(QString::fromStdString(_link.error_text(read_string(result, "error"))));
        build_actions();
    }
    build_prompt();
    restack();
}

// ---- frame, toasts and covers ----

void MahjongTableView::tick(int64_t now) {
    // Catches a size change that resizeEvent() could not handle because a layout was already
    // running.
    if (rect() != _content) relayout();
    const bool silent = phase() == SeatLocalView::GAME_OVER || read_bool(read_record(_view, "timer"), "unlimited");
    _table->set_timer(silent ? 0 : seconds_left());
    if (_dealing) {
        // While tiles fly, only the hand's flight is updated each frame. When the animation ends,
        // a full render brings in what was held back during the deal: the answers, the turn prompt
        // and the mark on the current seat.
        if (_table->deal_active()) {
            _hand_bar.update_deal_flight();
        } else {
            _dealing = false;
            render_view();
        }
    }
    play_cues(_cues.on_frame(_view, seconds_left(), sound_facts(false)));
    update_toast(now);
}

void MahjongTableView::toast(const QString& text) {
    // One toast at a time: a new text replaces the one on screen at once.
    drop_widget(_toast);
    _toast = new LobbyToast(text, now_ms(), this);
    place_toast();
    _toast->show();
    restack();
}

void MahjongTableView::place_toast() {
    if (!_toast) return;
    _toast->place();
    // Keeps the horizontal place that the toast chose and sets only the height, 180 down in
    // content 600 high.
    _toast->move(_toast->x(), _content.top() + int(TOAST_TOP * _content.height()));
}

QString MahjongTableView::toast_text() const { return _toast ? _toast->caption()->text() : QString(); }

void MahjongTableView::update_toast(int64_t now) {
    if (_toast && _toast->advance(now)) {
        drop_widget(_toast);
        _toast = nullptr;
    }
}

void MahjongTableView::set_connection(const QString& state) {
    _cues.set_baseline();
    drop_widget(_offline);
    _offline = nullptr;
    // Any other state just takes the cover away. While it is up it swallows presses on the table
    // and the menu, but modal panels lie above it and stay usable.
    if (state != QLatin1String("reconnecting")) return;
    auto* cover = new Cover(QColor::fromRgbF(0, 0, 0, 0.55f), this);
    auto* column = new QVBoxLayout(cover);
    column->setAlignment(Qt::AlignCenter);
    column->addWidget(UiKit::label("连接中断，正在重连房主…\n恢复后以房主的牌局状态为准", 18, UiKit::WHITE, true,
                                   Qt::AlignHCenter));
    cover->setGeometry(rect());
    cover->show();
    _offline = cover;
    restack();
}

void MahjongTableView::open_menu() {
    const std::string match_id = is_setup() ? "" : read_string(_view, "matchId");
    TableMenu::open(_link, *_modals, match_id, [this] { change_to_lobby(); });
    restack();
}

void MahjongTableView::change_to_lobby() {
    // Waits for the next turn of the event loop, because callers are still inside a signal or a
    // menu callback of widgets that the change may remove. Tied to this screen, the call is
    // dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] {
        emit return_to_lobby();
        ScreenSwitcher* screens = ScreenSwitcher::of(this);
        // The end of the game and leaving the room can both ask for the lobby; a later request
        // finds another screen current and changes nothing.
        if (screens && screens->current() == this) screens->change_to(ScreenSwitcher::LOBBY);
    });
}

SettlementCard* MahjongTableView::settlement_card() const { return _settlement; }

// In seat order, as build_cards() made them, without those already deleted.
std::vector<QWidget*> MahjongTableView::player_cards() const {
    std::vector<QWidget*> cards;
    for (const auto& w : _cards)
        if (w) cards.push_back(w);
    return cards;
}

}  // namespace jz
