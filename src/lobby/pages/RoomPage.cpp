/*
 * Draws the portrait room from the app's snapshot and redraws it whenever the room changes. _build
 * sets the background once; _build_all then builds the bars, asks RoomSeatPlan for a plan of the
 * space between them, and draws it as a table, circle or grid scene. Member pictures are recorded
 * in anchors by member id, which is how a chat message finds the place for its speech bubble. The
 * background must come first, because the plan reads bg_rect.
 */
#include "RoomPage.h"

#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>

#include "JsonRead.h"
#include "AvatarView.h"
#include "LobbyApp.h"
#include "LobbyLayer.h"
#include "LobbyScreen.h"
#include "PaintModulation.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr int TOP_BAR_ROOM = 130;     // below the safe top: the top bar
const QColor FIGURE_OFFLINE = QColor::fromRgbF(0.6f, 0.6f, 0.65f, 0.8f);
const QColor AVATAR_OFFLINE = QColor::fromRgbF(0.65f, 0.65f, 0.7f, 0.85f);

// A flat ellipse under a table seat's feet.
class SeatShadow : public QWidget {
public:
    explicit SeatShadow(QSizeF size) {
        setObjectName(QStringLiteral("SeatShadow"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // One spare pixel on each side leaves room for the antialiased edge; paintEvent takes the
        // 2 back off. A shadow of 150 by 33 gets a widget of 152 by 35.
        resize(size.toSize() + QSize(2, 2));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(0.3f, 0.18f, 0.1f, 0.22f));
        // A 32-point polygon, as flat as the ellipse it stands for.
        QPolygonF ring;
        const QPointF c = QRectF(rect()).center();
        for (int i = 0; i < 32; ++i) {
            const qreal a = 2 * M_PI * i / 32;
            ring << c + QPointF((width() - 2) / 2.0 * std::cos(a), (height() - 2) / 2.0 * std::sin(a));
        }
        painter.drawPolygon(ring);
    }
};

PictureRect* ready_mark(int px) {
    PictureRect* mark = UiKit::texture_rect(UiKit::tex(QString::fromLatin1(RoomPage::READY_ICON)), {px, px});
    mark->setObjectName(QStringLiteral("Ready"));
    return mark;
}

// Centres `child` (a child widget already sized) on a point of its parent.
void centre_on(QWidget* child, QPointF point) {
    // Uses the child's current size, so resizing it afterwards would put it off centre. A 30 pixel
    // mark centred on (156, 24) moves to (141, 9).
    child->move((point - QPointF(child->width() / 2.0, child->height() / 2.0)).toPoint());
}

}  // namespace

bool RoomPage::_mine(const nlohmann::json& member) const {
    return QString::fromStdString(read_string(member, "id")) == room_app().local_id();
}

void RoomPage::_build() {
    set_background(QString::fromLatin1(BG), BG_FOCUS);
    LobbyApp& app = room_app();
    // Returning here also skips the connections below, so a page opened outside a room does not
    // react to room signals while it waits to be replaced.
    if (!app.in_room()) {
        // A stale page key: home, once the current page switch is over.
        QTimer::singleShot(0, lobby, [screen = QPointer<LobbyScreen>(lobby)] {
            if (screen) screen->show_page(QStringLiteral("home"));
        });
        return;
    }
    _build_all();
    // Connected after the first build. With this page as the receiver, Qt ends the connections
    // when the page is destroyed.
    connect(&app, &LobbyApp::room_updated, this, &RoomPage::_on_room_updated);
    connect(&app, &LobbyApp::chat_added, this, &RoomPage::_on_chat);
    connect(&app, &LobbyApp::unread_changed, this, &RoomPage::_build_nav);
}

// Ignores the snapshot it is given: _build_all reads the app's current one. Once the room is left
// the page keeps its last drawing instead of rebuilding from a room that is gone.
void RoomPage::_on_room_updated(const nlohmann::json&) {
    if (!room_app().in_room()) return;
    for (const QString& name : REBUILT_LAYERS)
        if (LobbyLayer* layer = lobby->layer(name)) layer->clear();
    _build_all();
}

void RoomPage::_build_all() {
    // Emptied first so that members who have left no longer have an entry for _on_chat to find.
    anchors.clear();
    const nlohmann::json& snapshot = room_app().snapshot();
    _build_top_hud(snapshot);
    _build_bottom(snapshot);
    scene_top = lobby->safe().top + TOP_BAR_ROOM;
    RoomSeatPlan::Scene scene;
    scene.scene_top = scene_top;
    // Read after _build_bottom has run, so the plan uses the value that holds once the bottom bar
    // is built.
    scene.scene_bottom = scene_bottom;
    scene.width = W();
    scene.bg_rect = bg_rect;
    plan_ = RoomSeatPlan::make(snapshot, room_app().local_id().toStdString(), scene);
    switch (plan_.layout) {
    case RoomSeatPlan::Layout::Table: _build_table_scene(); break;
    case RoomSeatPlan::Layout::Circle: _build_circle_scene(); break;
    case RoomSeatPlan::Layout::Grid: _build_grid_scene(); break;
    }
}

QWidget* RoomPage::_add_front(QWidget* widget) { return add(QStringLiteral("CentralTable"), widget); }

void RoomPage::_add_table_picture() {
    const QPixmap table = UiKit::tex(QString::fromLatin1(TABLE));
    // Without a packaged picture the seats are still drawn at the planned points, just with no
    // table.
    if (table.isNull()) return;
    PictureRect* picture = UiKit::texture_rect(table, plan_.table_rect.size().toSize(), PictureRect::Stretch::Scale);
    picture->setObjectName(QStringLiteral("Table"));
    place(picture, plan_.table_rect.topLeft());
    add(QStringLiteral("CentralTable"), picture);
}

// For a figure 200 high the shadow is 150 wide and 33 high, centred on the foot point so that half
// of it lies below the feet.
void RoomPage::_add_seat_shadow(QPointF foot, qreal h) {
    const qreal width = 0.75 * h;
    auto* shadow = new SeatShadow({width, 0.22 * width});
    place(shadow, foot - QPointF(shadow->width() / 2.0, shadow->height() / 2.0));
    add(QStringLiteral("SeatMarkers"), shadow);
}

// `top_left` is where the control's square goes, not the widget's own corner, hence move_square_to
// instead of place.
void RoomPage::_add_control(const RoomSeatPlan::Seat& seat, int diameter, QPointF top_left) {
    SeatControl* control = seat.kind == RoomSeatPlan::Kind::AiCard ? SEATS::ai_card(lobby, seat.index, diameter)
                                                                   : SEATS::empty_button(lobby, seat.index, diameter);
    control->move_square_to(top_left);
    _add_front(control);
}

void RoomPage::_build_table_scene() {
    _add_table_picture();
    for (const RoomSeatPlan::Seat& seat : plan_.seats) {
        // Each seat gets a shadow, also those without a member, whose controls follow in the
        // second loop.
        _add_seat_shadow(seat.point, seat.size);
        if (seat.kind == RoomSeatPlan::Kind::Member) _add_figure(seat.member, seat.point, seat.size, seat.front);
    }
    // The seat controls stand above every figure.
    for (const RoomSeatPlan::Seat& seat : plan_.seats)
        if (seat.kind != RoomSeatPlan::Kind::Member)
            _add_control(seat, RoomSeatPlan::CONTROL_TABLE,
                         seat.point - QPointF(RoomSeatPlan::CONTROL_TABLE / 2.0, 0.6 * seat.size));
}

// `foot` is the middle of the figure's bottom edge: with h = 100 and a foot at (200, 500) the
// holder's corner is (150, 400). The holder is sized before add_member_tap, which copies its rect,
// and placed before the labels, which are positioned from it.
void RoomPage::_add_figure(const nlohmann::json& member, QPointF foot, qreal h, bool front) {
    const int side = int(h);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("Figure"));
    holder->resize(side, side);
    QPixmap picture = AvatarView::texture_for(QString::fromStdString(read_string(member, "avatar")),
                                              QString::fromStdString(read_string(member, "avatarData")));
    // A member without an "online" field counts as online, here as in the labels and round
    // avatars.
    if (!read_bool(member, "online", true)) picture = modulated(picture, FIGURE_OFFLINE);
    PictureRect* figure = UiKit::texture_rect(picture, {side, side});
    figure->setParent(holder);
    if (read_bool(member, "ready")) {
        PictureRect* mark = ready_mark(30);
        mark->setParent(holder);
        centre_on(mark, {0.78 * h, 0.12 * h});
    }
    place(holder, foot - QPointF(h / 2, h));
    // Front figures share the table picture's layer and are added after it, so they cover the
    // table's edge; the others go to the avatar layer.
    if (front) _add_front(holder);
    else add(QStringLiteral("PlayerAvatars"), holder);
    anchors.insert(QString::fromStdString(read_string(member, "id")), holder);
    add_member_tap(holder, member);

    QWidget* labels = _member_labels(member, 15);
    // Front figures carry their labels higher: for h = 200 they start 132 pixels down instead of
    // 156.
    place(labels, holder->pos() + QPointF(0.5 * h - labels->width() / 2.0, (front ? 0.66 : 0.78) * h));
    _add_front(labels);
}

// `f` is the font size of the main label; the tags below it are 2 or 3 smaller. The local member
// reads "You" in place of the name and gets no offline tag.
QWidget* RoomPage::_member_labels(const nlohmann::json& member, int f) {
    QWidget* column = UiKit::vbox(2);
    column->setObjectName(QStringLiteral("Labels"));
    column->setAttribute(Qt::WA_TransparentForMouseEvents);
    const bool host = read_bool(member, "host");
    const auto centred = [column](QWidget* item) { UiKit::add(column, item, 0, Qt::AlignHCenter); };
    if (_mine(member)) {
        centred(UiKit::tag(QStringLiteral("You"), UiKit::WHITE, UiKit::INK, f));
        if (host) centred(UiKit::tag(QStringLiteral("Host"), UiKit::YELLOW, UiKit::INK_ON_YELLOW, f - 2));
    } else {
        centred(UiKit::name_plate(QString::fromStdString(read_string(member, "name")), f));
        if (host) centred(UiKit::tag(QStringLiteral("Host"), UiKit::YELLOW, UiKit::INK_ON_YELLOW, f - 3));
        if (!read_bool(member, "online", true))
            centred(UiKit::tag(QStringLiteral("离线"), QColor(0xf1, 0xe3, 0xe3), UiKit::CORAL, f - 3));
    }
    // Gives the column its real size now, since callers use its width to centre it before any
    // layout pass has run.
    column->adjustSize();
    return column;
}

// Returns the holder unplaced, as the circle scene puts it on a layer and the grid scene inside a
// cell. It is already registered as an anchor, so later chat bubbles follow that holder.
QWidget* RoomPage::_round_avatar(const nlohmann::json& member, int d, int ready_px) {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("Avatar"));
    holder->resize(d, d);
    AvatarView* avatar = AvatarView::make(QString::fromStdString(read_string(member, "avatar")), d,
                                          _mine(member) ? UiKit::YELLOW : UiKit::WHITE,
                                          QString::fromStdString(read_string(member, "avatarData")), 3);
    if (!read_bool(member, "online", true)) avatar->set_modulate(AVATAR_OFFLINE);
    avatar->setParent(holder);
    if (read_bool(member, "ready")) {
        PictureRect* mark = ready_mark(ready_px);
        mark->setParent(holder);
        // The mark sits near the top-right edge of the disc; for d = 100 its centre is (86, 14).
        centre_on(mark, {0.86 * d, 0.14 * d});
    }
    anchors.insert(QString::fromStdString(read_string(member, "id")), holder);
    add_member_tap(holder, member);
    return holder;
}

// Seat points are disc centres here, not feet as in the table scene, so everything shifts by half
// a diameter. Labels start 6 pixels above the disc's lower edge and overlap it.
void RoomPage::_build_circle_scene() {
    _add_table_picture();
    const int d = RoomSeatPlan::CIRCLE_DIAMETER;
    for (const RoomSeatPlan::Seat& seat : plan_.seats) {
        if (seat.kind != RoomSeatPlan::Kind::Member) continue;
        QWidget* holder = _round_avatar(seat.member, d, 24);
        place(holder, seat.point - QPointF(d / 2.0, d / 2.0));
        _add_front(holder);
        QWidget* labels = _member_labels(seat.member, 13);
        place(labels, holder->pos() + QPointF(0.5 * d - labels->width() / 2.0, d - 6));
        _add_front(labels);
    }
    for (const RoomSeatPlan::Seat& seat : plan_.seats)
        if (seat.kind != RoomSeatPlan::Kind::Member) _add_control(seat, d, seat.point - QPointF(d / 2.0, d / 2.0));
}

void RoomPage::_build_grid_scene() {
    const qreal top = scene_top - 8;
    Panel* frame = UiKit::panel(UiKit::box(QColor::fromRgbF(0.06f, 0.06f, 0.14f, 0.42f), 24,
                                           QColor::fromRgbF(1, 1, 1, 0.12f), 1));
    frame->setObjectName(QStringLiteral("SeatFrame"));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The frame keeps 12 pixels from both sides and ends at scene_bottom; on a screen 400 wide it
    // is 376 wide.
    place(frame, {12, top}, {W() - 24, scene_bottom - top});
    add(QStringLiteral("SeatMarkers"), frame);

    const SeatGrid seats = seat_grid(6);
    QScrollArea* area = seats.area;
    QGridLayout* grid = seats.grid;
    const int cell_width = int(plan_.grid_cell_width);
    const int d = int(plan_.grid_diameter);
    int slot = 0;
    for (const RoomSeatPlan::Seat& seat : plan_.seats) {
        auto* cell = new QWidget;
        // The 34 pixels beyond the disc hold the labels. The disc covers 2 to d + 2 and the labels
        // start at d - 4, leaving them 38 pixels.
        cell->setFixedSize(cell_width, d + 34);
        QWidget* disc = nullptr;
        if (seat.kind == RoomSeatPlan::Kind::Member) {
            disc = _round_avatar(seat.member, d, 22);
            disc->setParent(cell);
            QWidget* labels = _member_labels(seat.member, 12);
            labels->setParent(cell);
            labels->move(int((cell_width - labels->width()) / 2.0), 2 + d - 6);
        } else {
            // In the grid any seat without a member becomes an invite button, whatever its kind;
            // the AI cards and empty-seat controls of the other scenes are not used.
            Pressable* invite = UiKit::pressable([this] { open_panel(QStringLiteral("invite")); },
                                                 UiKit::box(QColor::fromRgbF(1, 1, 1, 0.14f), d / 2.0,
                                                            QColor::fromRgbF(1, 1, 1, 0.4f), 2),
                                                 std::nullopt, {d, d});
            invite->setObjectName(QStringLiteral("Invite"));
            UiKit::add(UiKit::centered_row(invite, 0), JZIcon::make(QStringLiteral("plus"), int(d * 0.42), UiKit::WHITE));
            invite->setParent(cell);
            invite->resize(d, d);
            disc = invite;
        }
        disc->move((cell_width - d) / 2, 2);
        // Raised over the labels because the two overlap by 6 pixels, which keeps the whole disc
        // visible and open to presses.
        disc->raise();
        // Fills row by row in plan order: if there were 4 columns, slot 6 would be row 1, column
        // 2.
        grid->addWidget(cell, slot / RoomSeatPlan::GRID_COLUMNS, slot % RoomSeatPlan::GRID_COLUMNS);
        ++slot;
    }
    // Every cell is in the grid by now, so the content can go into the scroll area before that is
    // placed and wrapped for dragging.
    seats.finish();
    // Starts 10 pixels below the frame's top and ends 6 above its bottom, so scrolled cells are
    // cut off inside the frame.
    place(area, {12, top + 10}, {W() - 24, scene_bottom - top - 16});
    add(QStringLiteral("PlayerAvatars"), UiKit::drag_scroll(area));
}

void RoomPage::_on_chat(const nlohmann::json& message) {
    QWidget* anchor = anchors.value(QString::fromStdString(read_string(message, "sender")));
    // A sender with no picture in the present scene gets no bubble.
    if (!anchor) return;
    // attach may return null, and then no bubble is added to the layer.
    if (SpeechBubble* bubble = SpeechBubble::attach(lobby, lobby->safe().top, anchor, message, _bubbles))
        add(QStringLiteral("SpeechBubbles"), bubble);
}

}  // namespace jz
