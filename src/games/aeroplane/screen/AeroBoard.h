#pragma once
// The aeroplane chess board: the cross-shaped ring of 52 cells, the four hangars, launch spots and
// home columns, the planes, the route preview of the plane under the pointer and the picking of a
// plane by the local player. It reads an `AeroMatch` and never changes it: it draws its own copy of
// the positions (`visual_pieces`) and reports a pick through `piece_selected`.
//
// All geometry is in design units (the frame spans x 27..773, y 16..786), mapped uniformly and
// centred into the widget. Two layers: a still image (frame, hangars, ring, markings, hub) drawn
// once per `sync()` or size change at the device's pixel density, and a per-frame layer on top.
//
// Motion: short-lived effects (ripples, sparks, confetti, captions, the flying plane's trail, a
// shake of the whole board) and the animation of a move, hop by hop, with captions and sounds. The
// animation is a timeline stepped by the board's own frame update, so it only ever changes what
// the board draws; its completion callback never outlives the board.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "AeroMatch.h"
#include "AeroTeams.h"
#include "AeroTimeline.h"
#include "FrameNode.h"
#include "GameRandom.h"

namespace jz {

class AeroBoard : public QWidget, public FrameNode {
    Q_OBJECT
public:
    static inline const std::array<QColor, 4>& COLORS = AeroTeams::COLORS;
    static constexpr const std::array<const char*, 4>& NAMES = AeroTeams::NAMES;
    static inline const std::array<QPointF, 4> HANGARS{QPointF(175, 175), QPointF(625, 175), QPointF(625, 625),
                                                        QPointF(175, 625)};
    static constexpr std::array<QPoint, 4> LAUNCH{QPoint(0, 5), QPoint(11, 0), QPoint(16, 11), QPoint(5, 16)};
    static constexpr std::array<qreal, 4> HEADINGS{-0.3, 0.7, 2.8, -1.4};
    static const std::array<QPoint, 52> TRACK;
    static constexpr QSizeF DESIGN{746, 770};
    static constexpr QPointF FRAME_TOP_LEFT{27, 16};
    static constexpr QPointF CENTER{400, 400};
    static constexpr int MAX_LAYER_SIDE = 2048;
    static constexpr qreal PICK_RADIUS = 34;
    static inline const QColor CAPTURE_GOLD{0xf2, 0xc0, 0x5b};
    static constexpr double CAPTION_S = 1.6;
    static constexpr double RIPPLE_S = 0.75;
    static constexpr double TRAIL_EVERY_S = 0.035;

    struct Particle {
        QPointF pos;
        QPointF vel;  // units per second
        double life = 0;
        double max = 0;
        QColor color;
        qreal radius = 0;
        bool confetti = false;
    };
    struct Ripple {
        QPointF pos;
        QColor color;
        double age = 0;
        double duration = RIPPLE_S;
    };
    struct FloatingCaption {
        QPointF pos;  // the point it was given; it shows 40 units above
        QString text;
        double age = 0;
    };
    // One hop of a move: its time, peak, caption, sound and burst kind (empty: none).
    struct HopKind {
        double duration;
        qreal altitude;
        const char* caption;
        const char* sound;
        const char* burst;
    };
    static const HopKind LAUNCH_HOP, FLIGHT_HOP, JUMP_HOP, STEP_HOP;
    static const HopKind& hop_kind(int previous, int progress);

    explicit AeroBoard(FrameClock& clock, QWidget* parent = nullptr);

    // Geometry, without side effects.
    static QPointF cell_point(QPoint cell);
    static QPointF point(int team, int progress, int piece = 0);
    QPointF plane_position(int team, int piece) const;
    static QPointF project(QPointF at) { return at; }
    qreal board_scale() const;
    QPointF board_origin() const;
    QPointF to_design(QPointF widget_point) const;
    // The still image's pixel size for a board of `size` at `density` (capped at 2048 a side).
    static QSize layer_size(QSizeF size, qreal density);

    // Takes the match's positions and has the still layer drawn again (when what it shows changed).
    void sync();
    // The pickable pieces: `allowed_pieces` in room mode, else the match's legal planes.
    std::vector<int> selection() const;
    // The pickable piece nearest to a design point within 34 units, or -1.
    int piece_at(QPointF design_point) const;
    bool is_pickable(int team, int piece) const;
    // What a hangar shows: the first 8 characters of the team's name, and "你的机库", "AIRPORT" or "未入座".
    QString hangar_name(int team) const;
    QString hangar_label(int team) const;
    // How many times the still layer has been drawn.
    int layer_renders() const { return _layer_renders; }
    const QImage& layer() const { return _layer; }

    // A ripple and a burst of particles at a design point ("capture" also shakes the board).
    void burst(QPointF pos, const QColor& color, const QString& kind = "landing");
    // A caption floating up from 40 units above a design point for 1.6 s.
    void caption(QPointF pos, const QString& text);
    // Flies the plane of `moving_team` and `moving_piece` between two design points.
    void _hop(QPointF from, QPointF to, double duration, double altitude, std::function<void()> done = {});
    // Plays one move from the positions in `visual_pieces`, then syncs; interaction is off meanwhile.
    void animate_move(const AeroPlan& result, std::function<void()> done = {});
    bool animating() const { return _timeline.busy(); }
    // Effects by `dt` seconds: shake, particles, ripples, captions, trail; then the animation.
    void advance(double dt);

    void tick(int64_t now_ms) override;

    std::vector<Particle> particles;
    std::vector<Ripple> ripples;
    std::vector<FloatingCaption> captions;

    // Read every frame; the screens set them.
    const AeroMatch* match_state = nullptr;
    std::optional<AeroMatch::Pieces> visual_pieces;
    double clock = 0;
    int moving_team = -1;
    int moving_piece = -1;
    QPointF moving_position;
    qreal moving_angle = 0;
    qreal moving_height = 0;
    qreal shake = 0;
    int hovered = -1;
    bool interaction_enabled = true;
    int local_team = 0;
    bool room_choices = false;
    std::vector<int> allowed_pieces;
    std::array<QString, 4> team_names{NAMES[0], NAMES[1], NAMES[2], NAMES[3]};

signals:
    void piece_selected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool drawable() const { return match_state && visual_pieces.has_value(); }
    bool team_active(int team) const;
    QPointF jitter() const;
    // Draws the still layer again unless what it shows is unchanged.
    void refresh_layer();
    QString layer_signature() const;

    void paint_layer(QPainter& p) const;
    void paint_hangars(QPainter& p) const;
    void paint_home_columns(QPainter& p) const;
    void paint_ring(QPainter& p) const;
    void paint_launch_marks(QPainter& p) const;
    void paint_flight_lines(QPainter& p) const;
    void paint_hub(QPainter& p) const;

    void paint_turn_marker(QPainter& p) const;
    void paint_route_preview(QPainter& p) const;
    void paint_planes(QPainter& p);
    // A hop of the flying plane from wherever it stands when the step starts.
    AeroTimeline::Step hop_to(QPointF to, double duration, qreal altitude, std::function<void()> end);
    void paint_ripples_and_particles(QPainter& p) const;
    void paint_captions(QPainter& p) const;
    // The picture of a plane at rest (all but its propeller) at that many device pixels per unit.
    const QPixmap& plane_sprite(int team, int number, bool in_hangar, qreal pixels_per_unit);
    // The whole plane in design units: shadow, underside and body lifted by `height`, optionally the propeller.
    void paint_plane(QPainter& p, int team, int number, QPointF at, qreal heading, qreal scale, qreal height,
                     bool propeller) const;
    // The propeller's bar, its plane's units mapped by `to_target` onto the painter as it stands.
    void paint_propeller(QPainter& p, const QTransform& to_target, QPointF at, qreal heading, qreal scale,
                         qreal height) const;

    QImage _layer;
    QString _layer_key;
    int _layer_renders = 0;
    int64_t _last_ms = -1;
    std::array<QPixmap, 32> _sprites;  // by team, number and whether in the hangar
    qreal _sprite_density = 0;
    AeroTimeline _timeline;
    GameRandom _random;
    double _trail_timer = 0;
};

}  // namespace jz
