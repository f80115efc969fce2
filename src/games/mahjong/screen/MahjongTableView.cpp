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
#include "LobbyToast.h"
#include "ScreenSwitcher.h"
#include "UiKit.h"

namespace jz {

const std::array<MahjongTableView::Action, 9> MahjongTableView::ACTIONS{{
    {"zimo", "自摸", QColor(0xff, 0x5d, 0x5d)},
    {"hu", "胡", QColor(0xff, 0x5d, 0x5d)},
    {"an_gang", "暗杠", QColor(0x3d, 0x8e, 0xf5)},
    {"jia_gang", "补杠", QColor(0x3d, 0x8e, 0xf5)},
    {"gang", "杠", QColor(0x3d, 0x8e, 0xf5)},
    {"peng", "碰", QColor(0x3f, 0xae, 0x63)},
    {"chi", "吃", QColor(0xff, 0x9f, 0x43)},
    {"nine_terminals", "九种九牌", QColor(0x8b, 0x5c, 0xf6)},
    {"pass", "过", QColor(0x8f, 0x8a, 0x99)},
}};

namespace {

const QColor DARK_PANEL = QColor::fromRgbF(0.04f, 0.1f, 0.12f, 0.82f);
const QColor GLASS_PANEL = QColor::fromRgbF(0.02f, 0.1f, 0.1f, 0.55f);
const QColor PASS_TEXT{0xe6, 0xe6, 0xee};

QString tr_text(const char* source) { return QString::fromStdString(I18n::text(source)); }

// Hidden at once and freed after the current event: a widget may be the button being pressed.
void drop(QWidget* widget) {
    if (!widget) return;
    widget->hide();
    widget->deleteLater();
}

template <typename List>
void drop_all(List& widgets) {
    for (auto& w : widgets) drop(w);
    widgets.clear();
}

bool has_action(const json& offer, std::string_view action) {
    for (const json& a : read_list(offer, "actions"))
        if (a.is_string() && a.get_ref<const std::string&>() == action) return true;
    return false;
}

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
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}

private:
    QColor _fill;
};

}  // namespace

MahjongTableView::MahjongTableView(MahjongTableLink& link, FrameClock& clock, QWidget* parent, const DevArgs& args)
    : QWidget(parent), FrameNode(clock), _link(link) {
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
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    I18nService::connect_changed(this, &MahjongTableView::refresh_language);
    connect(&_link, &MahjongTableLink::game_view_changed, this, &MahjongTableView::on_view);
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
    relayout();
    const json current = _link.game_view();
    if (current.is_object() && !current.empty()) on_view(current);
}

MahjongTableView::~MahjongTableView() {
    // The window that was turned to landscape for the table gets its old size back.
    if (_resized_window && _resized_window != this) _resized_window->resize(_saved_window_size);
}

// ---- taking a view ----

void MahjongTableView::on_view(const json& raw) {
    if (!SeatLocalView::well_formed(raw)) return;  // a malformed view from the network is dropped
    _previous = _view;
    if (read_bool(raw, "setup")) {
        _view = SeatLocalView::localize_setup(raw);
        _dealing = false;
        _deal_tiles.clear();
        _table->clear_deal();
        _selected.clear();
        _timer_end = 0;
        play_cues(_cues.on_view(_previous, _view, sound_facts(false)));
        render_view();
        return;
    }
    _view = SeatLocalView::localize(raw);
    if (phase() == SeatLocalView::GAME_OVER) MahjongHistory::record(DeviceContext::current().data_path(), _view, _link.room_name());
    if (_autoplay) _autoplay->view_taken(_view);
    HandTile::wildcard = int(read_whole(read_record(_view, "wildcard"), "tileId", -1, 999).value_or(-1));
    const int64_t deal_id = read_whole(_view, "dealId", INT64_MIN, INT64_MAX).value_or(0);
    bool deal_began = false;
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
    const double remaining = std::min(read_number(timer, "remainingMs"), 86400000.0 * 2);
    _timer_end = timer_seat != -1 ? now_ms() + int64_t(remaining) : 0;
    bool still_held = false;
    for (const json& entry : read_list(_view, "hand")) still_held |= read_string(entry, "id") == _selected;
    if (!still_held) _selected.clear();
    play_cues(_cues.on_view(_previous, _view, sound_facts(deal_began)));
    render_view();
}

const json& MahjongTableView::own_offer() const { return SeatLocalView::own_offer(_view); }

int MahjongTableView::local_seat_field(const char* key) const {
    return int(read_whole(_view, key, -2, 3).value_or(-1));
}

bool MahjongTableView::is_setup() const { return read_bool(_view, "setup"); }

int MahjongTableView::phase() const { return int(read_whole(_view, "phase", -1, 9).value_or(-1)); }

int MahjongTableView::decision_id() const {
    return int(read_whole(_view, "decisionId", INT32_MIN, INT32_MAX).value_or(-1));
}

bool MahjongTableView::can_discard() const {
    if (_view.empty() || _dealing || is_setup() || local_seat_field("current_seat") != 0) return false;
    if (phase() == SeatLocalView::DISCARDING) return true;
    return phase() == SeatLocalView::RESPONDING && read_bool(own_offer(), "self_turn");
}

bool MahjongTableView::actions_allowed() const {
    return !_view.empty() && phase() != SeatLocalView::GAME_OVER && !_dealing && !is_setup() && !own_offer().empty() &&
           !read_bool(_view, "decided") && _submitted_decision != decision_id();
}

MahjongSoundCues::Screen MahjongTableView::sound_facts(bool deal_began) const {
    return {deal_began, _dealing, can_discard(), _submitted_decision != -1 && _submitted_decision == decision_id()};
}

int MahjongTableView::seconds_left() const {
    if (_timer_end == 0) return 0;
    return int(std::max<int64_t>(0, (_timer_end - now_ms() + 999) / 1000));
}

// ---- layout ----

QSizeF MahjongTableView::hand_tile_size() const {
    int meld_tiles = 0;
    const json* players = field(_view, "players");
    if (players && players->is_array() && !players->empty())
        for (const json& meld : read_list((*players)[0], "melds")) meld_tiles += int(read_list(meld, "tiles").size());
    const qreal w = _content.width(), h = _content.height();
    const qreal tile_w =
        std::max(8.0, std::min(h * HAND_HEIGHT_RATIO * TILE_ASPECT, (w - 48) / (14 + meld_tiles * MY_MELD_SCALE + 1.2)));
    return {tile_w, tile_w / TILE_ASPECT};
}

qreal MahjongTableView::hand_top() const { return _content.top() + _content.height() - hand_tile_size().height() - 14; }

void MahjongTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (rect() != _content) relayout();  // a grab re-sends the current size
}

bool MahjongTableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void MahjongTableView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    force_landscape();
}

void MahjongTableView::force_landscape() {
    if (_resized_window) return;
    QWidget* win = window();
    if (!win || win->height() <= win->width()) return;
    _resized_window = win;
    _saved_window_size = win->size();
    win->resize(3 * win->height() / 2, win->height());
}

void MahjongTableView::relayout() {
    if (_laying_out) return;
    _laying_out = true;
    _content = rect();
    _table->setGeometry(rect());
    _table->set_background_rect(rect());
    const qreal w = _content.width(), h = _content.height(), top = hand_top();
    TableLayout layout;
    layout.center = QPointF(_content.left() + w / 2, _content.top() + (0.12 * h + top - _content.top()) / 2);
    layout.top_y = _content.top() + 0.115 * h;
    layout.left_x = _content.left() + SIDE_COLUMN_X;
    layout.right_x = _content.left() + w - SIDE_COLUMN_X;
    layout.side_min_y = _content.top() + 0.19 * h;
    layout.side_max_y = top - 14;
    layout.top_min_x = _content.left() + SIDE_COLUMN_X + 40;
    layout.top_max_x = _content.left() + w - TOP_CARD_RIGHT - 16;
    _table->set_layout(layout);

    const bool portrait = _content.height() > _content.width();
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
        drop(_portrait);
        _portrait = nullptr;
    }
    for (QWidget* cover : {_offline.data(), _portrait.data()})
        if (cover) cover->setGeometry(rect());
    _menu->move(_content.left() + _content.width() - 60, _content.top() + 14);
    _modals->fit(_content);
    place_toast();
    render_view();
    restack();
    _laying_out = false;
}

// ---- rendering ----

void MahjongTableView::render_view() {
    _choice.reset();  // only a change of language reopens the choice panel
    if (_view.empty()) return;
    _table->render(_view, seconds_left());
    build_info();
    build_chip();
    build_cards();
    build_hand();
    build_actions();
    build_prompt();
    build_setup();
    build_settlement();
    restack();
}

void MahjongTableView::refresh_language() {
    const std::optional<Choice> open = _choice;
    render_view();
    if (open) show_choices(open->action, open->options);
}

void MahjongTableView::restack() {
    for (auto& w : _cards)
        if (w) w->raise();
    for (auto& w : _melds)
        if (w) w->raise();
    for (auto& w : _hand)
        if (w) w->raise();
    for (auto& w : _actions)
        if (w) w->raise();
    for (QWidget* w : {_setup_dim.data(), static_cast<QWidget*>(_setup_panel.data())})
        if (w) w->raise();
    if (_settlement) _settlement->raise();
    for (QWidget* w : {_info.data(), static_cast<QWidget*>(_menu), _prompt.data(), _chip.data(),
                       static_cast<QWidget*>(_toast.data()), _offline.data(), _modals->modal_layer(), _portrait.data()})
        if (w) w->raise();
}

void MahjongTableView::build_info() {
    drop(_info);
    const json options = read_record(_view, "options");
    const std::string variant = read_string(options, "variant", "standard");
    const json name = I18n::message(MahjongVariants::variant(variant).name);
    std::string text;
    if (is_setup()) {
        text = I18n::render(I18n::message("开局设置 · %s", {name}));
    } else {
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
    drop(_chip);
    _chip = nullptr;
    const json wildcard = read_record(_view, "wildcard");
    const int tile = int(read_whole(wildcard, "tileId", -1, 999).value_or(-1));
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
    const QRect info = _info ? _info->geometry() : QRect(_content.left() + 14, _content.top() + 14, 0, 0);
    chip->move(info.left(), info.bottom() + 8);
    chip->show();
    _chip = chip;
}

void MahjongTableView::build_cards() {
    drop_all(_cards);
    const json seats = read_list(_view, "seats");
    const json players = read_list(_view, "players");
    const int dealer = local_seat_field("dealer_seat");
    const int current = local_seat_field("current_seat");
    const bool lit = phase() != SeatLocalView::GAME_OVER && !_dealing;
    for (int seat = 0; seat < 4; ++seat) {
        PlayerCard::Seat info;
        info.local_seat = seat;
        info.summary = size_t(seat) < seats.size() ? seats[size_t(seat)] : json::object();
        info.player = size_t(seat) < players.size() ? players[size_t(seat)] : json::object();
        info.member = SeatAvatar::member_of(_link, info.summary);
        info.dealer = dealer;
        info.setup = is_setup();
        info.current = lit && seat == current;
        PlayerCard* card = PlayerCard::make(info, this);
        const int w = _content.width(), h = _content.height();
        QPoint at;
        if (seat == 0) at = QPoint(14, int(hand_top()) - _content.top() - 196);
        if (seat == 1) at = QPoint(w - 14 - PlayerCard::WIDTH, int(0.28 * h));
        if (seat == 2) at = QPoint(w - TOP_CARD_RIGHT, 12);
        if (seat == 3) at = QPoint(14, int(0.28 * h));
        card->move(_content.topLeft() + at);
        card->show();
        _cards.push_back(card);
    }
}

void MahjongTableView::build_hand() {
    drop_all(_hand);
    drop_all(_melds);
    drop(_discard_button);
    _discard_button = nullptr;
    _deal_tiles.clear();
    const QSizeF size = hand_tile_size();
    const qreal top = hand_top();
    const json players = read_list(_view, "players");
    qreal x = _content.left() + 16;
    bool any_meld = false;
    if (!players.empty()) {
        const QSizeF small = size * MY_MELD_SCALE;
        for (const json& meld : read_list(players[0], "melds")) {
            const json tiles = read_list(meld, "tiles");
            for (size_t i = 0; i < tiles.size(); ++i) {
                HandTile* tile = HandTile::make(int(whole_number(tiles[i], -1, 999).value_or(-1)), small.toSize(), this);
                tile->setAttribute(Qt::WA_TransparentForMouseEvents);
                tile->place(QPointF(x, top + size.height() - small.height()));
                tile->show();
                _melds.push_back(tile);
                x += small.width() + (i + 1 < tiles.size() ? 1 : 10);
                any_meld = true;
            }
        }
    }
    const qreal start = any_meld ? x - 10 + 14 : x;

    std::vector<json> order;
    for (const json& entry : read_list(_view, "hand")) order.push_back(entry);
    const bool usable = can_discard();
    const int drawn = int(read_whole(_view, "drawnTile", -1, 999).value_or(-1));
    bool apart = false;
    if (usable && drawn >= 0 && order.size() % 3 == 2)
        for (size_t i = order.size(); i-- > 0;)
            if (read_whole(order[i], "tile", 0, 999).value_or(-1) == drawn) {
                json moved = order[i];
                order.erase(order.begin() + std::ptrdiff_t(i));
                order.push_back(std::move(moved));
                apart = true;
                break;
            }
    const qreal n = qreal(order.size());
    const qreal run = n * size.width() + std::max(0.0, n - 1) * 2 + (apart ? 0.35 * size.width() : 0);
    const qreal room = _content.right() + 1 - 16 - start;
    qreal at = start + std::max(0.0, (room - run) / 2);

    std::vector<std::pair<int, int>> own_steps;  // deal step of each own tile, in row order
    if (_dealing) {
        const auto steps = MahjongTable2D::deal_order(local_seat_field("dealer_seat"));
        for (size_t k = 0; k < steps.size(); ++k)
            if (steps[k].first == 0) own_steps.emplace_back(int(k), steps[k].second);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        if (apart && i + 1 == order.size()) at += 0.35 * size.width();
        const std::string id = read_string(order[i], "id");
        const bool lifted = !_selected.empty() && id == _selected;
        HandTile* tile = HandTile::make(int(read_whole(order[i], "tile", 0, 999).value_or(-1)), size.toSize(), this);
        tile->setProperty("instance", QString::fromStdString(id));
        tile->setEnabled(usable);
        JZSound::tag(tile, lifted ? "sfx_ui_click" : "sfx_ui_select");
        tile->set_on_press([this, id] { on_tile(id); });
        const QPointF rest(at, top - (lifted ? 0.22 * size.height() : 0));
        tile->place(rest);
        tile->show();
        _hand.push_back(tile);
        if (i < own_steps.size()) _deal_tiles.push_back({tile, rest, own_steps[i].first});
        if (lifted) {
            const int width = std::max(int(size.width()) + 20, 120);
            Pressable* button = UiKit::primary_button("出牌", [this, id] { discard(id); }, 40, {}, 16);
            button->setParent(this);
            button->setFixedWidth(width);
            button->adjustSize();
            button->move(int(at + size.width() / 2 - button->width() / 2), int(rest.y() - 48));
            button->show();
            _discard_button = button;
        }
        at += size.width() + 2;
    }
    if (_discard_button) _hand.push_back(_discard_button);
    update_deal_flight();
}

void MahjongTableView::build_actions() {
    drop_all(_actions);
    _choice_panel = nullptr;
    if (!actions_allowed()) {
        _choice.reset();
        return;
    }
    const qreal top = hand_top();
    if (_choice) {
        const QSizeF size = hand_tile_size() * 0.75;
        Panel* panel = new Panel(UiKit::box(DARK_PANEL, 16), this);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        const bool is_chi = _choice->action == "chi";
        for (const json& option : _choice->options) {
            Pressable* button = UiKit::pressable([this, action = _choice->action, option] { send_action(action, option); },
                                                 UiKit::box(QColor::fromRgbF(1, 1, 1, 0.12f), 12, ACTION_GOLD, 2),
                                                 UiKit::box(QColor::fromRgbF(1, 1, 1, 0.25f), 12, ACTION_GOLD, 2));
            button->setProperty("option", QString::fromStdString(dump(option)));
            auto* tiles = new QHBoxLayout(button);
            tiles->setContentsMargins(8, 8, 8, 8);
            tiles->setSpacing(2);
            std::vector<int> ids;
            if (is_chi)
                for (const json& t : option) ids.push_back(int(whole_number(t, -1, 999).value_or(-1)));
            else
                ids.assign(4, int(whole_number(option, -1, 999).value_or(-1)));
            for (int id : ids) {
                HandTile* face = HandTile::make(id, size.toSize());
                face->setAttribute(Qt::WA_TransparentForMouseEvents);
                face->setFixedSize(face->size());
                tiles->addWidget(face);
            }
            row->addWidget(button);
        }
        Pressable* back = UiKit::pressable(
            [this] {
                _choice.reset();
                build_actions();
                build_prompt();
                restack();
            },
            UiKit::box(UiKit::MUTED, 28), UiKit::box(UiKit::MUTED.lighter(115), 28), QSize(56, 56));
        back->setFixedSize(56, 56);
        JZSound::tag(back, "sfx_ui_back");
        UiKit::add(UiKit::centered_row(back, 0), UiKit::label("返回", 14, UiKit::WHITE, true, Qt::AlignHCenter));
        back->setProperty("action", "back");
        row->addWidget(back, 0, Qt::AlignVCenter);
        panel->adjustSize();
        const int w = panel->width();
        int x = _content.left() + (_content.width() - w) / 2;
        x = std::clamp(x, _content.left() + 16, std::max(_content.left() + 16, _content.right() + 1 - 16 - w));
        const int y = std::max(_content.top() + 16, int(top) - 52 - panel->height());
        panel->move(x, y);
        panel->show();
        _choice_panel = panel;
        _actions.push_back(panel);
        return;
    }
    const json offer = own_offer();
    std::vector<const Action*> shown;
    for (const Action& action : ACTIONS)
        if (has_action(offer, action.key)) shown.push_back(&action);
    const int d = std::clamp(int(0.12 * _content.height()), 84, 112);
    const int n = int(shown.size());
    qreal x = _content.left() + _content.width() / 2.0 + 40 - n * (d + 14) / 2.0;
    for (const Action* action : shown) {
        const bool pass = std::string_view(action->key) == "pass";
        Pressable* button = UiKit::pressable([this, key = std::string(action->key)] { on_action(key); },
                                             UiKit::box(QColor::fromRgbF(0.05f, 0.08f, 0.12f, 0.78f), d / 2.0, action->ring, 5),
                                             UiKit::box(QColor::fromRgbF(0.3f, 0.34f, 0.4f, 0.9f), d / 2.0, ACTION_GOLD, 5),
                                             QSize(d, d));
        button->setParent(this);
        button->setFixedSize(d, d);
        button->setProperty("action", QString::fromUtf8(action->key));
        if (pass) JZSound::tag(button, "sfx_ui_back");
        const int chars = int(tr_text(action->label).size());
        const int font = chars <= 1 ? int(0.52 * d) : chars == 2 ? int(0.32 * d) : int(0.2 * d);
        Caption* label = UiKit::label(action->label, font, pass ? PASS_TEXT : ACTION_GOLD, true, Qt::AlignCenter);
        label->setWordWrap(true);
        UiKit::shadowed(UiKit::outlined(label, QColor::fromRgbF(0.1f, 0.05f, 0, 0.9f), 3));
        UiKit::add(UiKit::centered_row(button, 0), label);
        button->move(int(x), int(top - d - 22));
        button->show();
        _actions.push_back(button);
        x += d + 14;
    }
}

void MahjongTableView::build_prompt() {
    drop(_prompt);
    _prompt = nullptr;
    const QString text = prompt_text();
    if (text.isEmpty()) return;
    Caption* label = UiKit::raw_label(text, 20, UiKit::WHITE, true, Qt::AlignHCenter);
    UiKit::outlined(label, QColor::fromRgbF(0.03f, 0.12f, 0.12f), 4);
    label->setParent(this);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    const bool raised = !_actions.empty();
    qreal top = hand_top() - (raised ? 0.12 * _content.height() + 46 : 40);
    // Never over the options or the lifted tile's button.
    if (_choice_panel) top = std::min(top, qreal(_choice_panel->y() - 36));
    if (_discard_button) top = std::min(top, qreal(_discard_button->y() - 32));
    QRect line(_content.left(), int(top), _content.width(), 30);
    // A long river of the local seat reaches down to the prompt's line: the prompt moves beside
    // the river where it fits there, else just below it.
    const QRectF river = _table->river_bounds(0).translated(_table->pos());
    const int text_width = label->fontMetrics().horizontalAdvance(text) + 8;
    if (river.intersects(QRectF(line.center().x() - text_width / 2.0, line.top(), text_width, line.height()))) {
        const int beside = int(std::ceil(river.right())) + 16;
        if (_content.right() - beside >= text_width) {
            line.setLeft(beside);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            line.moveTop(int(std::ceil(river.bottom())) + 2);
        }
    }
    label->setGeometry(line);
    label->show();
    _prompt = label;
}

void MahjongTableView::build_setup() {
    drop(_setup_dim);
    drop(_setup_panel);
    _setup_dim = nullptr;
    _setup_panel = nullptr;
    if (!is_setup()) return;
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
    drop(_settlement);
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
    if (has_action(offer, "zimo") && !decided) {
        QString text = tr_text("可以自摸 · 点击「自摸」胡牌");
        if (!read_bool(read_record(_view, "timer"), "unlimited")) text += tr_text("（超时自动胡牌）");
        return text;
    }
    const bool usable = can_discard();
    if (!offer.empty() && !decided && !usable) return tr_text("请选择操作");
    if (usable) return tr_text("轮到你出牌 · 点选后再次点击确认");
    if (decided) return tr_text("等待其他玩家选择…");
    const int current = local_seat_field("current_seat");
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
    if (id != _selected) {
        _selected = id;
        build_hand();
        restack();
        return;
    }
    discard(id);
}

void MahjongTableView::discard(const std::string& id) {
    const int decision = decision_id();
    if (_submitted_decision == decision) return;
    _submitted_decision = decision;
    _selected.clear();
    const json result = _link.mj_discard(id);
    if (!read_bool(result, "ok")) {
        _submitted_decision = -1;
        toast(QString::fromStdString(_link.error_text(read_string(result, "error"))));
    }
    build_hand();
    restack();
}

void MahjongTableView::on_action(const std::string& action) {
    const json& offer = own_offer();
    json options = json::array();
    if (action == "chi") options = read_list(offer, "chi_options");
    if (action == "an_gang" || action == "jia_gang") options = read_list(read_record(offer, "action_tiles"), action);
    if (options.size() > 1) {
        show_choices(action, options);
        return;
    }
    send_action(action, options.empty() ? json() : options[0]);
}

void MahjongTableView::show_choices(const std::string& action, const json& options) {
    _choice = Choice{action, options};
    build_actions();
    build_prompt();
    restack();
}

void MahjongTableView::send_action(const std::string& action, const json& choice) {
    _submitted_decision = decision_id();
    _choice.reset();
    build_actions();
    const json result = _link.mj_action(action, choice);
    if (!read_bool(result, "ok")) {
        _submitted_decision = -1;
        toast(QString::fromStdString(_link.error_text(read_string(result, "error"))));
        build_actions();
    }
    build_prompt();
    restack();
}

// ---- frame, toasts and covers ----

void MahjongTableView::tick(int64_t now) {
    if (rect() != _content) relayout();
    const bool silent = phase() == SeatLocalView::GAME_OVER || read_bool(read_record(_view, "timer"), "unlimited");
    _table->set_timer(silent ? 0 : seconds_left());
    if (_dealing) {
        if (_table->deal_active()) {
            update_deal_flight();
        } else {
            _dealing = false;
            render_view();
        }
    }
    play_cues(_cues.on_frame(_view, seconds_left(), sound_facts(false)));
    update_toast(now);
}

void MahjongTableView::update_deal_flight() {
    if (!_dealing) return;
    const QSizeF size = hand_tile_size();
    const QPointF from = _table->layout().center - QPointF(size.width() / 2, size.height() / 2);
    for (const DealTile& flying : _deal_tiles) {
        if (!flying.tile) continue;
        const qreal p = _table->deal_progress(flying.step);
        if (p <= 0) {
            flying.tile->hide();
            continue;
        }
        const qreal e = MahjongTable2D::ease_in_out(std::clamp(p, 0.0, 1.0));
        const qreal scale = 0.55 + 0.45 * e;
        const QPointF at = from + e * (flying.rest - from);
        const QSizeF scaled = size * scale;
        flying.tile->set_body_size(scaled.toSize());
        flying.tile->place(at + QPointF((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2));
        flying.tile->set_opacity(std::min(1.0, 3 * p));
        flying.tile->show();
    }
}

void MahjongTableView::toast(const QString& text) {
    drop(_toast);
    _toast = new LobbyToast(text, now_ms(), this);
    place_toast();
    _toast->show();
    restack();
}

void MahjongTableView::place_toast() {
    if (!_toast) return;
    _toast->place();
    _toast->move(_toast->x(), _content.top() + int(TOAST_TOP * _content.height()));
}

QString MahjongTableView::toast_text() const { return _toast ? _toast->caption()->text() : QString(); }

void MahjongTableView::update_toast(int64_t now) {
    if (_toast && _toast->advance(now)) {
        drop(_toast);
        _toast = nullptr;
    }
}

void MahjongTableView::set_connection(const QString& state) {
    _cues.set_baseline();
    drop(_offline);
    _offline = nullptr;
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
    QTimer::singleShot(0, this, [this] {
        emit return_to_lobby();
        ScreenSwitcher* screens = ScreenSwitcher::of(this);
        if (screens && screens->current() == this) screens->change_to(ScreenSwitcher::LOBBY);
    });
}

std::vector<HandTile*> MahjongTableView::hand_tiles() const {
    std::vector<HandTile*> tiles;
    for (const auto& w : _hand)
        if (auto* tile = qobject_cast<HandTile*>(w.data())) tiles.push_back(tile);
    return tiles;
}

std::vector<HandTile*> MahjongTableView::meld_tiles() const {
    std::vector<HandTile*> tiles;
    for (const auto& w : _melds)
        if (auto* tile = qobject_cast<HandTile*>(w.data())) tiles.push_back(tile);
    return tiles;
}

std::vector<Pressable*> MahjongTableView::action_buttons() const {
    std::vector<Pressable*> buttons;
    if (_choice_panel) return buttons;
    for (const auto& w : _actions)
        if (auto* button = qobject_cast<Pressable*>(w.data())) buttons.push_back(button);
    return buttons;
}

std::vector<Pressable*> MahjongTableView::choice_buttons() const {
    std::vector<Pressable*> buttons;
    if (!_choice_panel) return buttons;
    for (QObject* child : _choice_panel->children())
        if (auto* button = qobject_cast<Pressable*>(child)) buttons.push_back(button);
    return buttons;
}

SettlementCard* MahjongTableView::settlement_card() const { return _settlement; }

std::vector<QWidget*> MahjongTableView::player_cards() const {
    std::vector<QWidget*> cards;
    for (const auto& w : _cards)
        if (w) cards.push_back(w);
    return cards;
}

}  // namespace jz
