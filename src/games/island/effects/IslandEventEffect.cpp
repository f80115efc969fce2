/*
 * Turns the queue's show, step and close calls into widget state, sounds, board calls and signals.
 * Views come in through consume_view() and time through tick(), and both go straight to the queue,
 * which calls back. A step works out the layout, then the frame for that time, and hands the frame
 * to the card, the wallet picture and the board. paintEvent() draws the payment parts from that
 * stored frame, while the texts, the tag and its colour are filled when a card opens, before its
 * first step.
 */
#include "IslandEventEffect.h"

#include <QPainter>
#include <QResizeEvent>
#include <cmath>

#include "JsonRead.h"
#include "JZSound.h"
#include "IslandEventBoard.h"
#include "IslandEventCard.h"
#include "IslandEventTexts.h"
#include "IslandWalletPicture.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "UiKit.h"

namespace jz {

namespace {

class AppSounds : public IslandEventEffect::Sounds {
public:
    void play(const QString& id) override { JZSound::play(id); }
    void stinger(const QString& id) override { JZSound::stinger(id); }
    void bgm(const QString& id) override { JZSound::bgm(id); }
};

AppSounds& app_sounds() {
    static AppSounds sounds;
    return sounds;
}

// The lower bound is negative so that a targetSeat of -1 can be read as it stands. Where
// read_whole() yields nothing, the caller's fallback is used.
int64_t num(const json& event, const char* key, int64_t fallback = 0) {
    return read_whole(event, key, -IslandEventQueue::MAX_ID, IslandEventQueue::MAX_ID).value_or(fallback);
}

}  // namespace

// The card is made a child of the parent, not of the effect, because Qt withholds mouse events
// from the children of a widget that is transparent for them.
IslandEventEffect::IslandEventEffect(FrameClock& clock, QWidget* parent, std::unique_ptr<IslandWalletPicture> wallet)
    : QWidget(parent), FrameNode(clock), _wallet(std::move(wallet)), _card(new IslandEventCard(parent ? parent : this)) {
    setObjectName("IslandEventEffect");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    _queue.on_show = [this](const json& event) { on_show(event); };
    _queue.on_step = [this](double t) { on_step(t); };
    _queue.on_close = [this] { on_close(); };
    // The button ends the card in the queue instead of hiding the widgets here, so it takes the
    // same on_close() path as a card whose time has run out.
    connect(_card, &IslandEventCard::close_pressed, this, [this] { _queue.finish(); });
}

IslandEventEffect::~IslandEventEffect() {
    // From here on a finish in the queue can't call back into an effect that is being destroyed.
    _queue.on_close = nullptr;
    // The board is a plain pointer that the effect doesn't own, so it has to outlive the effect or
    // be unbound first with bind_board(nullptr).
    if (_board) _board->clear_event_reactions();
    // As a sibling the card isn't deleted along with the effect, so that is done here. If the
    // parent has already deleted it, the QPointer is null and nothing is left to do.
    if (_card && _card->parent() != this) delete _card;
}

std::optional<std::string> IslandEventEffect::title(const std::string& type) const {
    return IslandEventTexts::title_source(type);
}

QString IslandEventEffect::who(int seat) const { return IslandEventTexts(_queue.latest()).who(seat); }

QString IslandEventEffect::describe(const json& event) const { return IslandEventTexts(_queue.latest()).describe(event); }

// The queue works out ready and expiry times from this time and compares them with the one tick()
// passes, so both have to come from the same clock.
void IslandEventEffect::consume_view(const json& view) { _queue.consume_view(view, now_ms()); }

void IslandEventEffect::_finish() { _queue.finish(); }

void IslandEventEffect::suspend_receipts() { _queue.suspend_receipts(); }

void IslandEventEffect::refresh_language() {
    if (_queue.showing()) fill_texts();
}

void IslandEventEffect::tick(int64_t now) {
    // With a board, the queue follows the move as the board plays it. Without one, the move's
    // remaining time stays as the last view gave it.
    _queue.frame(now, _board ? std::optional<double>(_board->move_elapsed()) : std::nullopt);
}

int64_t IslandEventEffect::amount() const { return num(_queue.active(), "amount"); }

QString IslandEventEffect::balance_text() const { return island::fmt("%d 金币", {_frame.balance}); }

bool IslandEventEffect::tag_shown() const { return wallet_shown() && amount() > 0; }

void IslandEventEffect::fill_texts() {
    const json& event = _queue.active();
    const IslandEventTexts texts(_queue.latest());
    _card->set_texts({texts.title(event), texts.who(num(event, "seat", -1)), texts.value(event), texts.describe(event),
                      texts.receipt(event), island::tr("收起"), _queue.payment()});
    _tag = texts.tag(event);
    _target_color = texts.target_color(event);
}

void IslandEventEffect::on_show(const json& event) {
    _reaction_sent = false;
    _cues = IslandEventSounds::cues(event, island::self_seat(_queue.latest()));
    // A summary card for a match that was already over when its view arrived doesn't start the win
    // music.
    if (read_string(event, "type") == "finished" && !IslandEventQueue::is_summary(event)) {
        Sounds& sounds = _sounds ? *_sounds : app_sounds();
        sounds.stinger("mus_island_win");
        sounds.bgm("results");
    }
    fill_texts();
    const int seat = int(num(event, "seat", 0));
    if (_queue.payment()) {
        if (_wallet) _wallet->set_leather(island::seat_color(seat));
        if (read_bool(event, "bankrupt") && _board) _board->hold_event_actor(seat, 2800);
    }
    _wallet_running = _queue.payment() && _wallet;
    if (_wallet) _wallet->set_running(_wallet_running);
    if (parentWidget()) setGeometry(parentWidget()->rect());
    show();
    raise();
    _card->show();
    // raise() puts the effect above its siblings and this puts the card directly beneath it, so
    // the wallet, coins and tag are drawn over the card while presses still reach it.
    _card->stackUnder(this);
    // Lays out and draws the first frame at once, without waiting for the next tick, and plays the
    // cues that are due at 0.
    on_step(0);
}

IslandCardMotion::Input IslandEventEffect::motion_input() const {
    const json& event = _queue.active();
    IslandCardMotion::Input in;
    in.layout = _layout;
    in.area = size();
    in.duration = _queue.payment() ? IslandEventQueue::PAYMENT_END : IslandEventQueue::CARD_END;
    in.reduced_motion = _reduced_motion;
    in.before = num(event, "before");
    in.after = num(event, "after");
    in.amount = amount();
    const int seat = int(num(event, "seat", 0));
    // The player list reports global coordinates, while the motion works in the effect's own. With
    // no callback or no known row, the origin stays unset.
    if (player_origin)
        if (const auto origin = player_origin(seat)) in.origin = QPointF(mapFromGlobal(origin->toPoint()));
    if (_board) in.anchor = _board->project_event_anchor(int(num(event, "routeIndex", 0)));
    return in;
}

void IslandEventEffect::on_step(double t) {
    _t = t;
    for (auto it = _cues.begin(); it != _cues.end();) {
        if (t < it->at) {
            ++it;
            continue;
        }
        // Compared in whole milliseconds, so a cue exactly 0.4 s late is dropped.
        if (std::llround((t - it->at) * 1000) < std::llround(IslandEventSounds::LATE_S * 1000)) play(it->id);
        // A due cue is erased whether it was played or was too late, so it can't sound twice. A
        // cue at 1.0 s first met at 1.2 s plays, but one first met at 1.4 s is dropped.
        it = _cues.erase(it);
    }
    const json& event = _queue.active();
    // The layout has to be made before motion_input(), which copies it into the motion's input.
    _layout = IslandCardLayout::make(size(), _queue.payment(), event.contains("amount"));
    _frame = IslandCardMotion::at(motion_input(), t);
    _card->show_at(_layout, _frame.scale, _frame.opacity);
    if (_queue.payment()) {
        if (_wallet) _wallet->set_lid(_frame.lid);
        if (_board) _board->mark_event_target(int(num(event, "routeIndex", 0)), _target_color, _frame.event_ring);
    }
    // Sent once, on the first step at or past the moment: a payment step that jumps from 0.9 to
    // 1.5 s sends it at 1.5. A card closed before that moment emits no cash_emphasis and no
    // reaction.
    if (!_reaction_sent && t >= (_queue.payment() ? IslandCardMotion::ARRIVAL : 0.3)) {
        _reaction_sent = true;
        react();
    }
    update();
}

void IslandEventEffect::react() {
    const json& event = _queue.active();
    const std::string type = read_string(event, "type");
    const int seat = int(num(event, "seat", 0));
    const int64_t target = num(event, "targetSeat", -1);
    if (event.contains("amount")) {
        // A payment counts against its seat and for the target. Rent of 120 from seat 1 to seat 2
        // emits (1, -120) and (2, 120), and a target of -1 gets no signal.
        emit cash_emphasis(seat, int(_queue.payment() ? -amount() : amount()));
        if (target >= 0) emit cash_emphasis(int(target), int(amount()));
    }
    if (type == "trade") {
        // A trade's cash moves whatever the motion setting; only the pieces' reactions follow it.
        const int64_t give = num(event, "giveCash"), take = num(event, "takeCash");
        // Each side gets its net change. Giving 300 and taking 100 emits -200 for the seat and
        // +200 for the target.
        emit cash_emphasis(seat, int(take - give));
        emit cash_emphasis(int(target), int(give - take));
    }
    if (!_board || _reduced_motion) return;
    if (_queue.payment()) {
        // A payment of 0 brings no reaction, just as tag_shown() hides the tag for it.
        if (amount() > 0) _board->react_to_event(seat, type == "buy" || type == "upgrade" ? "celebrate" : "sad");
    } else if (type == "trade") {
        _board->react_to_event(seat, "celebrate");
        _board->react_to_event(int(target), "celebrate");
    } else if (type == "gift" || type == "finished") {
        _board->react_to_event(seat, "celebrate");
    }
}

void IslandEventEffect::play(const QString& id) { (_sounds ? *_sounds : app_sounds()).play(id); }

void IslandEventEffect::on_close() {
    _cues.clear();
    hide();
    // The QPointer is checked because the parent may have deleted the card already.
    if (_card) _card->hide();
    _wallet_running = false;
    if (_wallet) _wallet->set_running(false);
    if (_board) _board->clear_event_reactions();
    _frame = {};
    update();
}

void IslandEventEffect::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_queue.showing()) on_step(_t);
}

void IslandEventEffect::paintEvent(QPaintEvent*) {
    // Other cards have nothing to draw here, as IslandEventCard paints its own box and texts.
    if (!_queue.showing() || !_queue.payment()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const IslandCardFrame& f = _frame;
    // Maps both corners with the frame's scale, the one show_at() gave the card, so what is drawn
    // here stays lined up with the card as it grows.
    const auto card_rect = [&](const QRectF& r) {
        return QRectF(IslandCardMotion::to_effect(_layout, f.scale, r.topLeft()),
                      IslandCardMotion::to_effect(_layout, f.scale, r.bottomRight()));
    };
    // The wallet and the balance belong to the card but may stand beyond it while the wallet flies.
    p.setOpacity(f.opacity);
    if (_wallet && !_wallet->image().isNull()) {
        const QImage image = _wallet->image();
        const QRectF slot = card_rect(f.wallet);
        QSizeF fitted = QSizeF(image.size()).scaled(slot.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(slot.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), image);
    }
    p.setOpacity(f.balance_opacity);
    QFont font = UiKit::font(true);
    // The painter isn't scaled here, so the font has to be: at scale 0.5 it is 11 px. The floor of
    // 1 is there because Qt wants a pixel size above 0.
    font.setPixelSize(std::max(1, int(std::lround(22 * f.scale))));
    p.setFont(font);
    p.setPen(UiKit::CREAM);
    p.drawText(card_rect(_layout.balance), Qt::AlignCenter, balance_text());

    if (tag_shown()) {
        p.setOpacity(f.tag_opacity);
        // The offset is half of TAG, 144 by 56, which centres the tag on the target. The text
        // below is inset by 7 and 5, leaving 130 by 46.
        const QRectF tag(f.target - QPointF(72, 28), IslandCardMotion::TAG);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(tag.translated(0, 2), 12, 12);
        p.setBrush(QColor(0x17, 0x34, 0x4c, 0xf2));
        p.setPen(QPen(_target_color, 2));
        p.drawRoundedRect(tag.adjusted(1, 1, -1, -1), 12, 12);
        QFont tag_font = UiKit::font(true);
        tag_font.setPixelSize(13);
        p.setFont(tag_font);
        p.setPen(UiKit::CREAM);
        p.drawText(QRectF(tag.topLeft() + QPointF(7, 5), QSizeF(130, 46)), Qt::AlignCenter | Qt::TextWordWrap, _tag);
    }
    // The painter keeps its opacity between calls, so without this the coins would fade with the
    // balance or the tag.
    p.setOpacity(1);
    for (const IslandCoin& coin : f.coins) {
        const double r = coin.radius;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x18, 0x35, 0x4c, 0x66));
        p.drawEllipse(coin.centre + QPointF(1, 3), r + 1, r + 1);
        p.setBrush(IslandEventTexts::GOLD);
        p.drawEllipse(coin.centre, r, r);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor("#b77a22"), 1.6));
        p.drawEllipse(coin.centre, 0.68 * r, 0.68 * r);
        p.setPen(QPen(QColor("#fff6d5"), 2));
        p.drawLine(coin.centre - QPointF(0, 0.4 * r), coin.centre + QPointF(0, 0.4 * r));
    }
    if (f.ring_radius) {
        p.setOpacity(f.ring_opacity);
        p.setPen(QPen(_target_color, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(f.target, *f.ring_radius, *f.ring_radius);
    }
}

}  // namespace jz
