/*
 * Plays a dice throw from a game view: card, sounds, camera shot and the two dice. `consume_view`
 * checks the view, works out how far the throw has come and stores its start as `_clock_ms`. The
 * timer then calls `frame`, which derives the time from the clock and passes it to `show_at`,
 * where everything visible is set from that one number. Late or dropped timer ticks therefore do
 * not slow the throw. The board is optional: without it, or without a visible piece, the card, the
 * sounds and `result_revealed` still work.
 */
#include "IslandDiceEffect.h"

#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "JsonRead.h"
#include "I18n.h"
#include "I18nService.h"
#include "JZSound.h"
#include "IslandOptions.h"
#include "IslandDiceCard.h"
#include "IslandCharacter.h"
#include "IslandModelLibrary.h"
#include "Language.h"

namespace jz {
namespace {

using json = nlohmann::json;

// The view's two values when they are finite whole numbers 1..6 (whole floating point counts); the move
// record carries none.
std::optional<std::vector<int>> dice_of(const json& view) {
    const json* dice = field(view, "dice");
    if (!dice || !dice->is_array() || dice->size() != 2) return std::nullopt;
    std::vector<int> values;
    for (const json& v : *dice) {
        const auto n = whole_number(v, 1, 6);
        if (!n) return std::nullopt;
        values.push_back(int(*n));
    }
    return values;
}

// The heading of the node's z axis on the ground plane, in radians: an axis along +z gives 0 and
// one along +x gives pi/2.
float yaw_of(const SceneNode& node) {
    const Vec3 z = node.global_transform().map_vector({0, 0, 1});
    return std::atan2(z.x, z.z);
}

}  // namespace

IslandDiceEffect::IslandDiceEffect(const MonotonicClock& clock, QWidget* parent)
    : QWidget(parent), _clock(clock), _play([](const QString& id) { JZSound::play(id); }) {
    setObjectName("DiceRollEffect");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _card = new IslandDiceCard(this);
    _card->hide();
    hide();
    _timer.setInterval(16);
    connect(&_timer, &QTimer::timeout, this, &IslandDiceEffect::frame);
    I18nService::connect_changed(this, &IslandDiceEffect::refresh_title);
}

IslandDiceEffect::~IslandDiceEffect() {
    // Leaving: the board's shot ends and the dice layer goes.
    if (_board) {
        _board->end_dice_shot();
        if (_layer && _layer->parent()) _layer->parent()->remove_child(_layer);
    }
}

// The first board stays for good and later calls do nothing. The destructor still calls it, so the
// board must outlive this effect.
void IslandDiceEffect::bind_board(IslandDiceBoard* board) {
    if (_board || !board) return;
    _board = board;
    _layer = _board->dice_parent().add_child("ThrownDice");
    for (int i = 0; i < 2; ++i) {
        _dice[i] = _layer->add_child("ResultDie_" + std::to_string(i));
        _dice[i]->add_child(IslandModelLibrary::shared().instance(DICE_PATH));
    }
    _light = _layer->add_child("DiceLight");
    _light->set_point_light(ScenePointLight{Rgba::hex("#fff4df"), 1.1f, 9});
    set_layer_visible(false);
}

void IslandDiceEffect::set_layer_visible(bool visible) {
    if (!_layer) return;
    _layer->set_visible(visible);
    for (SceneNode* d : _dice) d->set_visible(visible);
}

void IslandDiceEffect::consume_view(const json& view) {
    const json* move = field(view, "move");
    if (read_string(view, "phase") != "moving" || !move || !move->is_object()) return cancel();
    const auto values = dice_of(view);
    const std::string match = read_string(view, "matchId");
    // The move has to name the same match as the view. A move left over from another match would
    // otherwise start a throw here.
    if (!values || !has_string(*move, "matchId") || read_string(*move, "matchId") != match) return cancel();
    const auto id = read_whole(*move, "id", -1, INT64_MAX);
    const std::string key = match + ":" + std::to_string(id ? *id : -1);
    const double duration = read_number(*move, "durationMs"), remaining = read_number(*move, "remainingMs");
    // With a duration of 3000 ms and 2500 ms remaining, 0.5 s have passed. A negative difference
    // counts as 0, and so does one that is not finite; the cap below keeps the later sum in
    // milliseconds small.
    float e = std::isfinite(duration - remaining) ? float(std::max(0.0, (duration - remaining) / 1000.0)) : 0.0f;
    e = std::min(e, 3600.0f);
    const std::int64_t now = _clock.now_ms();
    if (key == _key) {
        // The first values seen for a move stand. A repeated view with other dice is ignored and
        // the running throw goes on.
        if (*values != _values) return;
        // Taking the latest of the three times keeps a repeated view from pulling the throw back.
        // If 1.20 s are shown, the view says 1.10 and the clock 1.25, the throw continues at 1.25.
        e = std::max({_elapsed, e, float(now - _clock_ms) / 1000.0f});
    } else {
        const json* pacing = field(*move, "pacing");
        _timing = IslandDiceTiming::from_profile(
            IslandOptions::pacing_profile(pacing && pacing->is_string() ? pacing->get<std::string>() : "full"));
        _cues = {{IslandDiceTiming::SHAKE_AT, "sfx_island_dice_shake"},
                 {_timing.release_at, "sfx_island_dice_throw"},
                 {_timing.flight_end, "sfx_island_dice_land"},
                 {_timing.settle_end, "sfx_island_dice_reveal"}};
        _key = key;
        _values = *values;
        _reveal_sent = false;
        // When a view arrives in the middle of a throw, cues more than 0.1 s in the past are
        // passed over, so their sounds do not all play at once.
        _next_cue = 0;
        while (_next_cue < _cues.size() && _cues[_next_cue].at < e - 0.1f) ++_next_cue;
        const auto seat = read_whole(*move, "seat", -1, 64);
        const json players = read_list(view, "players");
        // The order of the tests matters: the seat is checked against the list before it is used
        // as an index.
        _player_known = seat && *seat >= 0 && std::size_t(*seat) < players.size() && players[std::size_t(*seat)].is_object();
        _caption_player = _player_known ? players[std::size_t(*seat)] : json::object();
        refresh_title();
        // The previous thrower is dropped first. If no piece is found below, the throw runs with
        // the card alone and does not move the old figure.
        _actor = {};
        if (e < _timing.end_at && _board && seat) {
            const IslandDicePiece piece = _board->piece(int(*seat));
            if (piece.figure && piece.node) {
                _actor = piece;
                const Vec3 origin = piece.node->global_transform().map_point({0, 0, 0});
                // The path is fixed once, from the piece's place and heading now and from where
                // its hand will be at release. If the piece moves later, the path stays.
                _throw = IslandDiceThrow::place(origin, yaw_of(*piece.node), piece.figure->sample_throw_hand(_timing.release_at));
                _board->begin_dice_shot(int(*seat));
            }
        }
    }
    // The start is set back by the time already passed. At a clock of 10000 ms with 0.5 s gone it
    // becomes 9500, so a frame at 10016 shows 0.516 s.
    _clock_ms = now - std::int64_t(std::llround(e * 1000.0));
    show_at(e);
    _running = e < _timing.end_at;
    if (_running) _timer.start();
    else _timer.stop();
}

void IslandDiceEffect::frame() {
    if (!_running) return;
    show_at(float(_clock.now_ms() - _clock_ms) / 1000.0f);
    // The time is tested after `show_at`, so the last frame is still drawn with a time at or past
    // the end. That call is what hides the card and the dice.
    if (_elapsed >= _timing.end_at) {
        _running = false;
        _timer.stop();
    }
}

void IslandDiceEffect::refresh_title() {
    // This also runs when the language changes, and with an empty key there has been no throw to
    // name yet.
    if (_key.empty()) return;
    const QString title = _player_known
                              ? QString::fromStdString(I18n::format("%s · 好运出手", {I18n::player_name(_caption_player)}))
                              : translated(QStringLiteral("好运出手"));
    _card->set_title(title);
}

void IslandDiceEffect::show_at(float t) {
    _elapsed = t;
    layout_card();
    // A slow frame can pass several cues; each is stepped over once, whether or not it is in time
    // to be heard.
    while (_next_cue < _cues.size() && _cues[_next_cue].at <= t) {
        // In whole milliseconds, as the clock runs, so 0.3 s late is skipped however the floats round.
        const bool in_time = std::llround(double(t - _cues[_next_cue].at) * 1000.0) < 300;
        if (in_time && _play) _play(QString::fromLatin1(_cues[_next_cue].id));
        ++_next_cue;
    }
    _revealed = t >= _timing.settle_end;
    _shown = t < _timing.end_at;
    setVisible(_shown);
    set_layer_visible(_shown && _actor.figure);

    const int sum = _values.size() == 2 ? _values[0] + _values[1] : 0;
    QString result, subtitle;
    if (_revealed) {
        result = QStringLiteral("%1 + %2 = %3").arg(_values[0]).arg(_values[1]).arg(sum);
        subtitle = QString::fromStdString(I18n::format("前进 %d 格", {sum}));
    } else if (t >= _timing.release_at) {
        subtitle = translated(QStringLiteral("好运正在飞来"));
    }
    _card->set_texts(_card->title(), result, subtitle);
    // The result is sent once per move, on the first showing at or after the settling time. A view
    // that arrives after the whole throw is over still sends it.
    if (_revealed && !_reveal_sent) {
        _reveal_sent = true;
        emit result_revealed(_values);
    }
    // The card fades by the same curve with or without a thrower's piece.
    _card->set_opacity(IslandDiceMotion::card_opacity(_timing, t));
    _card->setVisible(_timing.caption_at() <= t && t < _timing.end_at);

    if (!_actor.figure) {
        if (_board) _board->end_dice_shot();
        return;
    }
    _board->set_dice_shot(IslandDiceMotion::shot(_timing, _throw, t));
    Vec3 hand = _throw.release;
    // Until release the dice follow the hand. The figure is posed before its hand is read, so both
    // belong to the same moment; afterwards this method leaves the figure's pose alone.
    if (t < _timing.release_at) {
        _actor.figure->pose_throw_at(t);
        hand = _actor.figure->throw_hand_position();
    }
    for (int i = 0; i < 2; ++i) {
        const IslandDiePose pose = IslandDiceMotion::die(_timing, _throw, i, _values[std::size_t(i)], hand, t);
        _dice[i]->set_position(pose.position);
        _dice[i]->set_scale({pose.scale, pose.scale, pose.scale});
        _dice[i]->set_rotation(pose.rotation);
    }
    // The light stands 3 units from the landing point along the throw's own z axis and 2 units up,
    // so it keeps its place relative to the dice whichever way the throw faces.
    _light->set_position(_throw.landing + _throw.basis.rotate({0, 0, 3.0f}) + Vec3{0, 2.0f, 0});
}

void IslandDiceEffect::cancel() {
    // All cues count as passed, so the same move stays silent if it comes back. `_key` is kept,
    // and `_revealed` is set without sending `result_revealed`.
    _next_cue = _cues.size();
    _shown = false;
    hide();
    set_layer_visible(false);
    _revealed = true;
    _running = false;
    _timer.stop();
    if (_board) _board->end_dice_shot();
}

void IslandDiceEffect::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layout_card();
}

void IslandDiceEffect::layout_card() {
    // The card keeps 24 units free on each side and is 160 to 380 wide: a width of 300 gives 252.
    // Subtracting 61, half its height, puts its centre at 73 % of the height, so a height of 800
    // gives a top of 523. Low windows use 82.
    const qreal w = std::min(380.0, std::max(160.0, width() - 48.0));
    const qreal top = std::max(82.0, 0.73 * height() - 61);
    _card->setGeometry(QRectF((width() - w) / 2, top, w, 122).toRect());
}

}  // namespace jz
