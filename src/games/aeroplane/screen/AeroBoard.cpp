/*
 * Draws the aeroplane chess board, animates moves on it and turns mouse clicks into piece choices.
 * Everything is laid out in fixed design units that one scale and origin map to the widget. The
 * unmoving board is kept as an image and redrawn only when its signature changes, while planes and
 * effects are painted over it each frame. match_state holds the rules' truth and visual_pieces
 * what is shown; they may differ while a move plays, until sync() copies one to the other. Each
 * tick ages the effects and then runs the timeline that animate_move fills.
 */
#include "AeroBoard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <memory>

#include "AeroTextFit.h"
#include "Utf8Text.h"
#include "JZSound.h"
#include "UiKit.h"

namespace jz {

namespace {

using Pieces = AeroMatch::Pieces;

const QColor FRAME_SHADOW = QColor::fromRgbF(0.1f, 0.08f, 0.05f, 0.16f);
const QColor FRAME_RIM(0xc8, 0xa8, 0x7c);
const QColor FRAME_RIM_LIGHT(0xe2, 0xc9, 0x9f);
const QColor FRAME_FACE(0xfd, 0xf4, 0xe3);
const QColor FIELD(0xf6, 0xeb, 0xd6);
const QColor FIELD_BORDER(0xe6, 0xd2, 0xb0);
const QColor DOT = QColor::fromRgbF(0.45f, 0.36f, 0.25f, 0.22f);
const QColor BAND_DARK(0xdf, 0xca, 0xa6);
const QColor BAND_LIGHT(0xee, 0xe0, 0xc5);
const QColor INK(0x3b, 0x3a, 0x48);
const QColor SOFT_INK(0x7d, 0x76, 0x6c);
const QColor WHITE(0xff, 0xff, 0xff);

// Multiplies the colour's own alpha instead of replacing it, so an already translucent colour
// stays proportionally fainter.
QColor alpha(QColor c, qreal a) {
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0) * c.alphaF()));
    return c;
}
QColor light(int team, qreal amount) { return AeroTeams::lightened(AeroTeams::color(team), amount); }
QColor dark(int team, qreal amount) { return AeroTeams::darkened(AeroTeams::color(team), amount); }

// Turns a grid point (x, y) a quarter clockwise about the grid centre, `turns` times.
QPointF turned(QPointF grid, int turns) {
    // One turn takes (6, 0) to (16, 6), the next to (10, 16) and the third to (0, 10), so one
    // team's layout serves all four.
    for (int i = 0; i < turns; ++i) grid = QPointF(16 - grid.y(), grid.x());
    return grid;
}
// Grid 0 to 16 covers design units 96 to 704 in steps of 38, and the middle (8, 8) lands on (400,
// 400).
QPointF grid_point(QPointF grid) { return QPointF(96 + 38 * grid.x(), 96 + 38 * grid.y()); }

QPointF unit(QPointF v) {
    const qreal length = std::hypot(v.x(), v.y());
    // Two equal points have no direction; pointing up avoids a division by zero.
    return length > 0 ? v / length : QPointF(0, -1);
}
// With y growing downwards this is a quarter turn clockwise: up (0, -1) becomes right (1, 0).
QPointF normal(QPointF d) { return QPointF(-d.y(), d.x()); }

QPolygonF arrowhead(QPointF a, QPointF d, qreal r) {
    const QPointF n = normal(d);
    return QPolygonF({a + r * d, a - 0.7 * r * d + 0.7 * r * n, a - 0.7 * r * d - 0.7 * r * n});
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& color, qreal width, Qt::PenCapStyle cap = Qt::RoundCap) {
    p.setPen(QPen(color, width, Qt::SolidLine, cap, Qt::RoundJoin));
    p.drawLine(a, b);
}
void disc(QPainter& p, QPointF at, qreal r, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(at, r, r);
}
// A ring as the band between two circles: filled, not stroked, since it is drawn every frame.
void ring(QPainter& p, QPointF at, qreal r, const QColor& color, qreal width) {
    QPainterPath band;
    // The odd-even fill leaves the inner circle empty, so both circles must stay in one path.
    band.addEllipse(at, r + width / 2, r + width / 2);
    band.addEllipse(at, r - width / 2, r - width / 2);
    p.fillPath(band, color);
}
void fill(QPainter& p, const QPolygonF& shape, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(shape);
}
// Board texts are drawn as given: names, numbers and marks of the board itself.
void text(QPainter& p, const QString& s, QPointF at, int size, bool bold, const QColor& color) {
    p.setPen(color);
    AeroTextFit::fit(s, bold, size, 1e9, size).draw(p, at);
}

const QPolygonF& silhouette() {
    static const QPolygonF shape({{0, -28}, {5, -18}, {5, -7}, {25, 6}, {25, 11}, {5, 7}, {4, 18}, {11, 24},
                                  {10, 27}, {0, 24}, {-10, 27}, {-11, 24}, {-4, 18}, {-5, 7}, {-25, 11},
                                  {-25, 6}, {-5, -7}, {-5, -18}});
    return shape;
}

}  // namespace

const std::array<QPoint, 52> AeroBoard::TRACK = [] {
    std::array<QPoint, 52> track{};
    const std::array<QPoint, 13> first{QPoint(6, 0),  QPoint(7, 0),  QPoint(8, 0),  QPoint(9, 0),  QPoint(10, 0),
                                       QPoint(11, 1), QPoint(11, 2), QPoint(11, 3), QPoint(11, 4), QPoint(12, 5),
                                       QPoint(13, 5), QPoint(14, 5), QPoint(15, 5)};
    for (size_t i = 0; i < 13; ++i) track[i] = first[i];
    // Each cell is the one 13 places earlier turned a quarter, so cells 13, 26 and 39 are (16, 6),
    // (10, 16) and (0, 10). The loop has to run upwards, since later quarters are built from
    // earlier ones.
    for (size_t i = 13; i < 52; ++i) track[i] = QPoint(16 - track[i - 13].y(), track[i - 13].x());
    return track;
}();

// Captions and sound ids of the hops; the texts are drawn as written.
const AeroBoard::HopKind AeroBoard::LAUNCH_HOP{0.72, 64, "准备起飞！", "sfx_island_dice_throw", "launch"};  // i18n-skip
const AeroBoard::HopKind AeroBoard::FLIGHT_HOP{0.95, 100, "穿越航线 +12", "sfx_island_wave_reward", "flight"};  // i18n-skip
const AeroBoard::HopKind AeroBoard::JUMP_HOP{0.5, 48, "同色跳跃 +4", "", "jump"};  // i18n-skip
const AeroBoard::HopKind AeroBoard::STEP_HOP{0.14, 10, "", "", ""};

// Judges a hop only by the distance between two route entries: 14 to 15 is a step, 14 to 18 a jump
// and 18 to 30 a flight. Leaving the hangar is tested first because it starts from a negative
// progress. A walk must therefore list its cells one by one, or four steps at once would look like
// a jump.
const AeroBoard::HopKind& AeroBoard::hop_kind(int previous, int progress) {
    if (previous < 0) return LAUNCH_HOP;
    if (progress - previous == 12) return FLIGHT_HOP;
    if (progress - previous == 4) return JUMP_HOP;
    return STEP_HOP;
}

AeroBoard::AeroBoard(FrameClock& frames, QWidget* parent)
    : QWidget(parent), FrameNode(frames), _random(QRandomGenerator::global()->generate64()) {
    setCursor(Qt::PointingHandCursor);
    // Without tracking, Qt reports moves only while a button is held, and hovering would not
    // preview a route.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QPointF AeroBoard::cell_point(QPoint cell) { return grid_point(QPointF(cell)); }

// Turns a team's progress into a design point: negative is a stand in the hangar, 0 the launch
// pad, then the shared ring, the home column and the centre. The piece number matters only in the
// hangar and at the finish, where planes stand in a two by two pattern. Team and piece are
// clamped, so bad numbers give a valid place.
QPointF AeroBoard::point(int team, int progress, int piece) {
    team = std::clamp(team, 0, 3);
    piece = std::clamp(piece, 0, 3);
    if (progress < 0)
        return HANGARS[size_t(team)] + QPointF(piece % 2 == 0 ? -36 : 36, piece < 2 ? -30 : 30);
    if (progress == 0) return cell_point(LAUNCH[size_t(team)]);
    if (progress <= AeroMatch::LAST_RING) return cell_point(TRACK[size_t(AeroMatch::global_cell(team, progress))]);
    // Progress 51 is grid (1, 8) for team 0, or point (134, 400); one turn makes it (8, 1) for
    // team 1, or point (400, 134).
    if (progress < AeroMatch::FINISH) return grid_point(turned(QPointF(progress - 50, 8), team));
    return CENTER + QPointF(piece % 2 == 0 ? -12 : 12, piece < 2 ? -12 : 12);
}

// Places a plane where it is shown, not where the match has it, and spreads planes of one team
// that share a cell. Hit testing, drawing and the start of an animation all use this, so they
// agree on the spot. With no shown pieces or a bad index it falls back to a hangar stand.
QPointF AeroBoard::plane_position(int team, int piece) const {
    if (!visual_pieces || team < 0 || team > 3 || piece < 0 || piece > 3) return point(team, -1, piece);
    const std::array<int, 4>& row = (*visual_pieces)[size_t(team)];
    const int progress = row[size_t(piece)];
    const QPointF at = point(team, progress, piece);
    if (progress < 0 || progress >= AeroMatch::FINISH) return at;
    int slot = 0, sharing = 0;
    for (int other = 0; other < 4; ++other) {
        if (row[size_t(other)] != progress) continue;
        ++sharing;
        if (other < piece) ++slot;
    }
    if (sharing < 2) return at;
    // Slots 0 to 3 move by (-8, -7), (8, -7), (-8, 7) and (8, 7), with lower piece numbers taking
    // the earlier slots.
    return at + QPointF(((slot % 2) - 0.5) * 16, ((slot / 2) - 0.5) * 14);
}

qreal AeroBoard::board_scale() const {
    // The smaller ratio keeps the whole frame visible, and the floor of 0.01 keeps to_design from
    // dividing by zero in a widget without size.
    return std::max(0.01, std::min(width() / DESIGN.width(), height() / DESIGN.height()));
}

QPointF AeroBoard::board_origin() const {
    const qreal s = board_scale();
    // Centres the frame in the widget, then steps back by the frame's own corner, because design
    // (0, 0) lies outside the point where the frame begins.
    return (QPointF(width(), height()) - QPointF(DESIGN.width(), DESIGN.height()) * s) / 2 - FRAME_TOP_LEFT * s;
}

// The exact inverse of the translate and scale used for painting; the shake is left out, so a
// click is judged against the unshaken board.
QPointF AeroBoard::to_design(QPointF widget_point) const { return (widget_point - board_origin()) / board_scale(); }

QSize AeroBoard::layer_size(QSizeF size, qreal density) {
    density = std::max(1.0, density);
    // The cap comes after the minimum of 1, so a very large widget may get less than one pixel per
    // unit instead of passing MAX_LAYER_SIDE. The same density applies to both sides, which keeps
    // the proportions.
    density = std::min(density, MAX_LAYER_SIDE / std::max({1.0, size.width(), size.height()}));
    // A 500 by 400 widget at density 1.5 gives 750 by 600. The tiny subtraction stops rounding
    // noise just above a whole number from adding a pixel.
    const int w = std::clamp(int(std::ceil(size.width() * density - 1e-9)), 1, MAX_LAYER_SIDE);
    const int h = std::clamp(int(std::ceil(size.height() * density - 1e-9)), 1, MAX_LAYER_SIDE);
    return {w, h};
}

bool AeroBoard::team_active(int team) const {
    if (!match_state) return false;
    const std::vector<int>& active = match_state->active_teams;
    return std::find(active.begin(), active.end(), team) != active.end();
}

// Jumps the shown planes to the match's positions. Calling it while a move is playing would put
// captured planes in their hangars before their flight back.
void AeroBoard::sync() {
    if (match_state) visual_pieces = match_state->pieces;
    refresh_layer();
    update();
}

// In a room the permitted pieces are handed in through allowed_pieces; otherwise the match works
// them out itself.
std::vector<int> AeroBoard::selection() const {
    if (room_choices) return allowed_pieces;
    return match_state ? match_state->legal_pieces() : std::vector<int>{};
}

bool AeroBoard::is_pickable(int team, int piece) const {
    if (!interaction_enabled || !match_state || local_team < 0 || team != local_team ||
        match_state->turn != local_team)
        return false;
    const std::vector<int> chosen = selection();
    return std::find(chosen.begin(), chosen.end(), piece) != chosen.end();
}

QString AeroBoard::hangar_name(int team) const {
    return QString::fromStdString(cp_left(team_names[size_t(std::clamp(team, 0, 3))].toStdString(), 8));
}

QString AeroBoard::hangar_label(int team) const {
    if (!team_active(team)) return "未入座";  // i18n-skip
    return team == local_team ? QString("你的机库") : QString("AIRPORT");  // i18n-skip
}

// Finds the nearest selectable plane of the local team, or -1. The distance must be strictly below
// PICK_RADIUS, and of two equally near planes the first in the selection wins. Hovering and
// clicking share this, so the previewed plane is the one a click selects.
int AeroBoard::piece_at(QPointF at) const {
    if (!interaction_enabled || !match_state || !visual_pieces || local_team < 0 || match_state->turn != local_team)
        return -1;
    int best = -1;
    qreal best_distance = PICK_RADIUS;
    for (int piece : selection()) {
        // The selection can come from outside the board, so numbers other than 0 to 3 are skipped
        // here.
        if (piece < 0 || piece > 3) continue;
        const QPointF d = plane_position(local_team, piece) - at;
        const qreal distance = std::hypot(d.x(), d.y());
        if (distance < best_distance) {
            best = piece;
            best_distance = distance;
        }
    }
    return best;
}

QPointF AeroBoard::jitter() const {
    // Two different frequencies keep the shake from running along one line. The strength is in
    // widget units, because the painter is moved before it is scaled.
    return QPointF(std::sin(70 * clock), std::cos(59 * clock)) * shake;
}

void AeroBoard::tick(int64_t now) {
    // The first tick only sets the starting time, and a clock that steps back counts as no time
    // passed.
    const double dt = _last_ms < 0 ? 0.0 : std::max<int64_t>(0, now - _last_ms) / 1000.0;
    _last_ms = now;
    // Runs even when the board is hidden, so a move still ends and its done callback is reached;
    // only the repaint is skipped.
    advance(dt);
    if (isVisible()) update();
}

void AeroBoard::advance(double dt) {
    clock += dt;
    // A capture sets 5, which fades out in about 0.28 seconds.
    shake = std::max(0.0, shake - 18 * dt);
    for (Particle& particle : particles) {
        particle.life -= dt;
        particle.pos += particle.vel * dt;
        // Particles fall with a steady pull of 50 design units per second squared.
        particle.vel += QPointF(0, 50) * dt;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.life <= 0; });
    for (Ripple& ripple : ripples) ripple.age += dt;
    std::erase_if(ripples, [](const Ripple& ripple) { return ripple.age >= ripple.duration; });
    for (FloatingCaption& c : captions) c.age += dt;
    std::erase_if(captions, [](const FloatingCaption& c) { return c.age >= CAPTION_S; });
    if (moving_team >= 0) {
        _trail_timer -= dt;
        if (_trail_timer <= 0) {
            // The timer is reset, not topped up, so one long frame leaves a single puff instead of
            // a burst of late ones.
            _trail_timer = TRAIL_EVERY_S;
            const QColor color = AeroTeams::lightened(AeroTeams::color(moving_team), 0.45);
            particles.push_back({moving_position - QPointF(0, moving_height), QPointF(_random.unit() * 16 - 8, 12),
                                 0.38, 0.38, color, 5, false});
        }
    }
    // Comes after the ageing above, so an effect started by a timeline step is first painted at
    // full strength.
    _timeline.advance(dt);
}

// Starts a ripple and a spray of particles. Captures, finishes and victories throw 56 particles
// and other kinds 18; finishes and victories use confetti in the four team colours, 14 pieces of
// each. A capture also shakes the board.
void AeroBoard::burst(QPointF pos, const QColor& color, const QString& kind) {
    ripples.push_back({pos, color, 0, RIPPLE_S});
    const bool big = kind == "capture" || kind == "finish" || kind == "victory";
    const bool confetti = kind == "finish" || kind == "victory";
    const int count = big ? 56 : 18;
    for (int i = 0; i < count; ++i) {
        const double angle = _random.unit() * 2 * M_PI;
        const double speed = 35 + _random.unit() * 125;
        const double life = 0.45 + _random.unit() * 0.7;
        const qreal radius = 2 + _random.unit() * 4;
        const QColor c = confetti ? COLORS[size_t(i % 4)] : AeroTeams::lightened(color, _random.unit() * 0.4);
        particles.push_back({pos, QPointF(std::cos(angle), std::sin(angle)) * speed, life, life, c, radius, confetti});
    }
    if (kind == "capture") shake = 5;
}

void AeroBoard::caption(QPointF pos, const QString& text) { captions.push_back({pos, text, 0}); }

AeroTimeline::Step AeroBoard::hop_to(QPointF to, double duration, qreal altitude, std::function<void()> end) {
    // Shared by the start and progress callbacks. The origin is read when the hop begins, not when
    // it is queued, so each hop continues from where the one before it ended.
    auto from = std::make_shared<QPointF>();
    AeroTimeline::Step step;
    step.duration = duration;
    step.start = [this, from, to] {
        *from = moving_position;
        const QPointF d = to - *from;
        // The outline's nose points up while angle 0 points right, hence the added quarter turn: a
        // hop to the right gives PI / 2.
        moving_angle = std::atan2(d.y(), d.x()) + M_PI / 2;
    };
    step.progress = [this, from, to, altitude](double f) {
        // Eases in and out: a quarter of the time covers about 15 percent of the way, half the
        // time exactly half. The height follows the eased value, so it peaks midway and is zero at
        // both ends.
        const double t = (1 - std::cos(M_PI * f)) / 2;
        moving_position = *from + (to - *from) * t;
        moving_height = std::sin(M_PI * t) * altitude;
    };
    step.end = std::move(end);
    return step;
}

// Queues one free hop between two points. It leaves moving_team and moving_piece alone, and
// without those set no moving plane is painted.
void AeroBoard::_hop(QPointF from, QPointF to, double duration, double altitude, std::function<void()> done) {
    _timeline.then([this, from] {
        moving_position = from;
        moving_height = 0;
    });
    _timeline.add(hop_to(to, duration, altitude, std::move(done)));
    _timeline.advance(0);
}

// Queues a whole move on the timeline: the hops along the route, the landing, each captured
// plane's flight home, a finish celebration and a closing step that hands control back. The steps
// may run after this call has returned, so they capture values and not the plan itself.
void AeroBoard::animate_move(const AeroPlan& result, std::function<void()> done) {
    if (result.empty() || result.team < 0 || result.team > 3 || result.piece < 0 || result.piece > 3) {
        // A plan with nothing to show still reports completion, so a caller waiting on done
        // carries on.
        if (done) done();
        return;
    }
    const int team = result.team;
    const int piece = result.piece;
    const QColor color = AeroTeams::color(team);
    _timeline.then([this, team, piece] {
        interaction_enabled = false;
        hovered = -1;
        // Read when the step runs, so a move queued behind another starts from the position shown
        // at that moment. It comes before moving_team hides the resting plane.
        moving_position = plane_position(team, piece);
        moving_team = team;
        moving_piece = piece;
        moving_height = 0;
    });
    int previous = result.from;
    for (size_t i = 0; i < result.route_size; ++i) {
        const int progress = result.route[i];
        const HopKind& kind = hop_kind(previous, progress);
        // The reference is to one of the static hop kinds and stays valid after this loop. Empty
        // strings in a kind mean no caption, burst or sound.
        _timeline.then([this, &kind, color] {
            if (*kind.caption) caption(moving_position, QString::fromUtf8(kind.caption));
            if (*kind.burst) burst(moving_position, color, kind.burst);
            if (*kind.sound) JZSound::play(kind.sound);
        });
        // Hops aim at the middle of a cell; the sideways offset for a shared cell appears once the
        // plane is drawn at rest again.
        _timeline.add(hop_to(point(team, progress, piece), kind.duration, kind.altitude,
                             [] { JZSound::play("sfx_island_step"); }));
        previous = progress;
    }
    _timeline.then([this, color] { burst(moving_position, color, "landing"); });
    if (result.capture_count > 0) {
        _timeline.then([this, team, piece, to = result.to] {
            caption(moving_position, "撞机！返回机库");  // i18n-skip
            burst(moving_position, CAPTURE_GOLD, "capture");
            JZSound::play("sfx_item_roadblock_hit");
            // The captured planes are about to take over the moving role. Without this the
            // capturing plane would be drawn at rest on its old cell for the length of their
            // flights.
            if (visual_pieces) (*visual_pieces)[size_t(team)][size_t(piece)] = to;
        });
        for (size_t i = 0; i < result.capture_count; ++i) {
            const int victim_team = std::clamp(result.captures[i].team, 0, 3);
            const int victim = std::clamp(result.captures[i].piece, 0, 3);
            _timeline.then([this, victim_team, victim] {
                moving_team = victim_team;
                moving_piece = victim;
                // visual_pieces still has the victim on the cell where it was hit, so its flight
                // starts there.
                moving_position = plane_position(victim_team, victim);
            });
            // Victims fly one after another, 0.65 seconds each, so two take 1.3 seconds. Marking
            // each as home on landing keeps it in the hangar when the next one becomes the moving
            // plane.
            _timeline.add(hop_to(point(victim_team, -1, victim), 0.65, 65, [this, victim_team, victim] {
                if (visual_pieces) (*visual_pieces)[size_t(victim_team)][size_t(victim)] = -1;
            }));
        }
    }
    if (result.has(AeroPlan::Event::Finish)) {
        _timeline.then([this, team] {
            burst(point(team, AeroMatch::FINISH), AeroTeams::color(team), "finish");
            caption({400, 360}, "完美降落！");  // i18n-skip
            JZSound::play("sfx_ui_success");
        });
        // Holds back the closing step for half a second, because arrived planes are no longer
        // drawn after it.
        _timeline.wait(0.5);
    }
    _timeline.then([this, done = std::move(done)] {
        moving_team = -1;
        moving_piece = -1;
        moving_height = 0;
        // The shown pieces are brought up to date before input returns, and done runs last, so it
        // may start another move or switch input off without being overruled.
        sync();
        interaction_enabled = true;
        if (done) done();
    });
    _timeline.advance(0);
}

// Lists everything the still layer depends on. Anything new that paint_layer reads must be added
// here, or the old picture stays on screen.
QString AeroBoard::layer_signature() const {
    QStringList parts;
    parts << QString::number(width()) << QString::number(height()) << QString::number(devicePixelRatioF())
          << QString::number(local_team);
    for (int t = 0; t < 4; ++t) parts << team_names[size_t(t)] << QString::number(team_active(t));
    // The control character keeps neighbouring names apart, so "ab" and "c" do not give the same
    // key as "a" and "bc".
    return parts.join(QChar(0x1f));
}

void AeroBoard::refresh_layer() {
    if (!drawable()) {
        _layer = QImage();
        _layer_key.clear();
        return;
    }
    const QString key = layer_signature();
    // Most calls end here, which makes it cheap to call from every sync and resize.
    if (key == _layer_key && !_layer.isNull()) return;
    _layer_key = key;
    const QSize pixels = layer_size(size(), devicePixelRatioF());
    _layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    _layer.fill(Qt::transparent);
    QPainter p(&_layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Uses the real pixel size instead of the screen's ratio, since layer_size rounds up and may
    // cap the sides.
    p.scale(pixels.width() / std::max(1.0, qreal(width())), pixels.height() / std::max(1.0, qreal(height())));
    p.translate(board_origin());
    p.scale(board_scale(), board_scale());
    paint_layer(p);
    ++_layer_renders;
}

void AeroBoard::resizeEvent(QResizeEvent*) { refresh_layer(); }

// ---- still layer ----

void AeroBoard::paint_layer(QPainter& p) const {
    // The same rounded square is painted at 40, 30 and 22 and then the face at 16, so the lower
    // edges show as the thickness of the frame.
    const std::array<std::pair<qreal, QColor>, 3> rims{
        {{40, FRAME_SHADOW}, {30, FRAME_RIM}, {22, FRAME_RIM_LIGHT}}};
    for (const auto& [y, color] : rims) UiKit::box(color, 44).paint_face(p, QRectF(27, y, 746, 746));
    UiKit::box(FRAME_FACE, 44, WHITE, 3).paint_face(p, QRectF(27, 16, 746, 746));
    UiKit::box(FIELD, 30, FIELD_BORDER, 2).paint_face(p, QRectF(49, 38, 702, 702));

    p.setPen(Qt::NoPen);
    p.setBrush(DOT);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x) p.drawEllipse(cell_point({x, y}), 0.8, 0.8);

    // Painted from back to front; the hub comes after the home columns and covers the tips of
    // their arrows.
    paint_hangars(p);
    paint_home_columns(p);
    paint_ring(p);
    paint_launch_marks(p);
    paint_flight_lines(p);
    paint_hub(p);
    text(p, "外圈绕行  →  进入同色终点道", {400, 748}, 11, false, SOFT_INK);  // i18n-skip
}

void AeroBoard::paint_hangars(QPainter& p) const {
    for (int t = 0; t < 4; ++t) {
        const QPointF c = HANGARS[size_t(t)];
        const bool active = team_active(t);
        // This box lies 6 units below the next one, and the strip left showing is the hangar's
        // edge. Seats without a player get a paler inside.
        UiKit::box(dark(t, 0.18), 23).paint_face(p, QRectF(c - QPointF(87, 85), QSizeF(174, 178)));
        UiKit::box(light(t, 0.35), 23).paint_face(p, QRectF(c - QPointF(87, 91), QSizeF(174, 178)));
        UiKit::box(light(t, active ? 0.72 : 0.85), 18).paint_face(p, QRectF(c - QPointF(78, 82), QSizeF(156, 160)));
        for (int piece = 0; piece < 4; ++piece) {
            const QPointF stand = point(t, -1, piece);
            disc(p, stand + QPointF(0, 3), 25, light(t, 0.45));
            disc(p, stand, 25, WHITE);
            ring(p, stand, 22, light(t, 0.4), 1.5);
            text(p, QString::number(piece + 1), stand + QPointF(0, 6), 16, false, light(t, 0.25));
        }
        text(p, hangar_name(t), c + QPointF(0, -64), 15, true, dark(t, 0.45));
        text(p, hangar_label(t), c + QPointF(0, 68), 10, t == local_team && active, dark(t, 0.35));
    }
}

void AeroBoard::paint_home_columns(QPainter& p) const {
    // Drawn in grid units for team 0, pointing right along row 8, and turned for the others. The
    // tip at 7.15 is design x 367.7, just inside the hub's edge at 364.
    const QPolygonF arrow({{0, 7.52}, {6, 7.52}, {6, 7.04}, {7.15, 8}, {6, 8.96}, {6, 8.48}, {0, 8.48}});
    for (int t = 0; t < 4; ++t) {
        QPolygonF shape;
        for (const QPointF& g : arrow) shape << grid_point(turned(g, t));
        fill(p, shape.translated(0, 4), light(t, 0.2));
        fill(p, shape, light(t, 0.55));
        for (int step = 1; step <= 6; ++step) {
            // Steps 1 to 6 of the column are progress 51 to 56.
            const QPointF at = point(t, 50 + step);
            disc(p, at, 12, WHITE);
            text(p, QString::number(step), at + QPointF(0, 3.5), 10, true, dark(t, 0.2));
        }
    }
}

void AeroBoard::paint_ring(QPainter& p) const {
    QPolygonF loop;
    for (const QPoint& cell : TRACK) loop << cell_point(cell);
    QPainterPath band;
    band.addPolygon(loop);
    band.closeSubpath();
    p.setBrush(Qt::NoBrush);
    // The wide dark stroke shows 2.5 units on each side of the lighter one as a border.
    p.strokePath(band, QPen(BAND_DARK, 43, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(band, QPen(BAND_LIGHT, 38, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 0; i < 52; ++i) {
        const int team = AeroMatch::tile_team(i);
        const QPointF c = cell_point(TRACK[size_t(i)]);
        UiKit::box(light(team, 0.1), 7).paint_face(p, QRectF(c - QPointF(17, 14), QSizeF(34, 34)));
        UiKit::box(light(team, 0.5), 7, light(team, 0.8), 1).paint_face(p, QRectF(c - QPointF(17, 18), QSizeF(34, 34)));
        disc(p, c - QPointF(0, 1), 11, WHITE);
        // Marks cells 0, 13, 26 and 39 with the direction of travel. Looking one cell ahead stays
        // inside TRACK for these, but would run past the end for cell 51.
        if (i % 13 == 0) {
            const QPointF d = unit(cell_point(TRACK[size_t(i + 1)]) - c);
            fill(p, arrowhead(c - QPointF(0, 1), d, 6), dark(team, 0.1));
        }
    }
}

void AeroBoard::paint_launch_marks(QPainter& p) const {
    for (int t = 0; t < 4; ++t) {
        const QPointF l = point(t, 0);
        const QPointF first = point(t, 1);
        const QPointF d = unit(first - l);
        const QPointF n = normal(d);
        const QColor color = AeroTeams::color(t);
        const QPointF tip = l + 21 * d;
        fill(p, QPolygonF({tip, l - 17 * d + 18 * n, l - 17 * d - 18 * n}), color);
        // Stops 16 units short of the first ring cell's centre so the line does not reach its
        // middle.
        line(p, tip, first - 16 * d, color, 2.5);
        fill(p, arrowhead(l, d, 8), WHITE);
        text(p, "起飞", l - 12 * d + 30 * n, 11, true, dark(t, 0.2));  // i18n-skip
    }
}

void AeroBoard::paint_flight_lines(QPainter& p) const {
    for (int t = 0; t < 4; ++t) {
        const QPointF a = point(t, AeroMatch::FLIGHT_FROM);
        const QPointF b = point(t, AeroMatch::FLIGHT_TO);
        const QPointF d = unit(b - a);
        const QColor color = AeroTeams::color(t);
        // Eighteen dashes each fill 42 percent of their share of the line; the wider white stroke
        // beneath gives every dash a rim of 1.5 units.
        for (int j = 0; j < 18; ++j) {
            const QPointF from = a + (b - a) * (j / 18.0);
            const QPointF to = a + (b - a) * ((j + 0.42) / 18.0);
            line(p, from, to, WHITE, 6);
            line(p, from, to, color, 3);
        }
        fill(p, arrowhead(b - 23 * d, d, 8), color);
        disc(p, a, 10, color);
        text(p, "✦", a + QPointF(0, 4.5), 13, false, WHITE);
        text(p, "+12", a + (b - a) * 0.7 + 19 * normal(d) + QPointF(0, 4), 11, true, dark(t, 0.2));
    }
}

void AeroBoard::paint_hub(QPainter& p) const {
    disc(p, CENTER + QPointF(0, 4), 36, FRAME_RIM);
    disc(p, CENTER, 36, FRAME_FACE);
    ring(p, CENTER, 31, FRAME_RIM_LIGHT, 1.5);
    const std::array<QPointF, 4> outward{QPointF(0, -1), QPointF(1, 0), QPointF(0, 1), QPointF(-1, 0)};
    for (int t = 0; t < 4; ++t) {
        const QPointF d = outward[size_t(t)];
        const QPointF n = normal(d);
        const QPointF tip = CENTER + 25 * d;
        const QPointF back = CENTER - 2 * d;
        // Two halves in a darker and a lighter shade make each dart look folded along its middle.
        fill(p, QPolygonF({tip, CENTER + 8 * n, back}), dark(t, 0.12));
        fill(p, QPolygonF({tip, CENTER - 8 * n, back}), light(t, 0.2));
    }
    disc(p, CENTER, 6, WHITE);
    text(p, "HOME", CENTER + QPointF(0, 23), 8, true, INK);
}

// ---- per-frame layer ----

void AeroBoard::paintEvent(QPaintEvent*) {
    // The painters below use match_state and visual_pieces without testing them, so this return
    // has to come before them.
    if (!drawable()) return;
    if (_layer.isNull()) refresh_layer();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(jitter());
    // Only the frame's part of the still image: the rest of it is clear.
    const qreal s = board_scale();
    const QRectF frame = QRectF(board_origin() + FRAME_TOP_LEFT * s, DESIGN * s).intersected(QRectF(rect()));
    // The layer carries no pixel ratio of its own, so the source area is given in its pixels: a
    // layer 1500 wide on a widget 1000 wide means a factor of 1.5.
    const qreal density = _layer.width() / std::max(1.0, qreal(width()));
    const QRectF source(frame.topLeft() * density, frame.size() * density);
    p.drawImage(frame, _layer, source);
    p.translate(board_origin());
    p.scale(board_scale(), board_scale());
    // The order sets what covers what: route and effects lie under the planes, captions above
    // them.
    paint_turn_marker(p);
    paint_route_preview(p);
    paint_ripples_and_particles(p);
    paint_planes(p);
    paint_captions(p);
}

void AeroBoard::paint_ripples_and_particles(QPainter& p) const {
    p.setBrush(Qt::NoBrush);
    for (const Ripple& ripple : ripples) {
        const double t = ripple.age / ripple.duration;
        // Over its life a ripple grows from radius 12 to 82 while its line thins from 5 to 1 and
        // fades out.
        p.setPen(QPen(alpha(ripple.color, 1 - t), 1 + 4 * (1 - t)));
        p.drawEllipse(ripple.pos, 12 + 70 * t, 12 + 70 * t);
    }
    p.setPen(Qt::NoPen);
    for (const Particle& particle : particles) {
        const double left = particle.max > 0 ? particle.life / particle.max : 0;
        const QColor color = alpha(particle.color, std::clamp(left, 0.0, 1.0));
        if (particle.confetti) {
            p.save();
            p.translate(particle.pos);
            // Confetti has a fixed size, so its random radius serves as a starting angle that
            // keeps the pieces from turning in step.
            p.rotate((3 * clock + particle.radius) * 180 / M_PI);
            p.fillRect(QRectF(-3, -5, 6, 10), color);
            p.restore();
        } else {
            const qreal r = particle.radius * std::clamp(left, 0.2, 1.0);
            p.setBrush(color);
            p.drawEllipse(particle.pos, r, r);
        }
    }
}

void AeroBoard::paint_captions(QPainter& p) const {
    for (const FloatingCaption& c : captions) {
        // Stays at full strength until the last third of a second, then fades.
        const double a = std::min(1.0, 3 * (CAPTION_S - c.age));
        if (a <= 0) continue;
        const QPointF at = c.pos - QPointF(0, 40 + 25 * c.age);
        const AeroTextFit line = AeroTextFit::fit(c.text, true, 22, 1e9, 22);
        const qreal w = line.width() + 36;
        UiKit::box(QColor::fromRgbF(0.12f, 0.16f, 0.22f, float(0.92 * a)), 15)
            .paint_face(p, QRectF(at.x() - w / 2, at.y() - 27, w, 43));
        p.setPen(alpha(QColor(0xff, 0xf3, 0xd6), a));
        line.draw(p, at + QPointF(0, 3));
    }
}

void AeroBoard::paint_turn_marker(QPainter& p) const {
    const int team = match_state->turn;
    if (!team_active(team)) return;
    disc(p, HANGARS[size_t(team)] + QPointF(67, -64), 4 + std::sin(3 * clock), AeroTeams::color(team));
}

void AeroBoard::paint_route_preview(QPainter& p) const {
    // hovered changes only with the mouse or a new move, so turn and phase are checked again here;
    // the turn may pass while the pointer rests.
    if (!interaction_enabled || hovered < 0 || hovered > 3 || local_team < 0 ||
        match_state->phase != AeroMatch::Phase::Choose || match_state->turn != local_team)
        return;
    const AeroPlan plan = match_state->plan(hovered);
    if (plan.empty() || plan.route_size == 0) return;
    QPolygonF route;
    route << plane_position(local_team, hovered);
    for (size_t i = 0; i < plan.route_size; ++i) route << point(local_team, plan.route[i], hovered);
    const QColor color = alpha(AeroTeams::color(local_team), 0.5);
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(route);
    p.drawEllipse(route.back(), 22, 22);
}

// Works in three passes: halos under the selectable planes, then all resting planes, then the
// moving one on top. Gathering the planes first keeps a halo from covering a neighbour.
void AeroBoard::paint_planes(QPainter& p) {
    struct Resting {
        int team, piece;
        QPointF at;
        bool in_hangar;
    };
    // Four teams of four planes fill this at most exactly, so count cannot run past the end.
    std::array<Resting, 16> resting{};
    size_t count = 0;
    std::array<bool, 4> pickable{};
    for (int piece = 0; piece < 4; ++piece) pickable[size_t(piece)] = is_pickable(local_team, piece);
    for (int team = 0; team < 4; ++team) {
        if (!team_active(team)) continue;
        for (int piece = 0; piece < 4; ++piece) {
            if (team == moving_team && piece == moving_piece) continue;
            const int progress = (*visual_pieces)[size_t(team)][size_t(piece)];
            if (progress >= AeroMatch::FINISH) continue;
            const QPointF at = plane_position(team, piece);
            resting[count++] = {team, piece, at, progress < 0};
            if (team == local_team && pickable[size_t(piece)]) {
                const qreal r = 27 + 2 * std::sin(4 * clock);
                disc(p, at, r, alpha(WHITE, 0.75));
                ring(p, at, r, AeroTeams::color(team), 2.5);
                if (progress < 0) text(p, "点击起飞", at + QPointF(0, 45), 13, true, AeroTeams::color(team));  // i18n-skip
            }
        }
    }
    // Planes at rest are cached pictures put down in device pixels, each with its turning propeller.
    const QTransform world = p.worldTransform();
    // The length of the transformed x axis is the painter's scale; times the device ratio it gives
    // the real pixels for one design unit.
    const qreal pixels_per_unit = std::hypot(world.m11(), world.m12()) * devicePixelRatioF();
    // With the transform cleared, the pictures are put down at their own size without being scaled
    // again. Positions go through the saved transform instead, and it is restored before the
    // moving plane is painted.
    p.setWorldTransform(QTransform());
    for (size_t i = 0; i < count; ++i) {
        const Resting& plane = resting[i];
        const qreal scale = plane.in_hangar ? 0.9 : 0.76;
        const QPixmap& sprite = plane_sprite(plane.team, plane.piece + 1, plane.in_hangar, pixels_per_unit);
        const QPointF device_at = world.map(plane.at);
        const qreal half = sprite.width() / sprite.devicePixelRatio() / 2;
        p.drawPixmap(QPointF(device_at.x() - half, device_at.y() - half), sprite);
        // The painter has no transform at this point, so the propeller is given the saved one to
        // map itself.
        paint_propeller(p, world, plane.at, HEADINGS[size_t(plane.team)], scale, 0);
    }
    p.setWorldTransform(world);
    if (moving_team >= 0 && moving_team < 4 && moving_piece >= 0 && moving_piece < 4)
        paint_plane(p, moving_team, moving_piece + 1, moving_position, moving_angle, 1.0, moving_height, true);
}

// Returns the cached picture of a resting plane, painting it on first use. A change of density
// empties the whole cache, since the pictures fit one pixel scale only. The propeller is left out
// because it turns every frame.
const QPixmap& AeroBoard::plane_sprite(int team, int number, bool in_hangar, qreal pixels_per_unit) {
    if (pixels_per_unit != _sprite_density) {
        for (QPixmap& sprite : _sprites) sprite = QPixmap();
        _sprite_density = pixels_per_unit;
    }
    // Two pictures for each plane: team 1, number 2 on the track is slot 10, and team 3, number 4
    // in the hangar is slot 31.
    QPixmap& sprite = _sprites[size_t((team * 4 + number - 1) * 2 + (in_hangar ? 1 : 0))];
    if (!sprite.isNull()) return sprite;
    const qreal scale = in_hangar ? 0.9 : 0.76;
    // Reach of the plane, its shadow and its lift around its ground point, in design units.
    const qreal reach = 40 * scale;
    const qreal ratio = devicePixelRatioF();
    // A hangar plane reaches 36 units, so at 2 pixels per unit the picture is 144 pixels wide.
    const int side = std::max(2, int(std::ceil(2 * reach * pixels_per_unit)));
    sprite = QPixmap(side, side);
    sprite.setDevicePixelRatio(ratio);
    sprite.fill(Qt::transparent);
    QPainter s(&sprite);
    s.setRenderHint(QPainter::Antialiasing);
    s.setRenderHint(QPainter::TextAntialiasing);
    // Setting the pixel ratio makes the painter count in logical units, so the ratio is divided
    // out here.
    const qreal logical_unit = pixels_per_unit / ratio;
    s.translate(side / ratio / 2, side / ratio / 2);
    s.scale(logical_unit, logical_unit);
    paint_plane(s, team, number, {0, 0}, HEADINGS[size_t(team)], scale, 0, false);
    s.end();
    return sprite;
}

void AeroBoard::paint_plane(QPainter& p, int team, int number, QPointF at, qreal heading, qreal scale, qreal height,
                            bool propeller) const {
    const QColor color = AeroTeams::color(team);
    auto frame = [&](QPointF origin) {
        QTransform t;
        t.translate(origin.x(), origin.y());
        t.rotateRadians(heading);
        t.scale(scale, scale);
        return t;
    };
    p.save();
    p.setPen(Qt::NoPen);
    // The shadow stays at ground level and grows fainter once the plane is off the ground, which
    // makes the height readable.
    p.setBrush(QColor::fromRgbF(0.1f, 0.1f, 0.15f, height > 0.5 ? 0.1f : 0.18f));
    p.drawPolygon(frame(at + QPointF(3, 7)).map(silhouette()));
    p.setBrush(AeroTeams::darkened(color, 0.3));
    p.drawPolygon(frame(at - QPointF(0, height)).map(silhouette()));

    // The top lies 2 units above the dark copy, which remains visible below it as the plane's
    // side.
    p.setTransform(frame(at - QPointF(0, height + 2)), true);
    p.setBrush(color);
    p.drawPolygon(silhouette());
    const QColor stripe = AeroTeams::lightened(color, 0.55);
    p.setPen(QPen(stripe, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -20), QPointF(0, 16));
    p.drawLine(QPointF(-21, 7), QPointF(-8, 1));
    p.drawLine(QPointF(8, 1), QPointF(21, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x24, 0x3a, 0x4a));
    p.drawRoundedRect(QRectF(-3.5, -22, 7, 9), 3, 3);
    p.setPen(WHITE);
    AeroTextFit::fit(QString::number(number), true, 8, 1e9, 8).draw(p, {0, 14 + 3});
    p.restore();
    // The painter's transform is back to the caller's after the restore, so no further mapping is
    // needed.
    if (propeller) paint_propeller(p, QTransform(), at, heading, scale, height);
}

void AeroBoard::paint_propeller(QPainter& p, const QTransform& to_target, QPointF at, qreal heading, qreal scale,
                                qreal height) const {
    // The half length swings between 5 and 10, which looks like a blade spinning seen from above.
    const qreal half = 10 * (0.5 + 0.5 * std::abs(std::sin(34 * clock)));
    QTransform t;
    t.translate(at.x(), at.y() - height - 2);
    t.rotateRadians(heading);
    t.scale(scale, scale);
    // The order matters: the plane's own turn and scale apply first, then the mapping to the
    // target.
    t *= to_target;
    // A filled bar: far cheaper than stroking a line with caps, sixteen times a frame.
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(WHITE, 0.8));
    p.drawPolygon(t.map(QPolygonF(QRectF(-half, -25.25, 2 * half, 2.5))));
}

// ---- input ----

void AeroBoard::mouseMoveEvent(QMouseEvent* event) {
    hovered = piece_at(to_design(event->position()));
    QWidget::mouseMoveEvent(event);
}

void AeroBoard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int piece = piece_at(to_design(event->position()));
        if (piece >= 0) {
            event->accept();
            // Only announces the choice; no plane moves until animate_move or sync is called.
            emit piece_selected(piece);
            return;
        }
    }
    // Clicks that hit no selectable plane are left for the parent widget.
    event->ignore();
}

void AeroBoard::leaveEvent(QEvent*) { hovered = -1; }

}  // namespace jz
