/*
 * Paints a four-seat mahjong table from the view last passed to render(), along with the two short
 * animations on it, the deal and the drop of a new discard. The setters, render() and the deal
 * calls store state and go through changed(), which discards the cached picture and asks for a
 * repaint; tick() then decides per frame how much to repaint. While a deal is set or a discard
 * drops, paintEvent() draws the scene directly, otherwise it reuses the cache and adds only the
 * bobbing marker. Geometry comes from the widget's height and the stored layout, and the bounds
 * functions use the same slot functions as the painting. Deal flights and settled tiles split the
 * work by deal_progress(), so a hidden tile is drawn by one or the other.
 */
#include "MahjongTable2D.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "JsonRead.h"
#include "PackagedFiles.h"
#include "I18n.h"
#include "MahjongTile.h"
#include "WildMark.h"
#include "BoxStyle.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr int GAME_OVER = 4;
// Lives at file scope because player() returns a reference to it when a seat has no usable record.
const json EMPTY_RECORD = json::object();

QPainterPath rounded(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Gives -1 when no id can be read; paint_line() turns that into a face-down tile, while a river
// shows it as a blank face.
int tile_of(const json& value) { return static_cast<int>(whole_number(value, -1, 999).value_or(-1)); }

// A seat that cannot be read becomes -1, which matches none of the local seats 0 to 3.
int seat_field(const json& record, std::string_view key) {
    return static_cast<int>(read_whole(record, key, -2, 3).value_or(-1));
}

QFont bold_font(int pixel_size) {
    QFont font = UiKit::font(true);
    // Qt accepts only pixel sizes above 0, and a very small table would round the compass fonts
    // down to 0.
    font.setPixelSize(std::max(1, pixel_size));
    return font;
}

QString translated(const char* source) { return QString::fromStdString(I18n::text(source)); }

}  // namespace

MahjongTable2D::MahjongTable2D(FrameClock& clock, QWidget* parent) : QWidget(parent), FrameNode(clock) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt does not clear the background with this attribute, so each full paint has to cover the
    // whole widget; paint_scene() starts with a fill for that reason.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MahjongTable2D::set_layout(const TableLayout& layout) {
    _layout = layout;
    changed();
}

void MahjongTable2D::set_timer(int seconds) {
    // The countdown is part of the cached picture, so an unchanged second must not throw the cache
    // away.
    if (seconds == _timer_seconds) return;
    _timer_seconds = seconds;
    changed();
}

void MahjongTable2D::render(const json& view, int seconds) {
    // Anything but an object becomes an empty object, which the painters treat as "no view": frame
    // and compass only.
    _view = view.is_object() ? view : json::object();
    _timer_seconds = seconds;
    const json last = read_record(_view, "last_discard");
    const int last_seat = last.empty() ? -1 : seat_field(last, "seat");
    for (int seat = 0; seat < 4; ++seat) {
        const int count = static_cast<int>(read_list(player(seat), "discards").size());
        const int before = _discard_counts[size_t(seat)];
        _discard_counts[size_t(seat)] = count;
        // Counts start at -1, so the first view starts no drop even if its rivers are full. Going
        // from 5 to 6 discards starts one if the last discard names this seat; going from 5 to 7
        // or shrinking to 4 only stores the new count.
        if (before >= 0 && count == before + 1 && last_seat == seat) {
            _drop_seat = seat;
            _drop_started = now_ms();
        }
    }
    changed();
}

void MahjongTable2D::set_background_rect(const QRect& rect) {
    _background_rect = rect;
    changed();
}

void MahjongTable2D::start_deal(int dealer) {
    // The remainder keeps its sign in C++, so the dealer is wrapped twice: -1 gives -1, then 3,
    // then 3.
    _deal = Deal{now_ms(), ((dealer % 4) + 4) % 4};
    changed();
}

void MahjongTable2D::clear_deal() {
    _deal.reset();
    changed();
}

bool MahjongTable2D::deal_active() const { return _deal && now_ms() - _deal->start < DEAL_MS; }

// Deals one tile at a time around the table from the dealer, then one extra to the dealer. With
// dealer 2, step 0 is seat 2 index 0, step 5 is seat 3 index 1, and step 52 is seat 2 index 13.
// The loop covers 52 steps, 13 for each seat.
std::vector<MahjongTable2D::DealStep> MahjongTable2D::deal_order(int dealer) {
    dealer = ((dealer % 4) + 4) % 4;
    std::vector<DealStep> steps;
    steps.reserve(DEAL_STEPS);
    for (int k = 0; k < DEAL_STEPS - 1; ++k) steps.emplace_back((dealer + k) % 4, k / 4);
    steps.emplace_back(dealer, 13);
    return steps;
}

qreal MahjongTable2D::deal_progress(int step) const {
    if (!_deal) return 1.0;
    // Each step leaves 36 ms after the one before and flies for 260 ms. At 100 ms into the deal,
    // step 0 is at 100 / 260 = 0.38 and step 5 at (100 - 180) / 260 = -0.31, still waiting. The
    // clamp makes an arrived tile exactly 1, which concealed_shown() and paint_deal() compare
    // against.
    const qreal p = qreal(now_ms() - _deal->start - int64_t(step) * DEAL_STEP_MS) / DEAL_FLY_MS;
    return std::clamp(p, -1.0, 1.0);
}

bool MahjongTable2D::is_dropping(int seat) const {
    // The check for a negative seat matters because _drop_seat is itself -1 until the first drop.
    return seat >= 0 && seat == _drop_seat && now_ms() - _drop_started < DROP_MS;
}

QSizeF MahjongTable2D::tile_size() const {
    const qreal t = height() * TILE_HEIGHT_RATIO;
    return {t * TILE_ASPECT, t};
}

qreal MahjongTable2D::compass_half() const { return 1.35 * tile_size().height(); }

// Qt applies the last transform call to a point first: the slot is placed below the compass as for
// seat 0, then turned about the centre to its seat. The first tile's left edge lines up with the
// compass edge, and rows grow outwards; index 9 lands in column 2 of row 1.
QTransform MahjongTable2D::discard_transform(int seat, int index) const {
    const QSizeF tile = tile_size();
    const qreal w = tile.width(), t = tile.height(), h = compass_half();
    const int col = index % DISCARD_COLS, row = index / DISCARD_COLS;
    QTransform frame;
    frame.translate(_layout.center.x(), _layout.center.y());
    frame.rotate(seat_angle(seat));
    frame.translate(-h + w / 2 + col * (w + DISCARD_GAP), h + t / 2 + row * (t + DISCARD_GAP));
    return frame;
}

QRectF MahjongTable2D::river_bounds(int seat) const {
    const QSizeF tile = tile_size();
    const QRectF one(-tile.width() / 2, -tile.height() / 2, tile.width(), tile.height());
    QRectF bounds;
    const int count = static_cast<int>(read_list(player(seat), "discards").size());
    // Uniting with a null rectangle returns the other one, so the empty start does not pull the
    // origin into the bounds. Slots are taken at rest, without the lift of a dropping tile.
    for (int i = 0; i < count; ++i) bounds |= discard_transform(seat, i).mapRect(one);
    return bounds;
}

// Covers the full line even during a deal, since line_slots() does not look at which tiles have
// arrived.
QRectF MahjongTable2D::line_bounds(int seat) const {
    // Each slot as a square of a tile's height, whichever way the seat's tiles stand.
    const qreal t = tile_size().height();
    const LineSlots line = line_slots(seat);
    QRectF bounds;
    auto add = [&](QPointF at) { bounds |= QRectF(at.x() - t / 2, at.y() - t / 2, t, t); };
    for (const QPointF& at : line.concealed) add(at);
    for (const auto& [at, tile] : line.melds) add(at);
    return bounds;
}

QRectF MahjongTable2D::face_rect(const QRectF& rect) {
    const qreal dx = rect.width() * 0.045, dy = rect.height() * 0.035;
    return rect.adjusted(dx, dy, -dx, -dy);
}

// The cache is shared by all callers and has no lock, and QPixmap belongs to the GUI thread, so
// call this from there.
QPixmap MahjongTable2D::face_texture(int tile_id) {
    static QHash<int, QPixmap> cut;
    if (tile_id < 0) return {};
    auto found = cut.constFind(tile_id);
    if (found != cut.constEnd()) return *found;
    QPixmap face;
    const std::string file = packaged_path(MahjongTile::get_texture_path(tile_id));
    QImage picture;
    if (!file.empty() && picture.load(QString::fromStdString(file))) {
        // For a picture of 233 by 294 pixels this cuts 201 by 255 pixels starting at (16, 15);
        // other sizes scale in proportion.
        const QRectF region(FACE_LEFT * picture.width(), FACE_TOP * picture.height(), FACE_WIDTH * picture.width(),
                            FACE_HEIGHT * picture.height());
        face = QPixmap::fromImage(picture.copy(region.toRect()));
    }
    // A null face is stored too, so a picture that is absent or fails to load is tried only once.
    cut.insert(tile_id, face);
    return face;
}

QPixmap MahjongTable2D::face_picture(int tile_id, QSize size) {
    // Smooth downscaling once per size keeps small faces crisp and painting cheap.
    static QHash<quint64, QPixmap> scaled;
    if (size.isEmpty()) return {};
    const QPixmap face = face_texture(tile_id);
    if (face.isNull()) return {};
    // Packs the id into the upper 32 bits, then 16 bits each for width and height, so the same
    // tile at another size is a separate entry.
    const quint64 key = (quint64(uint32_t(tile_id)) << 32) | (quint64(size.width() & 0xffff) << 16) |
                        quint64(size.height() & 0xffff);
    auto found = scaled.constFind(key);
    if (found != scaled.constEnd()) return *found;
    if (scaled.size() > 1024) scaled.clear();  // many window sizes: start over rather than grow
    const QPixmap picture = face.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.insert(key, picture);
    return picture;
}

int MahjongTable2D::wildcard_id() const {
    return static_cast<int>(read_whole(read_record(_view, "wildcard"), "tileId", -1, 999).value_or(-1));
}

bool MahjongTable2D::setup_form() const { return read_bool(_view, "setup"); }

// True also for an empty view and during setup, so the compass then lights no seat and shows no
// countdown.
bool MahjongTable2D::over() const {
    return _view.empty() || setup_form() || read_whole(_view, "phase", 0, 99).value_or(-1) == GAME_OVER;
}

const json& MahjongTable2D::player(int seat) const {
    const json* players = field(_view, "players");
    // A negative seat turns into a huge size_t and fails the same bounds check. The returned
    // reference may point into _view, so it must not be kept across a render().
    if (!players || !players->is_array() || size_t(seat) >= players->size()) return EMPTY_RECORD;
    const json& record = (*players)[size_t(seat)];
    return record.is_object() ? record : EMPTY_RECORD;
}

int MahjongTable2D::concealed_count(int seat) const {
    return static_cast<int>(read_whole(player(seat), "concealed", 0, 64).value_or(0));
}

// Lays out hidden tiles first, then melds, along the seat's edge of the table, centred where the
// range allows. Seat 0 gets an empty result because its hand is not painted here.
MahjongTable2D::LineSlots MahjongTable2D::line_slots(int seat) const {
    LineSlots line;
    if (seat < 1 || seat > 3) return line;
    const qreal w = tile_size().width();
    const int concealed = concealed_count(seat);
    const json melds = read_list(player(seat), "melds");
    int meld_tiles = 0, meld_count = 0;
    for (const json& meld : melds) {
        meld_tiles += static_cast<int>(read_list(meld, "tiles").size());
        ++meld_count;
    }
    qreal step = w + 1, meld_gap = 10, set_gap = 6;
    qreal length = concealed * step;
    // One gap separates hidden tiles from melds, and a smaller one stands between melds, hence one
    // fewer than there are melds.
    if (meld_count > 0) length += meld_gap + meld_tiles * step + (meld_count - 1) * set_gap;

    const bool across = seat == 2;
    qreal low = across ? _layout.top_min_x : _layout.side_min_y;
    qreal high = across ? _layout.top_max_x : _layout.side_max_y;
    const qreal range = high - low;
    // A line that is too long shrinks its steps and gaps by one factor: 600 pixels in a range of
    // 540 give 0.9, so a step of 40 becomes 36. Tiles keep their painted size and overlap instead.
    if (length > range && length > 0 && range > 0) {
        const qreal squeeze = range / length;
        step *= squeeze, meld_gap *= squeeze, set_gap *= squeeze;
        length = range;
    }
    const qreal anchor = across ? width() / 2.0 : _layout.center.y();
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // requires; a line with no room then starts at the low end.
    const qreal start = std::clamp(anchor - length / 2, low, std::max(low, high - length));
    // Seat 3 walks up the screen, seat 1 down and seat 2 to the right, so each line starts at the
    // seat's own right hand, with the melds ending at its left.
    const qreal dir = seat == 3 ? -1 : 1;
    qreal walk = seat == 3 ? start + length : start;
    auto at = [&](qreal along) {
        if (seat == 1) return QPointF(_layout.right_x, along);
        if (seat == 2) return QPointF(along, _layout.top_y);
        return QPointF(_layout.left_x, along);
    };
    for (int i = 0; i < concealed; ++i) {
        line.concealed.push_back(at(walk + dir * step / 2));
        walk += dir * step;
    }
    if (meld_count > 0) walk += dir * meld_gap;
    for (const json& meld : melds) {
        for (const json& tile : read_list(meld, "tiles")) {
            line.melds.emplace_back(at(walk + dir * step / 2), tile_of(tile));
            walk += dir * step;
        }
        // The gap after the last meld is not in the computed length, but no slot follows it.
        walk += dir * set_gap;
    }
    return line;
}

qreal MahjongTable2D::ease_in_out(qreal p) { return p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p); }

void MahjongTable2D::tick(int64_t now) {
    const bool moving = !_view.empty() && (_deal || is_dropping(_drop_seat));
    // One more full repaint after motion stops shows the resting table; without it the last moving
    // frame would stay on screen outside the marker's band.
    if (moving || _was_moving) {
        update();
    } else if (!_view.empty() && newest_discard().first >= 0) {
        // Only the marker bobs: repaint its band over the cached table.
        const QPointF tip = marker_tip(now);
        // The tip swings 3 pixels either way, so the previously painted marker is at most 6 pixels
        // off. The band reaches 20 above and 10 below the tip, enough to cover both the old
        // 12-pixel triangle and the new one.
        update(QRectF(tip.x() - 10, tip.y() - 20, 20, 30).toAlignedRect());
    }
    _was_moving = moving;
    // Painting takes the uncached path as long as _deal is set, even past its duration, so this
    // reset is what returns a finished deal to the cache.
    if (_deal && !deal_active()) _deal.reset();
}

void MahjongTable2D::changed() {
    _cache = QPixmap();
    update();
}

void MahjongTable2D::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Tile sizes follow the widget's height, so the old picture cannot be reused; Qt schedules the
    // repaint for a resize itself.
    _cache = QPixmap();
}

void MahjongTable2D::paintEvent(QPaintEvent*) {
    const int64_t now = now_ms();
    QPainter p(this);
    if (_deal || is_dropping(_drop_seat)) {
        paint_scene(p, now);
    } else {
        // Everything but the marker stands still: paint it once and reuse it every frame.
        const qreal ratio = devicePixelRatioF();
        // The cache holds device pixels, so moving to a screen with another pixel ratio also
        // rebuilds it.
        if (_cache.isNull() || _cache.size() != size() * ratio) {
            _cache = QPixmap(size() * ratio);
            _cache.setDevicePixelRatio(ratio);
            QPainter cache(&_cache);
            paint_scene(cache, now);
        }
        p.drawPixmap(0, 0, _cache);
    }
    p.setRenderHint(QPainter::Antialiasing);
    if (!_view.empty()) paint_marker(p, now);
}

// Draws from back to front, with deal flights last so that they pass over rivers and lines. It is
// used for both the widget and the cache, so the marker, which moves every frame, must stay out of
// it.
void MahjongTable2D::paint_scene(QPainter& p, int64_t now) const {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), FRAME);
    paint_frame(p);
    paint_compass(p);
    if (_view.empty()) return;
    for (int seat = 0; seat < 4; ++seat) {
        paint_river(p, seat, now);
        if (seat > 0) paint_line(p, seat);
    }
    paint_deal(p);
}

void MahjongTable2D::paint_frame(QPainter& p) const {
    const QRectF bounds = _background_rect.isEmpty() ? QRectF(rect()) : QRectF(_background_rect);
    p.fillRect(bounds, FRAME);
    p.setPen(QPen(FRAME_DARK, 3));
    p.setBrush(Qt::NoBrush);
    // Insetting by half the 3-pixel pen keeps the whole stroke inside the bounds.
    p.drawRect(bounds.adjusted(1.5, 1.5, -1.5, -1.5));
    const QRectF felt = bounds.adjusted(FRAME_WIDTH, FRAME_WIDTH, -FRAME_WIDTH, -FRAME_WIDTH);
    const BoxStyle box = UiKit::box(FELT, 18, FELT_EDGE, 4, 6, QColor::fromRgbF(0, 0, 0, 0.35f));
    box.paint_shadow(p, felt);
    box.paint_face(p, felt);
}

void MahjongTable2D::paint_compass(QPainter& p) const {
    const qreal h = compass_half();
    const QPointF c = _layout.center;
    const QRectF square(c.x() - h, c.y() - h, 2 * h, 2 * h);
    const BoxStyle rim = UiKit::box(GOLD, 10, Qt::transparent, 0, 5, QColor::fromRgbF(0, 0, 0, 0.35f));
    rim.paint_shadow(p, square);
    rim.paint_face(p, square);
    UiKit::box(PLATE, 8).paint_face(p, square.adjusted(5, 5, -5, -5));

    const bool is_over = over();
    const bool winds = !_view.empty() && !setup_form();
    const int current = seat_field(_view, "current_seat");
    // A dealer that cannot be read counts as seat 0, which keeps the wind index below in range.
    const int dealer = std::max(0, seat_field(_view, "dealer_seat"));
    const QFont wind_font = bold_font(int(0.24 * h));
    for (int seat = 0; seat < 4; ++seat) {
        const bool lit = seat == current && !is_over;
        p.save();
        // Each seat's bar and wind are drawn at the bottom edge of the compass in a turned
        // coordinate system, so one set of offsets serves all four sides.
        p.translate(c);
        p.rotate(seat_angle(seat));
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? GOLD : BAR_IDLE);
        p.drawRoundedRect(QRectF(-0.62 * h, h - 13, 1.24 * h, 6), 2, 2);
        if (winds) {
            // The dealer gets the first wind and the following seats the next ones: with dealer 2,
            // seat 1 has index (1 - 2 + 4) % 4 = 3.
            const QString name = translated(WIND_NAMES[(seat - dealer + 4) % 4]);
            p.setFont(wind_font);
            p.setPen(lit ? GOLD : WIND_IDLE);
            const qreal text_width = QFontMetricsF(wind_font).horizontalAdvance(name);
            p.drawText(QPointF(-text_width / 2, h - 18), name);
        }
        p.restore();
    }
    if (_timer_seconds <= 0 || is_over) return;
    const QFont digits = bold_font(int(0.62 * h));
    const QFontMetricsF metrics(digits);
    const QString text = countdown_text(_timer_seconds);
    QPainterPath path;
    // Text becomes a path so it can be outlined; the baseline sits 0.36 of the ascent below the
    // centre to place the digits roughly in the middle.
    path.addText(QPointF(c.x() - metrics.horizontalAdvance(text) / 2, c.y() + 0.36 * metrics.ascent()), digits, text);
    p.setPen(QPen(COUNTDOWN_OUTLINE, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // Filling after the stroke covers its inner half, leaving about 3 of the 6 pixels visible
    // around the digits.
    p.fillPath(path, GOLD);
}

void MahjongTable2D::paint_river(QPainter& p, int seat, int64_t now) const {
    const json discards = read_list(player(seat), "discards");
    const int count = static_cast<int>(discards.size());
    const int newest = newest_discard().first == seat ? count - 1 : -1;
    for (int i = 0; i < count; ++i) {
        const bool dropping = i == newest && is_dropping(seat);
        const qreal k = dropping ? std::clamp(qreal(now - _drop_started) / DROP_MS, 0.0, 1.0) : 1.0;
        // A dropping tile fades in from 0.4 to full opacity; halfway through it is at 0.7.
        paint_face_up(p, river_frame(seat, i, now), tile_of(discards[size_t(i)]), 0.4 + 0.6 * k);
    }
}

// Takes the last entry of the river that the last discard names, so rivers must be in discard
// order. An empty river gives no newest tile, even when a last discard is recorded.
std::pair<int, int> MahjongTable2D::newest_discard() const {
    const json last = read_record(_view, "last_discard");
    if (last.empty()) return {-1, -1};
    const int seat = seat_field(last, "seat");
    if (seat < 0) return {-1, -1};
    const int count = static_cast<int>(read_list(player(seat), "discards").size());
    return count > 0 ? std::make_pair(seat, count - 1) : std::make_pair(-1, -1);
}

QTransform MahjongTable2D::river_frame(int seat, int index, int64_t now) const {
    const QTransform frame = discard_transform(seat, index);
    if (!is_dropping(seat) || newest_discard() != std::make_pair(seat, index)) return frame;
    // is_dropping() reads the clock again, so the caller's time can differ slightly; the clamp
    // keeps the lift between 0 and 0.8 of a tile height.
    const qreal k = std::clamp(qreal(now - _drop_started) / DROP_MS, 0.0, 1.0);
    // Multiplying on the right applies the shift after the seat's rotation, which makes it
    // vertical for all seats.
    return frame * QTransform::fromTranslate(0, -(1 - k) * 0.8 * tile_size().height());  // straight up on screen
}

// Needs an existing newest discard, so callers check for one first. The tip hovers 10 pixels above
// the tile's upright half height and bobs about once a second (2 * pi * 160 ms).
QPointF MahjongTable2D::marker_tip(int64_t now) const {
    const auto [seat, index] = newest_discard();
    const QPointF centre = river_frame(seat, index, now).map(QPointF(0, 0));
    return {centre.x(), centre.y() - (tile_size().height() / 2 + 10) + 3 * std::sin(qreal(now) / 160)};
}

void MahjongTable2D::paint_marker(QPainter& p, int64_t now) const {
    if (newest_discard().first < 0) return;
    const QPointF tip = marker_tip(now);
    QPainterPath marker;
    marker.moveTo(tip);
    marker.lineTo(tip.x() - 8, tip.y() - 12);
    marker.lineTo(tip.x() + 8, tip.y() - 12);
    marker.closeSubpath();
    p.fillPath(marker, MARKER);
}

int MahjongTable2D::concealed_shown(int seat) const {
    const int concealed = concealed_count(seat);
    if (!_deal) return concealed;
    int arrived = 0;
    const std::vector<DealStep> order = deal_order(_deal->dealer);
    for (size_t k = 0; k < order.size(); ++k)
        if (order[k].first == seat && deal_progress(int(k)) >= 1.0) ++arrived;
    // The deal order gives the dealer 14 tiles and the others 13, but the view may hold fewer, so
    // its count is the upper limit.
    return std::min(concealed, arrived);
}

// The clamp keeps the text at two digits: 5 gives "05" and 120 gives "99".
QString MahjongTable2D::countdown_text(int seconds) { return QString::asprintf("%02d", std::clamp(seconds, 0, 99)); }

// Hidden tiles that are still in flight are left out here and drawn by paint_deal(); melds are
// drawn in full even during a deal.
void MahjongTable2D::paint_line(QPainter& p, int seat) const {
    const LineSlots line = line_slots(seat);
    const int shown = std::min(concealed_shown(seat), static_cast<int>(line.concealed.size()));
    for (int i = 0; i < shown; ++i) {
        const QPointF at = line.concealed[size_t(i)];
        if (seat == 2) {
            QTransform frame = QTransform::fromTranslate(at.x(), at.y());
            paint_back(p, frame.rotate(180));
        } else {
            paint_standing(p, at, seat);
        }
    }
    for (const auto& [at, tile] : line.melds) {
        QTransform frame = QTransform::fromTranslate(at.x(), at.y());
        frame.rotate(seat_angle(seat));
        if (tile < 0)
            paint_back(p, frame);
        else
            paint_face_up(p, frame, tile, 1);
    }
}

void MahjongTable2D::paint_deal(QPainter& p) const {
    if (!_deal) return;
    const std::vector<DealStep> order = deal_order(_deal->dealer);
    std::array<std::optional<LineSlots>, 4> lines;
    for (size_t k = 0; k < order.size(); ++k) {
        const auto [seat, index] = order[k];
        const qreal progress = deal_progress(int(k));
        // Waiting tiles are not drawn at all, and arrived ones belong to paint_line(). Seat 0 is
        // skipped because this table does not draw its hand.
        if (seat == 0 || progress <= 0 || progress >= 1) continue;
        if (!lines[size_t(seat)]) lines[size_t(seat)] = line_slots(seat);
        const std::vector<QPointF>& line = lines[size_t(seat)]->concealed;
        // The view may list fewer hidden tiles than the deal order hands out; such a step has no
        // slot to fly to.
        if (size_t(index) >= line.size()) continue;
        const qreal e = ease_in_out(progress);
        const QPointF at = _layout.center + e * (line[size_t(index)] - _layout.center);
        QTransform frame = QTransform::fromTranslate(at.x(), at.y());
        // Position, turn and size share one eased value: halfway to seat 2 the tile is turned by
        // -90 degrees and at 0.85 of its size.
        frame.rotate(e * seat_angle(seat));
        frame.scale(0.7 + 0.3 * e, 0.7 + 0.3 * e);
        paint_back(p, frame);
    }
}

void MahjongTable2D::paint_face_up(QPainter& p, const QTransform& frame, int tile, qreal opacity) const {
    const QSizeF size = tile_size();
    const qreal w = size.width(), t = size.height();
    const qreal d = std::max(3.0, 0.1 * t), radius = 0.14 * w;
    const QRectF body(-w / 2, -t / 2, w, t);
    const QRectF face(body.left(), body.top(), w, t - d / 2);
    p.save();
    // Combines with the painter's current transform instead of replacing it, so any scaling
    // already set stays in force.
    p.setTransform(frame, true);
    p.setOpacity(opacity);
    p.fillPath(rounded(body.translated(0, d), radius), BACK_DARK);
    p.fillPath(rounded(face, radius), IVORY);
    const QRectF inner = face_rect(face);
    // The length of the first matrix row is the frame's scale whatever its rotation. Times the
    // device ratio, it gives the picture size in real pixels: a face 36 wide at ratio 2 asks for
    // 72.
    const qreal scale = std::hypot(frame.m11(), frame.m12()) * p.device()->devicePixelRatioF();
    const QPixmap picture =
        face_picture(tile, QSize(int(std::lround(inner.width() * scale)), int(std::lround(inner.height() * scale))));
    if (!picture.isNull()) p.drawPixmap(inner, picture, QRectF(picture.rect()));
    // Both ids are -1 when unknown, so without the first test an unreadable tile would be marked
    // as the wildcard.
    if (tile >= 0 && tile == wildcard_id()) WildMark::draw(p, face, WildMark::TABLE_SHAPE);
    p.restore();
}

void MahjongTable2D::paint_back(QPainter& p, const QTransform& frame) const {
    const QSizeF size = tile_size();
    const qreal w = size.width(), t = size.height();
    const qreal d = std::max(3.0, 0.1 * t), radius = 0.14 * w;
    const QRectF body(-w / 2, -t / 2, w, t);
    p.save();
    p.setTransform(frame, true);
    p.fillPath(rounded(body.translated(0, d), radius), IVORY_SIDE);
    p.fillPath(rounded(QRectF(body.left(), body.top(), w, t - d / 2), radius), BACK);
    const QRectF panel(body.left() + 0.12 * w, body.top() + 0.12 * t, 0.76 * w, 0.76 * t - d / 2);
    p.fillPath(rounded(panel, 0.1 * w), BACK_DARK.lighter(115));
    p.restore();
}

void MahjongTable2D::paint_standing(QPainter& p, QPointF centre, int seat) const {
    const QSizeF size = tile_size();
    // Slots are one pixel wider than a tile unless squeezed, and this is one narrower, which
    // leaves 2 pixels between neighbours.
    const qreal across = 0.55 * size.height(), along = size.width() - 1;
    const QRectF box(centre.x() - across / 2, centre.y() - along / 2, across, along);
    const QPainterPath shape = rounded(box, 3);
    p.fillPath(shape, IVORY);
    const qreal strip = 0.3 * across;
    // The coloured back is on the side towards the table centre: left for seat 1 on the right
    // edge, right for seat 3.
    const QRectF back = seat == 1 ? QRectF(box.left(), box.top(), strip, along)
                                  : QRectF(box.right() - strip, box.top(), strip, along);
    p.save();
    // Clipping keeps the square-cornered strips inside the tile's rounded outline.
    p.setClipPath(shape);
    p.fillRect(back, BACK);
    p.fillRect(QRectF(box.left(), box.bottom() - 1, across, 1), IVORY_SIDE);
    p.restore();
}

}  // namespace jz
