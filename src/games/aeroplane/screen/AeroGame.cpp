/*
 * Runs the single-player screen: it owns the match, turns dice presses, board picks and AI timers
 * into match calls, and shows the results. A turn goes from _do_roll() through a timed wait to
 * _after_roll(), then to _do_choose(), whose board animation ends the turn in its callback. _busy
 * and _showcase_on close these entry points while something is playing, and _refresh() derives
 * texts and button states from the match and those flags. The widgets are built on the first show,
 * so layout and refresh do nothing until _built is set.
 */
#include "AeroGame.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "AeroTexts.h"
#include "AeroBoard.h"
#include "AeroDice.h"
#include "AeroGameLink.h"
#include "AeroPlayerCard.h"
#include "AeroRulesOverlay.h"
#include "AeroTeams.h"
#include "DeviceContext.h"
#include "I18n.h"
#include "JZSound.h"
#include "ScreenSwitcher.h"
#include "UiKit.h"

namespace jz {

namespace {

// Dynamic properties that _button() stores on each button: the untranslated text, looked up again
// when the language changes, and the fill to return to when the button is enabled again.
constexpr const char* KEY_PROPERTY = "jz_aero_key";
constexpr const char* FILL_PROPERTY = "jz_aero_fill";
// Object name under which a button's caption is found again, since no pointer to it is kept.
constexpr const char* CAPTION_NAME = "ButtonText";
const QColor SKY(0xd9, 0xef, 0xfb);
const QColor DISABLED(0xb9, 0xc1, 0xc8);
const QColor ROLL_FILL(0xeb, 0x70, 0x64);
const QColor EFFECTS_FILL(0x4f, 0x8f, 0xc9);
const QColor RESTART_FILL(0x3f, 0x9d, 0x8c);
const QColor BAR_FILL(0x2f, 0x4a, 0x66);
// Card names of the tall layout, by team; the wide layout uses AeroTeams::NAMES and adds the mark
// for the player itself.
const std::array<const char*, 4> TALL_NAMES{"珊瑚 · 你", "日光 AI", "薄荷 AI", "晴空 AI"};

using aero::tr_format;
using aero::tr_text;

}  // namespace

AeroGame::AeroGame(AeroGameLink& link, FrameClock& clock, const DevArgs& args, std::optional<uint64_t> seed,
                   QWidget* parent)
    : QWidget(parent), FrameNode(clock), _clock(clock), _link(link), _args(args),
      match_state(seed ? AeroMatch(*seed) : AeroMatch()) {
    setObjectName(QStringLiteral("AeroGame"));
    setFocusPolicy(Qt::StrongFocus);
    // The sky has its own generator, so placing the specks draws nothing from the match's random
    // numbers. Without a seed it starts from 5.
    GameRandom sky(seed.value_or(5));
    for (int i = 0; i < 12; ++i)
        _specks.push_back({QPointF(sky.unit(), sky.unit()), 0.004 + 0.01 * sky.unit(),
                           1.2 + 1.8 * sky.unit(), 0.35 + 0.4 * sky.unit()});
}

// The language callback captures this, so it is disconnected before anything else is torn down.
AeroGame::~AeroGame() {
    I18n::disconnect_changed(this);
    _leave();
}

void AeroGame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again; the flag keeps a second one from
    // building the screen twice.
    if (_opened) return;
    _opened = true;
    _open();
}

bool AeroGame::_open() {
    UiKit::apply_theme(this);
    // _muted becomes true only if every bus is muted. With one bus muted and another audible the
    // button reads as sound on, and the first press mutes them all. The separate states stay in
    // _mutes for _leave() to restore.
    bool all_muted = true;
    for (const QString& bus : BUSES) {
        _mutes[bus] = JZSound::bus_muted(bus);
        all_muted = all_muted && _mutes[bus];
    }
    _muted = all_muted;
    _background = UiKit::tex(BACKGROUND);
    // The window is resized only off mobile, without TEST_ARG, and when the game sits inside
    // another window; as a window of its own it keeps its size.
    if (!DeviceContext::current().platform.mobile && !_args.has(TEST_ARG) && window() != this)
        window()->resize(WINDOW_SIZE);
    _build();
    JZSound::bgm("island_prepare");
    return true;
}

void AeroGame::_build() {
    match_state.active_teams = {0, 1, 2, 3};
    _board = new AeroBoard(_clock, this);
    _board->setObjectName(QStringLiteral("FlightBoard"));
    // The board must have the match before sync(), which copies the positions from it.
    _board->match_state = &match_state;
    _board->sync();
    connect(_board, &AeroBoard::piece_selected, this, [this](int piece) { _choose(piece); });
    _board->show();

    _title = _label("云端飞行棋", 22, UiKit::INK, true);
    _mode = _label("单人试玩  ·  你 + 3 位 AI", 13, UiKit::MUTED);
    _round = _label("FLIGHT 01   /   第 1 轮", 13, UiKit::MUTED, true);
    _panel = UiKit::panel(UiKit::box(QColor(255, 255, 255, 150), 22, QColor(255, 255, 255, 200), 1, 10,
                                     QColor::fromRgbF(0.1f, 0.2f, 0.35f, 0.18f)));
    _panel->setParent(this);
    // The panel is only a backdrop: it lets the mouse through and is lowered beneath its siblings,
    // so it neither covers nor blocks the cards and buttons placed over it.
    _panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    _panel->show();
    _panel->lower();
    for (int team = 0; team < 4; ++team) {
        _cards[size_t(team)] = new AeroPlayerCard(team, this);
        _cards[size_t(team)]->badge()->setText(team == 0 ? QStringLiteral("01") : QStringLiteral("AI"));
        _cards[size_t(team)]->show();
    }
    _status = _label("轮到你啦", 22, UiKit::INK, true);
    _detail = _label("掷出 5 或 6，选择飞机起飞", 14, UiKit::MUTED);
    _dice = new AeroDice(_clock, this);
    _dice->setObjectName(QStringLiteral("FlightDice"));
    connect(_dice, &AeroDice::pressed, this, [this] { _roll(); });
    _dice->show();

    _back_button = _button("‹  返回", [this] { _back(); }, BAR_FILL);
    _back_button->setObjectName(QStringLiteral("BackToLobby"));
    if (_link.in_room()) _set_text(_back_button, QStringLiteral("‹ 返回房间"));
    _rules_button = _button("登机指南", [this] { _open_rules(); }, BAR_FILL);
    _sound_button = _button(_muted ? "声音：关" : "声音：开", [this] { _toggle_sound(); }, BAR_FILL);
    _roll_button = _button("掷骰子  →", [this] { _roll(); }, ROLL_FILL, 18);
    _roll_button->setObjectName(QStringLiteral("RollFlightDice"));
    _effects_button = _button("✦  特效巡航", [this] { _showcase(); }, EFFECTS_FILL);
    _effects_button->setObjectName(QStringLiteral("ShowFlightEffects"));
    _restart_button = _button("重新开局", [this] { _restart(); }, RESTART_FILL);
    _restart_button->setObjectName(QStringLiteral("RestartFlight"));
    I18n::connect_changed(this, [this] { _translate_buttons(); });
    // Set only now that all the widgets exist, and before the two calls below, which return at
    // once while it is false. Resize events and ticks that come earlier are ignored for the same
    // reason.
    _built = true;
    _layout();
    _refresh();
    setFocus();
}

Caption* AeroGame::_label(const QString& text, int size, const QColor& color, bool bold, Qt::Alignment align) {
    Caption* label = UiKit::label(text, size, color, bold, align);
    label->setParent(this);
    label->show();
    return label;
}

// Builds a button whose text argument is both its first caption and its translation key. Later
// changes should go through _set_text() and _enable(), which keep the stored key and the faces in
// step with what is shown.
Pressable* AeroGame::_button(const QString& text, std::function<void()> callback, const QColor& fill, int text_px,
                             const QColor& ink) {
    Pressable* button = UiKit::pressable(std::move(callback), UiKit::box(fill, 14), UiKit::box(fill.darker(118), 14));
    button->setParent(this);
    button->setProperty(FILL_PROPERTY, fill);
    button->setProperty(KEY_PROPERTY, text);
    QWidget* row = UiKit::centered_row(button, 4);
    Caption* caption = UiKit::raw_label(tr_text(text.toUtf8().constData()), text_px, ink, true, Qt::AlignCenter);
    caption->setObjectName(QString::fromLatin1(CAPTION_NAME));
    UiKit::add(row, caption);
    // The layouts give every button its exact size, however long its text.
    for (QWidget* w : {static_cast<QWidget*>(button), row})
        if (w->layout()) w->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    button->setMinimumSize(0, 0);
    button->show();
    return button;
}

// Negative sizes become 0, because the layout sums can fall below zero in a very small window.
// Fractions are rounded to whole pixels, and a null widget is skipped.
void AeroGame::_place(QWidget* widget, qreal x, qreal y, qreal w, qreal h) {
    if (widget) widget->setGeometry(QRectF(x, y, std::max(0.0, w), std::max(0.0, h)).toRect());
}

QString AeroGame::button_key(const Pressable* button) {
    return button ? button->property(KEY_PROPERTY).toString() : QString();
}

QString AeroGame::button_text(const Pressable* button) {
    const Caption* caption = button ? button->findChild<Caption*>(QString::fromLatin1(CAPTION_NAME)) : nullptr;
    return caption ? caption->text() : QString();
}

// Takes the untranslated text, not the translated one: the key is stored first so that a later
// language change can look it up again.
void AeroGame::_set_text(Pressable* button, const QString& key) {
    if (!button) return;
    button->setProperty(KEY_PROPERTY, key);
    if (auto* caption = button->findChild<Caption*>(QString::fromLatin1(CAPTION_NAME)))
        caption->setText(QString::fromStdString(I18n::text(key.toStdString())));
}

void AeroGame::_set_text_px(Pressable* button, int px) {
    if (auto* caption = button ? button->findChild<Caption*>(QString::fromLatin1(CAPTION_NAME)) : nullptr) {
        QFont f = caption->font();
        // An unchanged size stops here, so repeated layouts do not keep setting the same font.
        if (f.pixelSize() == px) return;
        f.setPixelSize(px);
        caption->setFont(f);
    }
}

void AeroGame::_translate_buttons() {
    // The search goes through all descendants, so buttons not made by _button() can turn up; they
    // lack the key property and are left alone.
    for (Pressable* button : findChildren<Pressable*>())
        if (button->property(KEY_PROPERTY).isValid()) _set_text(button, button_key(button));
}

// Switches a button and its colours together. The faces are rebuilt only when the state or the
// fill differs, as _refresh() calls this often; the comparison has to come before setEnabled(),
// which overwrites the old state.
void AeroGame::_enable(Pressable* button, bool on) {
    if (!button) return;
    const QColor fill = on ? button->property(FILL_PROPERTY).value<QColor>() : DISABLED;
    if (button->isEnabled() != on || !button->current_face() || button->current_face()->color != fill)
        button->set_faces(UiKit::box(fill, 14), UiKit::box(fill.darker(118), 14));
    button->setEnabled(on);
}

// --- Layout ---

QRectF AeroGame::_board_rect() const { return _board ? QRectF(_board->geometry()) : QRectF(); }

void AeroGame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_built) _layout();
}

// Places everything for the current size. Only a window wider than it is high gets the wide
// layout; a square one counts as tall. _layout_wide, _tall and _compact are set here and read by
// the panel layout and the card texts.
void AeroGame::_layout() {
    if (!_built) return;
    const int W = width();
    const int H = height();
    constexpr int inset = 12;
    _top = 12;
    _bottom = 8;
    _layout_wide = W > H;
    _tall = !_layout_wide;
    _place(_back_button, inset, _top, 76, 42);
    _place(_sound_button, W - inset - 90, _top, 90, 42);
    _place(_rules_button, W - inset - 90 - 8 - 92, _top, 92, 42);
    if (_layout_wide) {
        const qreal bar_bottom = _top + TOP_BAR;
        const qreal avail_h = H - bar_bottom - _bottom;
        _compact = avail_h < COMPACT_BELOW;
        qreal bh = avail_h;
        // The board takes the full free height and the width its proportion gives: 770 high makes
        // it 746 wide. If that leaves less than MIN_LEFT_OVER beside it, the width is fixed first
        // and the height follows from it.
        qreal bw = bh * AeroBoard::DESIGN.width() / AeroBoard::DESIGN.height();
        if (W - inset - bw < MIN_LEFT_OVER) {
            bw = std::max(0.0, qreal(W - inset - MIN_LEFT_OVER));
            bh = bw * AeroBoard::DESIGN.height() / AeroBoard::DESIGN.width();
        }
        _place(_board, inset, bar_bottom, bw, bh);
        _title->setFont([&] { QFont f = _title->font(); f.setPixelSize(22); return f; }());
        _place(_title, inset + 76 + 12, _top, std::max(0, W - 2 * inset - 76 - 12 - 190 - 12), 42);
        _layout_wide_panel(QRectF(inset + bw + 12, bar_bottom, W - inset - bw - 12 - inset, avail_h));
    } else {
        _compact = false;
        _layout_tall();
    }
    if (_rules) _rules->fit();
    // The card texts depend on the layout just chosen, so they are written again even though the
    // match has not changed.
    _refresh_cards();
}

void AeroGame::_layout_wide_panel(QRectF area) {
    // The compact panel holds only what it shows.
    constexpr qreal COMPACT_CONTENT = 2 * 14 + 2 * 54 + 6 + 64 + 10 + 50 + 10 + 42;
    const qreal pw = std::min<qreal>(PANEL_W, area.width());
    // COMPACT_CONTENT adds up to 318: margins 28, two card rows 108, gap 6, die 64 + 10, roll
    // button 50 + 10, small buttons 42. It repeats the steps of y below, so a change to one needs
    // the same change in the other.
    const qreal ph = std::min<qreal>({qreal(PANEL_H), area.height(), _compact ? COMPACT_CONTENT : qreal(PANEL_H)});
    const qreal px = area.left() + (area.width() - pw) / 2;
    const qreal py = area.top() + (area.height() - ph) / 2;
    _place(_panel, px, py, pw, ph);
    const qreal pad = 14;
    const qreal inner = pw - 2 * pad;
    qreal y = py + pad;
    _mode->setVisible(!_compact);
    _round->setVisible(!_compact);
    if (_compact) {
        const qreal cw = (inner - 8) / 2;
        for (int i = 0; i < 4; ++i) {
            _cards[size_t(i)]->arrange(false, 13, 11);
            // Two columns by two rows: card 3 has i % 2 = 1 and i / 2 = 1, so it goes to the right
            // of the second row.
            _place(_cards[size_t(i)], px + pad + (i % 2) * (cw + 8), y + (i / 2) * 54, cw, 48);
        }
        y += 2 * 54 + 6;
        const qreal die = 64;
        _place(_status, px + pad, y + 2, inner - die - 8, 30);
        _place(_detail, px + pad, y + 34, inner - die - 8, 24);
        _place(_dice, px + pad + inner - die, y, die, die);
        y += die + 10;
    } else {
        // The full panel's steps add up to 598 pixels: margins 28, captions 50, cards 254, status
        // 64, die 94, roll button 66 and small buttons 42.
        _place(_mode, px + pad, y, inner, 20);
        _place(_round, px + pad, y + 22, inner, 20);
        y += 50;
        for (int i = 0; i < 4; ++i) {
            _cards[size_t(i)]->arrange(true, 15, 12);
            _place(_cards[size_t(i)], px + pad, y + i * 62, inner, 56);
        }
        y += 4 * 62 + 6;
        _place(_status, px + pad, y, inner, 32);
        _place(_detail, px + pad, y + 34, inner, 24);
        y += 64;
        const qreal die = 84;
        _place(_dice, px + (pw - die) / 2, y, die, die);
        y += die + 10;
    }
    const qreal roll_h = _compact ? 50 : 56;
    _place(_roll_button, px + pad, y, inner, roll_h);
    y += roll_h + 10;
    const qreal half = (inner - 8) / 2;
    _place(_effects_button, px + pad, y, half, 42);
    _place(_restart_button, px + pad + half + 8, y, half, 42);
    _set_text_px(_effects_button, 13);
    _set_text_px(_restart_button, 13);
}

// Stacks the header, the board and a dock of fixed height at the bottom. The board gets what lies
// between, but is never given less than 140 in height.
void AeroGame::_layout_tall() {
    const int W = width();
    const int H = height();
    constexpr int inset = 12;
    const qreal header_top = _top + TOP_BAR + 4;
    QFont f = _title->font();
    f.setPixelSize(29);
    _title->setFont(f);
    _place(_title, inset, header_top, W - 2 * inset, 40);
    _mode->setVisible(true);
    _round->setVisible(false);
    _place(_mode, inset, header_top + 42, W - 2 * inset, 20);
    const qreal header_bottom = header_top + 66;
    const qreal dock_top = H - _bottom - DOCK;
    _place(_panel, inset - 4, dock_top - 4, W - 2 * inset + 8, DOCK + 4);
    // The board, in its proportion, centred between the header and the dock.
    qreal bh = std::max<qreal>(140, dock_top - 8 - header_bottom);
    qreal bw = bh * AeroBoard::DESIGN.width() / AeroBoard::DESIGN.height();
    // When the width is the limit, the height is worked out from it: a window 400 wide leaves 376,
    // which gives a board about 388 high.
    if (bw > W - 2 * inset) {
        bw = W - 2 * inset;
        bh = std::max<qreal>(140, bw * AeroBoard::DESIGN.height() / AeroBoard::DESIGN.width());
    }
    // Taking the larger of the two keeps the centring offset from going negative, so a board that
    // does not fit starts at the header's end instead of sliding up over it.
    const qreal space = std::max<qreal>(bh, dock_top - 8 - header_bottom);
    _place(_board, (W - bw) / 2, header_bottom + (space - bh) / 2, bw, bh);

    const qreal row_w = W - 2 * inset;
    const qreal cw = (row_w - 3 * 6) / 4;
    qreal y = dock_top + 6;
    for (int i = 0; i < 4; ++i) {
        _cards[size_t(i)]->arrange(false, 12, 11);
        _place(_cards[size_t(i)], inset + i * (cw + 6), y, cw, 44);
    }
    y += 50;
    const qreal die = 60;
    _place(_status, inset + 4, y, row_w - die - 12, 30);
    _place(_detail, inset + 4, y + 32, row_w - die - 12, 22);
    _place(_dice, W - inset - die, y - 2, die, die);
    y += 66;
    const qreal buttons = row_w - 2 * 6;
    const qreal roll = std::round(buttons * 0.54);
    const qreal effects = std::round(buttons * 0.22);
    // The last button takes the remainder, so rounding leaves no gap. For a window 400 wide, 364
    // is shared as 197, 80 and 87.
    const qreal restart = buttons - roll - effects;
    const qreal bh2 = dock_top + DOCK - 6 - y;
    _place(_roll_button, inset, y, roll, bh2);
    _place(_effects_button, inset + roll + 6, y, effects, bh2);
    _place(_restart_button, inset + roll + effects + 12, y, restart, bh2);
    _set_text_px(_effects_button, 11);
    _set_text_px(_restart_button, 11);
}

// --- Texts ---

QString AeroGame::_team_name(int team) {
    return tr_text(AeroTeams::NAMES[size_t(std::clamp(team, 0, 3))]);
}

int AeroGame::_hangar(int team) const {
    const auto& planes = match_state.pieces[size_t(team)];
    return int(std::count(planes.begin(), planes.end(), AeroMatch::HANGAR));
}

void AeroGame::_set_status(const QString& text, int px) {
    _status->setText(text);
    QFont f = _status->font();
    if (f.pixelSize() != px) {
        f.setPixelSize(px);
        _status->setFont(f);
    }
}

void AeroGame::_refresh_cards() {
    const AeroMatch& m = match_state;
    for (int team = 0; team < 4; ++team) {
        AeroPlayerCard* card = _cards[size_t(team)];
        card->set_playing(team == m.turn && m.winner < 0);
        card->name()->setText(_tall ? tr_text(TALL_NAMES[size_t(team)])
                                    : _team_name(team) + (team == 0 ? tr_text(" · 你") : QString()));
        QString info = tr_format("抵达 %d / 4", {m.arrived(team)});
        if (_layout_wide) info += tr_format("    待命 %d", {_hangar(team)});
        card->info()->setText(info);
    }
}

// Writes the texts and button states from scratch. The blocks are ordered by precedence: the
// turn's texts first, then a finished match over them, then the showcase over both. Callers that
// want another status, such as the rolling or skip message, must set it after this call.
void AeroGame::_refresh() {
    if (!_built) return;
    const AeroMatch& m = match_state;
    _refresh_cards();
    const bool player = m.turn == 0;
    if (player) {
        _set_status(tr_text("轮到你啦"), 22);
        _detail->setText(m.phase == AeroMatch::Phase::Choose ? tr_format("点亮圈内的飞机，前进 %d 格", {m.die})
                                                             : tr_text("掷出 5 或 6，选择飞机起飞"));
    } else {
        _set_status(_team_name(m.turn) + tr_text("的回合"), 18);
        _detail->setText(m.phase == AeroMatch::Phase::Choose ? tr_text("自动驾驶正在选择航线…")
                                                             : tr_text("自动驾驶已接管，请稍候"));
    }
    _set_text(_roll_button, player ? QStringLiteral("掷骰子  →") : QStringLiteral("AI 飞行中…"));
    // The die and the roll button share this one condition, so a press on either is offered only
    // when the player may really roll.
    const bool can_roll = player && m.phase == AeroMatch::Phase::Roll && !_busy && !_showcase_on && m.winner < 0;
    _enable(_roll_button, can_roll);
    _dice->active = can_roll;
    _enable(_effects_button, !_busy && !_showcase_on);
    _enable(_restart_button, !_busy && !_showcase_on);
    _round->setText(tr_format("FLIGHT %02d   /   第 %d 轮", {m.rounds, m.rounds}));
    if (m.winner >= 0) {
        _set_status(m.winner == 0 ? tr_text("你赢啦！") : tr_format("%s获胜", {_team_name(m.winner).toStdString()}), 22);
        _detail->setText(tr_text("四架飞机全部抵达，旅途愉快！"));
        _set_text(_roll_button, QStringLiteral("航程已完成"));
        _enable(_roll_button, false);
        _dice->active = false;
    }
    if (_showcase_on) {
        _set_status(tr_text("特效巡航中"), 22);
        _detail->setText(tr_text("演示动画 · 不改变当前棋局"));
    }
    _dice->update();
}

// Puts the move into one line for last_event_. Later cases replace earlier ones, so a jump that
// runs into a flight is told as the flight. A capture is appended to what stands so far, while a
// finish replaces the whole text, capture included.
void AeroGame::_write_event(const AeroPlan& plan) {
    QString what = tr_format("前进 %d 格", {match_state.die});
    if (plan.has(AeroPlan::Event::Launch)) what = tr_text("驶离机库，准备起飞");
    if (plan.has(AeroPlan::Event::Jump)) what = tr_text("同色跳跃，额外前进 4 格");
    if (plan.has(AeroPlan::Event::Flight)) what = tr_text("穿越航线，额外飞行 12 格");
    if (plan.capture_count > 0) what += tr_text("，撞机成功！");
    if (plan.has(AeroPlan::Event::Finish)) what = tr_text("顺利抵达终点！");
    last_event_ = tr_format("%s · %d 号机 %s", {_team_name(plan.team).toStdString(), plan.piece + 1, what.toStdString()});
}

// --- Actions ---

void AeroGame::_roll() {
    if (match_state.turn != 0) return;
    _do_roll();
}

void AeroGame::_do_roll() {
    if (_busy || _showcase_on || _rules_open() || match_state.phase != AeroMatch::Phase::Roll ||
        match_state.winner >= 0)
        return;
    _busy = true;
    _board->interaction_enabled = false;
    // The match settles the result at once; the tumbling die and the wait only delay showing it.
    // The value is handed to _after_roll() by the timer.
    const int value = match_state.roll();
    if (value == 0) {
        _busy = false;
        return;
    }
    _dice->rolling = true;
    _refresh();
    _set_status(tr_text("好运正在降落…"), 22);
    JZSound::play("sfx_island_dice_shake");
    _timeline.wait(ROLL_S);
    _timeline.then([this, value] { _after_roll(value); });
}

// Shows the result and opens the next step. In the Skip phase the turn ends after a pause with
// _busy held throughout; otherwise the input is released so that a plane can be chosen.
void AeroGame::_after_roll(int value) {
    _dice->rolling = false;
    _dice->value = value;
    JZSound::play("sfx_island_dice_reveal");
    if (match_state.phase == AeroMatch::Phase::Skip) {
        _refresh();
        _busy = true;
        // A six that still leads to a skip is reported as the third in a row; any other value
        // means that no plane could move.
        const bool third_six = value == 6;
        _set_status(tr_text(third_six ? "连续三次 6，休息一回合" : "稍等下一班"), 22);
        _detail->setText(tr_text("没有可移动的飞机，这回合自动跳过"));
        _enable(_roll_button, false);
        _timeline.wait(SKIP_S);
        _timeline.then([this] {
            match_state.end_turn();
            _busy = false;
            _board->interaction_enabled = true;
            _board->sync();
            _refresh();
        });
        return;
    }
    _busy = false;
    _board->interaction_enabled = true;
    _board->sync();
    _refresh();
    if (value == 6) {
        _board->caption(QPointF(400, 180), tr_text("掷出 6！再来一回合"));
        _board->burst(QPointF(400, 180), AeroTeams::color(match_state.turn), QStringLiteral("six"));
    }
    // _busy is already false during this pause, so _ai_step() counts down as well, and the guards
    // in _do_choose() turn away a second choice while the first is flying. If the rules are open
    // when the pause ends, nothing is chosen here and _ai_step() does it after they close.
    if (match_state.turn != 0) {
        _timeline.wait(AI_MOVE_S);
        _timeline.then([this] { _do_choose(match_state.ai_piece()); });
    }
}

void AeroGame::_choose(int piece) {
    if (match_state.turn != 0) return;
    _do_choose(piece);
}

// Carries out a choice for either side. The piece is checked for range first, as plan() is asked
// about it next, and an empty plan means that it cannot move.
void AeroGame::_do_choose(int piece) {
    if (_busy || _showcase_on || _rules_open() || match_state.phase != AeroMatch::Phase::Choose) return;
    if (piece < 0 || piece >= AeroMatch::PLANES || match_state.plan(piece).empty()) return;
    // The match moves at once, while the board still draws its own older positions and flies the
    // plane from there. The turn ends only in the callback, so the team on turn stays the same
    // during the flight.
    const AeroPlan plan = match_state.move(piece);
    _busy = true;
    _board->interaction_enabled = false;
    _refresh();
    _board->animate_move(plan, [this, plan] {
        // The event text comes before end_turn() because it reads the match's die for this move.
        _write_event(plan);
        match_state.end_turn();
        _busy = false;
        _board->interaction_enabled = true;
        _ai_wait = AI_AFTER_MOVE_S;
        _refresh();
        if (match_state.winner >= 0) {
            _board->burst(AeroBoard::CENTER, AeroTeams::color(match_state.winner), QStringLiteral("victory"));
            JZSound::stinger("mus_island_win");
        }
    });
}

void AeroGame::_restart() {
    if (_busy || _showcase_on) return;
    // With both flags clear, the only step that can still be waiting is the AI's pause before its
    // choice. Dropping it keeps a choice meant for the old match from acting on the new one.
    _timeline.clear();
    match_state.reset();
    _board->sync();
    _board->particles.clear();
    _board->captions.clear();
    _board->interaction_enabled = true;
    last_event_ = tr_text("新航程开启，祝你一路顺风。");
    _dice->rolling = false;
    _dice->value = 1;
    _ai_wait = AI_WAIT_S;
    _refresh();
}

// Plays a demonstration flight without touching the match. The steps are written last to first,
// since each lambda captures the one that follows it: launch, progress 0 to 14, jump to 18, flight
// to 30, capture, centre, end. Hops and waits together take 6.1 seconds. _showcase_on keeps rolls,
// choices and restarts out until end() clears it.
void AeroGame::_showcase() {
    if (_busy || _showcase_on || _rules_open()) return;
    _showcase_on = true;
    _board->interaction_enabled = false;
    _refresh();
    AeroBoard* b = _board;
    // _hop() flies whichever plane these two name, so they are set before the first hop and put
    // back to -1 at the end.
    b->moving_team = 0;
    b->moving_piece = 0;
    b->moving_position = b->plane_position(0, 0);
    const auto end = [this] {
        _board->moving_team = -1;
        _board->moving_piece = -1;
        _board->interaction_enabled = true;
        _showcase_on = false;
        _refresh();
    };
    const auto finish = [this, b, end] {
        b->burst(AeroBoard::CENTER, AeroTeams::color(0), QStringLiteral("finish"));
        b->caption(AeroBoard::CENTER + QPointF(0, -30), tr_text("完美降落！"));
        JZSound::play("sfx_ui_success");
        _timeline.wait(1.0);
        _timeline.then(end);
    };
    const auto capture = [this, b, finish] {
        const QPointF at = AeroBoard::point(0, 30);
        b->burst(at, AeroBoard::CAPTURE_GOLD, QStringLiteral("capture"));
        b->caption(at, tr_text("撞机！"));
        JZSound::play("sfx_item_roadblock_hit");
        _timeline.wait(0.6);
        _timeline.then([b, at, finish] { b->_hop(at, AeroBoard::CENTER, 1.0, 85, finish); });
    };
    const auto flight = [b, capture] {
        // The progress values match the captions: 14 + 4 = 18 for the jump and 18 + 12 = 30 for
        // the flight.
        const QPointF at = AeroBoard::point(0, 18);
        b->caption(at, tr_text("穿越航线 +12"));
        b->burst(at, AeroTeams::color(0), QStringLiteral("flight"));
        JZSound::play("sfx_island_wave_reward");
        b->_hop(at, AeroBoard::point(0, 30), 1.1, 130, capture);
    };
    const auto jump = [b, flight] {
        const QPointF at = AeroBoard::point(0, 14);
        b->caption(at, tr_text("同色跳跃 +4"));
        b->burst(at, AeroTeams::color(0), QStringLiteral("jump"));
        b->_hop(at, AeroBoard::point(0, 18), 0.7, 65, flight);
    };
    const QPointF from = b->plane_position(0, 0);
    b->caption(from, tr_text("起飞！"));
    b->burst(from, AeroTeams::color(0), QStringLiteral("launch"));
    JZSound::play("sfx_island_dice_throw");
    b->_hop(from, AeroBoard::point(0, 0), 0.9, 90,
            [b, jump] { b->_hop(AeroBoard::point(0, 0), AeroBoard::point(0, 14), 0.8, 75, jump); });
}

void AeroGame::_toggle_sound() {
    _muted = !_muted;
    for (const QString& bus : BUSES) JZSound::set_bus_muted(bus, _muted);
    _set_text(_sound_button, _muted ? QStringLiteral("声音：关") : QStringLiteral("声音：开"));
}

// A non-null _rules means the guide is open, which also holds back rolling, choosing and the AI's
// countdown. Steps already on the timeline go on running.
void AeroGame::_open_rules() {
    if (_rules) return;
    _rules = new AeroRulesOverlay(_guide(), [this] { _close_rules(); }, this);
    _rules->show();
    _rules->fit();
}

void AeroGame::_close_rules() {
    if (!_rules) return;
    _rules->hide();
    // Closing can be started by the overlay's own callback, so it is hidden now and deleted later
    // by the event loop rather than under its own running code.
    _rules->deleteLater();
    _rules = nullptr;
    setFocus();
}

QString AeroGame::_guide() const {
    return QStringLiteral(
        "你驾驶珊瑚色的飞机，与三位 AI 对手同场竞飞。\n\n"
        "1. 掷骰：掷出 5 或 6 才能让一架飞机起飞，它先停在自己的起飞点，下一次行动才进入外圈航线；"
        "掷出 6 可以再掷一次，但连续三次 6 会跳过这一回合。\n\n"
        "2. 选择：点亮圈内的飞机即可出发，鼠标悬停能预览航线；点骰子或按空格键掷骰。\n\n"
        "3. 捷径：落在自己颜色的格子上会跳跃 4 格，落在自己颜色的航线入口会再飞 12 格；"
        "每次移动只跳跃一次，跳跃可以接上航线。\n\n"
        "4. 撞机：停在最后一格的对手飞机会全部返回各自的机库。\n\n"
        "5. 抵达：沿外圈顺时针飞行，进入自己颜色的终点航道；到达终点需要恰好的点数，多出的点数会折返。"
        "最先让四架飞机全部抵达的一方获胜。\n\n"
        "特效巡航只播放动画，不会改变棋局；这个试玩版本没有连接多人房间。");
}

void AeroGame::_back() {
    if (_link.in_room()) _link.stay_in_room_lobby();
    _switch_to_lobby();
}

void AeroGame::_switch_to_lobby() {
    if (ScreenSwitcher* screens = ScreenSwitcher::of(this)) screens->change_to(ScreenSwitcher::LOBBY);
}

void AeroGame::_leave() {
    // Runs its work once, and only if the screen was opened: without _open() there are no recorded
    // mute states to restore.
    if (_left || !_opened) return;
    _left = true;
    for (const auto& [bus, was_muted] : _mutes) JZSound::set_bus_muted(bus, was_muted);
    JZSound::bgm("lobby");
}

// Escape is taken only while the guide is open and otherwise goes to the base class. Space is
// taken even with the guide open, but then does nothing; repeats from a held key never roll.
void AeroGame::keyPressEvent(QKeyEvent* event) {
    if (!_built) return QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape && _rules) {
        _close_rules();
        return;
    }
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        if (!_rules) _roll();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- Frames ---

void AeroGame::tick(int64_t now) {
    // The first tick counts as 0, and a long stall as at most 0.25 s: after ten idle seconds the
    // timers move on by a quarter second instead of jumping ahead.
    const double dt = _last_ms < 0 ? 0.0 : std::clamp((now - _last_ms) / 1000.0, 0.0, 0.25);
    _last_ms = now;
    if (_built) _advance(dt);
}

void AeroGame::_advance(double dt) {
    _advance_sky(dt);
    // The timeline runs before the AI, so a step that clears _busy is seen by _ai_step() in the
    // same frame.
    _timeline.advance(dt);
    _ai_step(dt);
}

void AeroGame::_ai_step(double dt) {
    const AeroMatch& m = match_state;
    // The countdown stands still while any of these holds, so the AI waits out animations and an
    // open guide and then goes on with the time it had left.
    if (_busy || _showcase_on || _rules_open() || m.winner >= 0 || m.turn == 0) return;
    _ai_wait -= dt;
    // The small margin absorbs rounding from many subtractions: 1.0 less ten steps of 0.1 leaves
    // about 1.4e-16, which should count as finished.
    if (_ai_wait > 1e-9) return;
    _ai_wait = AI_WAIT_S;
    if (m.phase == AeroMatch::Phase::Roll) _do_roll();
    else if (m.phase == AeroMatch::Phase::Choose) _do_choose(m.ai_piece());
}

void AeroGame::_advance_sky(double dt) {
    for (Speck& s : _specks) {
        s.pos.rx() += s.speed * dt;
        // Positions are fractions of the width. A speck at 1.021 moves to -0.019, so it leaves
        // past the right edge and comes back from beyond the left one without popping up in view.
        if (s.pos.x() > 1.02) s.pos.rx() -= 1.04;
    }
    update();
}

void AeroGame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The plain colour shows through the picture, which is drawn at 78 percent, and stands alone
    // if no picture was loaded. The pale veil over both comes before the specks, so it does not
    // dim them.
    p.fillRect(rect(), SKY);
    if (!_background.isNull()) {
        p.setOpacity(0.78);
        p.drawPixmap(UiKit::cover_rect(_background.size(), size()), _background, QRectF(_background.rect()));
        p.setOpacity(1);
    }
    p.fillRect(rect(), QColor(255, 255, 255, 56));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Speck& s : _specks) {
        p.setBrush(QColor::fromRgbF(1, 1, 1, s.alpha));
        p.drawEllipse(QPointF(s.pos.x() * width(), s.pos.y() * height()), s.radius, s.radius);
    }
}

}  // namespace jz
