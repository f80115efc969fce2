/*
 * Drives a won game's result overlay from one running time: present() zeroes it, tick() advances
 * it, and the reveal, the button lock and the ceremony are worked out from it. An export passes
 * through start_export(), the renderer, deliver() and finish_export(), partly in callbacks, with
 * _exporting holding the buttons throughout. The rendered picture is kept, so a later export goes
 * straight to delivery. The layout also prepares the ceremony's text and its bounds, so it has to
 * run before the ceremony is painted.
 */
#include "AeroResults.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

#include "AeroAwardArt.h"
#include "AeroResultsButton.h"
#include "AeroRowBands.h"
#include "AeroTeams.h"
#include "Utf8Text.h"
#include "DeviceContext.h"
#include "ShareService.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr qreal PI = std::numbers::pi;
const QColor VEIL = QColor::fromRgbF(0.08f, 0.19f, 0.22f, 0.93f);
const QColor BUTTON_INK(0x1f, 0x4d, 0x55);
const QColor WARM_YELLOW(0xff, 0xd9, 0x6a);
const QColor PALE(0xe8, 0xf1, 0xee);
const QColor PALE_GOLD(0xff, 0xe6, 0x9c);
const QColor RAY_GOLD(0xff, 0xd0, 0x60);
const QColor FOCUS_GOLD(0xd9, 0x9a, 0x1e);

// Gives each overlay button the same shape in three faces: normal, slightly darker while pressed,
// and a 2 px gold border for focus. The caller still has to give the button a parent.
Pressable* button(const char* name, const QString& text, const QColor& face, std::function<void()> on_press) {
    const BoxStyle normal = UiKit::box(face, 13, UiKit::WHITE, 1);
    const BoxStyle pressed = UiKit::box(face.darker(110), 13, UiKit::WHITE, 1);
    Pressable* b = new AeroResultsButton(std::move(on_press), normal, pressed, {44, 32});
    b->set_focus_face(UiKit::box(face, 13, FOCUS_GOLD, 2));  // Tab reaches the buttons
    b->setObjectName(name);
    UiKit::add(UiKit::centered_row(b, 0), UiKit::label(text, 14, BUTTON_INK, true, Qt::AlignCenter));
    return b;
}

}  // namespace

// The file name is fixed here from the current second and the round, so saving the same overlay
// twice offers the same name. The renderer starts as the real card renderer and can be swapped by
// set_render() before an export.
AeroResults::AeroResults(FrameClock& clock, const AeroVictorySummary& summary, QWidget* parent)
    : QWidget(parent),
      FrameNode(clock),
      _summary(summary),
      _file_name(QString("jorvizet_flight_%1_%2.png").arg(QDateTime::currentSecsSinceEpoch()).arg(summary.round)),
      _random(QRandomGenerator::global()->generate64()),
      _render(&AeroVictoryCard::render) {
    UiKit::apply_theme(this);
    setAttribute(Qt::WA_NoSystemBackground);
    _card = new AeroVictoryCard(this);
    _card->set_summary(_summary);
    _title = UiKit::label("冠军抵达，旅途圆满！", 24, PALE_GOLD, true, Qt::AlignCenter);
    _title->setParent(this);
    _message = UiKit::label("保存这份胜利，下一局继续好运。", 12, PALE, false, Qt::AlignCenter);
    _message->setWordWrap(true);
    _message->setParent(this);
    _save = button("SaveFlightCard", "保存图片", WARM_YELLOW, [this] { start_export(Action::Save); });
    _share = button("ShareFlightCard", "分享战绩", PALE, [this] { start_export(Action::Share); });
    _restart = button("RestartFromFlightResults", "再来一局", PALE, [this] { emit restart_requested(); });
    _return = button("ReturnFromFlightResults", "返回房间", PALE, [this] { emit return_requested(); });
    _close = button("CloseFlightResults", "查看棋盘", PALE, [this] {
        hide();
        emit closed();
    });
    for (Pressable* b : {_save, _share, _restart, _return, _close}) b->setParent(this);
    // Qt shows child widgets together with their parent unless they were hidden explicitly, so
    // this keeps the overlay away until present() is called.
    hide();
}

void AeroResults::set_host(bool host) {
    _host = host;
    apply_enabled();
}

void AeroResults::set_online(bool online) {
    _online = online;
    apply_enabled();
}

void AeroResults::set_awaiting_host(bool awaiting) {
    _awaiting_host = awaiting;
    apply_enabled();
}

// Can be called again on the same overlay. The time and _ceremony are reset before the layout and
// reveal are applied, because both read them: a celebration starts with everything transparent and
// the buttons held, a plain reopening starts fully shown and usable.
void AeroResults::present(bool celebrate) {
    show();
    raise();
    _running = true;
    _elapsed_ms = 0;
    _last_ms = now_ms();
    _ceremony = celebrate;
    _confetti.clear();
    if (celebrate) {
        for (int i = 0; i < CONFETTI; ++i) {
            Confetti piece;
            // Pieces start spread over one full height above the top edge, so they drift in one
            // after another instead of as a single row.
            piece.pos = {_random.unit() * width(), -_random.unit() * height()};
            piece.speed = 70 + _random.unit() * 120;
            piece.color = AeroTeams::COLORS[size_t(i % 4)];
            piece.spin = _random.unit() * 2 * PI;
            _confetti.push_back(piece);
        }
    }
    apply_layout();
    apply_reveal();
    update();
}

bool AeroResults::blocked() const { return _exporting || (_ceremony && elapsed() < UNBLOCK_S); }

qreal AeroResults::reveal() const {
    return _ceremony ? std::clamp(3 * (elapsed() - REVEAL_FROM_S), 0.0, 1.0) : 1.0;
}

void AeroResults::tick(int64_t now) {
    if (!_running || !isVisible()) {
        // The timestamp keeps moving while the overlay is hidden or finished, so time spent out of
        // sight is not added in one jump when it shows again.
        _last_ms = now;
        return;
    }
    // A clock that steps back counts as no time passed, so the elapsed time cannot shrink.
    const int64_t step = std::max<int64_t>(0, now - _last_ms);
    const double dt = step / 1000.0;
    _last_ms = now;
    _elapsed_ms += step;
    const double t = elapsed();
    for (Confetti& piece : _confetti) {
        piece.pos += QPointF(13 * std::sin(2 * t + piece.spin) * dt, piece.speed * dt);
        // A piece that has left the bottom returns just above the top at the same x, so the shower
        // lasts without new pieces being made.
        if (piece.pos.y() > height() + 20) piece.pos.setY(-20);
    }
    apply_reveal();
    apply_enabled();
    // This comes after the reveal and the button states, so the last tick leaves them in their
    // final form. The elapsed time then stays beyond every threshold, which keeps the buttons
    // open.
    if (t > RUN_S) {
        _confetti.clear();
        _running = false;
    }
    update();
}

void AeroResults::apply_reveal() {
    const qreal shown = reveal();
    _card->set_opacity(shown);
    for (Pressable* b : {_save, _share, _restart, _return, _close}) b->set_opacity(shown);
    for (Caption* c : {_title, _message}) {
        QColor color = c->color();
        color.setAlphaF(float(shown));
        c->set_color(color);
    }
}

void AeroResults::apply_enabled() {
    const bool open = !blocked();
    for (Pressable* b : {_save, _share, _return, _close}) b->setEnabled(open);
    // Restarting needs more than an unlocked overlay: the player must be the host, connected, and
    // not waiting for an earlier command.
    _restart->setEnabled(open && _host && _online && !_awaiting_host);
}

// Landscape puts the card on the left and a column of controls on the right, centred as one group.
// At 1200 x 700 the card is 672 high and 480 wide, the column is capped at 310, and the left
// margin is (1200 - 480 - 36 - 310) / 2 = 187.
void AeroResults::apply_layout() {
    const qreal w = width(), h = height();
    if (is_landscape()) {
        const qreal card_h = std::min(h - 28, 780.0);
        const qreal card_w = card_h * 900 / 1260;
        const qreal column = std::clamp(0.35 * w, 224.0, 310.0);
        const qreal left = (w - card_w - 36 - column) / 2;
        _card_rect = QRectF(left, (h - card_h) / 2, card_w, card_h);
        const int x = int(std::lround(_card_rect.right() + 36));
        const int top = int(std::lround((h - 282) / 2));
        const int col = int(std::lround(column));
        const int half = (col - 8) / 2;
        _title->setGeometry(x, top, col, 44);
        _save->setGeometry(x, top + 58, col, 44);
        _share->setGeometry(x, top + 110, col, 44);
        _restart->setGeometry(x, top + 170, half, 42);
        _return->setGeometry(x + col - half, top + 170, half, 42);
        _close->setGeometry(x, top + 222, col, 36);
        _message->setGeometry(x, top + 266, col, 40);
    } else {
        // Portrait stacks the controls under the card, which is limited by height or width,
        // whichever is tighter. At 400 x 800 the limits are 570 and 520.8, so the card is 520.8
        // high and 372 wide; its top would be 59.6 and is raised to 62 to leave room for the
        // title.
        const qreal card_h = std::max(0.0, std::min(h - 230, (w - 28) * 1260 / 900));
        const qreal card_w = card_h * 900 / 1260;
        const qreal top = std::max(62.0, (h - card_h - 160) / 2);
        _card_rect = QRectF((w - card_w) / 2, top, card_w, card_h);
        const int below = int(std::lround(_card_rect.bottom()));
        const int full = std::max(0, int(w) - 28);
        const int half = std::max(0, (int(w) - 36) / 2);
        _title->setGeometry(14, int(std::lround(top - 44)), full, 36);
        _save->setGeometry(14, below + 14, half, 44);
        _share->setGeometry(14 + half + 8, below + 14, half, 44);
        _restart->setGeometry(14, below + 66, half, 40);
        _return->setGeometry(14 + half + 8, below + 66, half, 40);
        _close->setGeometry(14, below + 114, full, 32);
        _message->setGeometry(14, below + 152, full, 32);
    }
    _card->setGeometry(_card_rect.toAlignedRect());
    _line = ceremony_line();
    const QFontMetricsF metrics(_line.font);
    const qreal half = _line.width() / 2 + 2;
    _line_bounds = QRectF(-half, -metrics.ascent() - 2, 2 * half, metrics.height() + 4);
    apply_enabled();
}

// Only one export runs at a time. The summary does not change during the overlay's life, so a
// picture made for saving also serves sharing. After a failed render the picture is still null,
// and the next press renders again.
void AeroResults::start_export(Action action) {
    if (_exporting) return;
    _action = action;
    _exporting = true;
    apply_enabled();
    _message->setText("正在生成战绩卡…");  // i18n-skip
    if (!_image.isNull()) {
        deliver();
        return;
    }
    // The renderer may answer after the overlay has been deleted; the guarded pointer then drops
    // the answer.
    _render(_summary, this, [self = QPointer<AeroResults>(this)](QImage image) {
        if (!self) return;
        self->_image = image;
        self->deliver();
    });
}

void AeroResults::deliver() {
    if (_image.isNull()) {
        finish_export(false, "图片生成失败，请重试");  // i18n-skip
        return;
    }
    auto done = [self = QPointer<AeroResults>(this)](bool ok, QString text) {
        if (self) self->finish_export(ok, text);
    };
    if (_action == Action::Save) ShareService::save_image(_image, _file_name, done);
    else ShareService::share_image(_image, _file_name, AeroVictoryCard::caption(_summary), done);
}

void AeroResults::finish_export(bool ok, const QString& text) {
    _exporting = false;
    apply_enabled();
    QString shown = text.isEmpty() ? QString("战绩卡已准备好。") : text;  // i18n-skip
    // On a desktop without native sharing, a successful share leaves a saved file, so the
    // service's own text is replaced by advice on how to pass the picture on. Failures keep their
    // text.
    if (ok && _action == Action::Share && !DeviceContext::current().platform.mobile && !ShareService::is_native_share())
        shown = "图片已保存，可从文件夹拖到微信等应用分享。";  // i18n-skip
    _message->setText(shown);
}

AeroTextFit AeroResults::ceremony_line() const {
    const QString name = QString::fromStdString(cp_left(_summary.winner.name.toStdString(), 16));
    // The size is 4.5 % of the width within 24 to 42: a width of 800 gives 36.
    const int size = int(std::clamp(0.045 * width(), 24.0, 42.0));
    return AeroTextFit::fit(name + " 获胜！", true, size, width() - 24, 14);  // i18n-skip
}

void AeroResults::resizeEvent(QResizeEvent*) {
    apply_layout();
}

void AeroResults::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    AeroRowBands::fill(p, rect(), VEIL);
    const double t = elapsed();
    // Confetti is opaque until 4.5 s and gone at 5.5 s, before the run ends at 6 s, so clearing
    // the pieces then is not seen.
    const qreal fade = std::clamp(5.5 - t, 0.0, 1.0);
    if (!_confetti.empty() && fade > 0) {
        const QPolygonF shape(QRectF(-3, -6, 6, 12));
        p.setPen(Qt::NoPen);
        for (const Confetti& piece : _confetti) {
            QColor colour = piece.color;
            colour.setAlphaF(float(fade));
            QTransform turn;
            turn.translate(piece.pos.x(), piece.pos.y());
            turn.rotateRadians(piece.spin + 2 * t);
            p.setBrush(colour);
            p.drawPolygon(turn.map(shape));
        }
    }
    if (_ceremony && t < CEREMONY_S) paint_ceremony(p);
}

void AeroResults::paint_ceremony(QPainter& p) {
    const double t = elapsed();
    // The smaller of two ramps wins: the ceremony fades in over the first 0.25 s and out over the
    // last third of a second, from about 1.32 s to 1.65 s. The card is already appearing by then,
    // so the two cross over.
    const qreal a = std::min(std::clamp(4 * t, 0.0, 1.0), std::clamp(3 * (CEREMONY_S - t), 0.0, 1.0));
    if (a <= 0) return;
    const QPointF centre = rect().center() + QPointF(0.5, 0.5);
    const qreal r = 0.23 * std::min(width(), height());

    QColor ray = RAY_GOLD;
    ray.setAlphaF(float(0.07 * a));
    // The rays are faint enough to go without antialiasing: plain triangles from the centre.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(ray);
    for (int i = 0; i < 12; ++i) {
        const qreal angle = i * 2 * PI / 12 + 0.12 * t;
        AeroRowBands::fill_convex(p, {centre, centre + QPointF(std::cos(angle - 0.04), std::sin(angle - 0.04)) * 2.4 * r,
                                      centre + QPointF(std::cos(angle + 0.04), std::sin(angle + 0.04)) * 2.4 * r});
    }
    p.setRenderHint(QPainter::Antialiasing);

    // The trophy swells for 0.55 s and then holds still. It and the planes keep their translucent
    // look (overlapping parts stack), so they are painted again only while fading.
    const qreal trophy_r = r * (1 + 0.1 * std::sin(PI * std::min(t / 0.55, 1.0)));
    const QRectF trophy_bounds(-trophy_r - 2, -0.92 * trophy_r - 2, 2 * trophy_r + 4, 2 * trophy_r + 4);
    _trophy.draw(p, centre - QPointF(0, 25), 0, 1, trophy_bounds, QString("%1 %2").arg(trophy_r).arg(a),
                 [trophy_r, a](QPainter& q) { AeroAwardArt::trophy(q, {0, 0}, trophy_r, a); });
    const QColor team = AeroTeams::color(_summary.winner.team);
    const qreal plane_r = 0.24 * r;
    const QRectF plane_bounds(-1.1 * plane_r, -1.1 * plane_r, 2.2 * plane_r, 2.2 * plane_r);
    const QString plane_key = QString("%1 %2 %3").arg(team.name()).arg(plane_r).arg(a);
    for (int i = 0; i < 3; ++i) {
        // The planes start at -144, -90 and -36 degrees, an arc over the top of the trophy, and
        // circle clockwise at half a radian per second. Adding a quarter turn points each along
        // its path.
        const qreal theta = -0.8 * PI + 0.3 * PI * i + 0.5 * t;
        _plane.draw(p, centre + QPointF(std::cos(theta), std::sin(theta)) * 1.45 * r, theta + PI / 2, 1,
                    plane_bounds, plane_key, [&](QPainter& q) {
                        q.setOpacity(a);
                        AeroAwardArt::plane(q, {0, 0}, team, plane_r);
                    });
    }
    // One colour of text: drawing the line's picture at `a` looks the same as drawing the text so.
    _line_sprite.draw(p, centre + QPointF(0, r + 45), 0, a, _line_bounds,
                      _line.text + QString::number(_line.font.pixelSize()), [this](QPainter& q) {
                          q.setPen(PALE_GOLD);
                          _line.draw(q, {0, 0});
                      });
}

// Qt passes an ignored mouse or wheel event on to the parent widget; accepting it here ends it at
// the overlay.
void AeroResults::mousePressEvent(QMouseEvent* event) { event->accept(); }
void AeroResults::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void AeroResults::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void AeroResults::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace jz
