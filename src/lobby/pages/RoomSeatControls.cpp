/*
 * Builds the two controls for seats without a member and reads from a snapshot how many seats
 * there are and which are AI. Both builders work in the same order: the name plate is measured,
 * the SeatControl is sized around it, the disc goes into its square, and last the widget is masked
 * to its children. A press goes through change_seat to the app's configure and leaves the control
 * itself unchanged. RoomSeatPlan uses the same seat rules to decide which seats get which control.
 */
#include "RoomSeatControls.h"

#include <QPointer>
#include <QRegion>
#include <algorithm>

#include "JsonRead.h"
#include "I18n.h"
#include "RoomService.h"
#include "LobbyApp.h"
#include "LobbyScreen.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr int PLATE_GAP = 2;
// Room around the square: the remove button overhangs the top by 12 and the right by 16 (and its ring).
constexpr int TOP_ROOM = 12;
constexpr int SIDE_ROOM = 17;

QString tr_text(const char* source) { return QString::fromStdString(I18n::text(source)); }

// Sends one seat change; a refusal is toasted with its user text.
void change_seat(const QPointer<LobbyScreen>& lobby, const char* key, int index) {
    // The screen may have been destroyed since the control was built; the QPointer is then null
    // and the press does nothing.
    if (!lobby) return;
    LobbyApp& app = lobby->lobby_app();
    const nlohmann::json result = app.configure({{key, index}});
    if (!read_bool(result, "ok")) lobby->toast(app.error_text(read_string(result, "error")));
}

// The plate must have its text already, because its size hint fixes the control's size.
// QRect::bottom() is the last row inside the square, hence the + 1: with a diameter of 64 the
// square covers rows 12 to 75 and the plate starts at 75 + 1 + 2 = 78.
SeatControl* with_plate(int diameter, Panel* plate) {
    const QSize plate_size = plate->sizeHint();
    auto* control = new SeatControl(diameter, plate_size.width(), plate_size.height());
    plate->setParent(control);
    const QRect square = control->square();
    plate->setGeometry(square.center().x() - plate_size.width() / 2 + 1, square.bottom() + 1 + PLATE_GAP,
                       plate_size.width(), plate_size.height());
    return control;
}

void enable(Pressable* button, bool allowed) {
    button->setEnabled(allowed);
    button->set_opacity(allowed ? 1.0 : 0.45);
}

}  // namespace

// Only the right side has an overhanging button, but the room is added on both sides to keep the
// square centred. A diameter of 64 with a 50 px plate gives a width of 98 and a square starting at
// x 17.
SeatControl::SeatControl(int diameter, int plate_width, int plate_height) {
    const int width = std::max(diameter, plate_width) + 2 * SIDE_ROOM;
    square_ = QRect((width - diameter) / 2, TOP_ROOM, diameter, diameter);
    setFixedSize(width, TOP_ROOM + diameter + PLATE_GAP + plate_height);
}

// Callers think in terms of the square, so its offset is taken off: for (100, 200) and a square at
// (17, 12) the widget moves to (83, 188).
void SeatControl::move_square_to(QPointF top_left) { move((top_left - QPointF(square_.topLeft())).toPoint()); }

// The mask is a copy of the children's geometry at this moment and also clips drawing. It must be
// set after all children are in place, and again if one moves.
void SeatControl::mask_to_children() {
    QRegion shown;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) shown += child->geometry();
    setMask(shown);
}

int RoomSeatControls::limit(const nlohmann::json& snapshot) {
    const int capacity = int(read_whole(snapshot, "capacity", 0, RoomService::MAX_CAPACITY).value_or(0));
    return RoomService::seat_limit(read_string(snapshot, "game", "mahjong"), capacity);
}

// Seat numbers start at 0, with the members first: 3 members and an "aiCount" of 2 give seats 3
// and 4. An "aiSeats" that is not a list means no AI seats and does not fall back to the count.
// Entries that are not usable seat numbers are skipped.
std::vector<int> RoomSeatControls::ai_positions(const nlohmann::json& snapshot) {
    std::vector<int> seats;
    if (const nlohmann::json* listed = field(snapshot, "aiSeats")) {
        if (!listed->is_array()) return seats;
        for (const auto& seat : *listed)
            if (auto index = whole_number(seat, 0, RoomService::MAX_CAPACITY)) seats.push_back(int(*index));
        return seats;
    }
    const int members = int(read_list(snapshot, "members").size());
    const int count = int(read_whole(snapshot, "aiCount", 0, RoomService::MAX_CAPACITY).value_or(0));
    for (int i = 0; i < count; ++i) seats.push_back(members + i);
    return seats;
}

// Read when a control is built, and not again at the press; after that the answer from configure
// decides.
bool RoomSeatControls::may_change(const LobbyApp& app) {
    return app.is_host() && !app.game_active() && app.connection_state() == QLatin1String("online");
}

SeatControl* RoomSeatControls::empty_button(LobbyScreen* lobby, int index, int diameter) {
    SeatControl* control = with_plate(diameter, UiKit::name_plate(tr_text("加 AI"), 13));
    control->setObjectName(QStringLiteral("AddAI_%1").arg(index));
    const QPointer<LobbyScreen> screen(lobby);
    Pressable* disc = UiKit::pressable([screen, index] { change_seat(screen, "addAISeat", index); },
                                       UiKit::box(QColor::fromRgbF(0.08f, 0.09f, 0.2f, 0.55f), diameter / 2.0,
                                                  QColor::fromRgbF(1, 1, 1, 0.7f), 2),
                                       std::nullopt, {diameter, diameter});
    disc->setParent(control);
    disc->setGeometry(control->square());
    UiKit::add(UiKit::centered_row(disc, 0), JZIcon::make(QStringLiteral("plus"), int(diameter * 0.4), UiKit::WHITE));
    const LobbyApp& app = lobby->lobby_app();
    // Guests see the button too, dimmed, and the tooltip tells them that adding is up to the host.
    disc->setToolTip(tr_text(app.is_host() ? "添加一位 AI" : "房主可添加 AI"));
    enable(disc, may_change(app));
    control->set_button(disc);
    control->mask_to_children();
    return control;
}

SeatControl* RoomSeatControls::ai_card(LobbyScreen* lobby, int index, int diameter) {
    SeatControl* control = with_plate(diameter, UiKit::name_plate(QStringLiteral("AI"), 13));
    control->setObjectName(QStringLiteral("AISeat_%1").arg(index));
    Panel* disc = UiKit::panel(UiKit::box(UiKit::NAVY_2, diameter / 2.0, QColor(0x8f, 0xd3, 0xff), 2));
    // The card's face takes no presses; only the remove button does.
    disc->setAttribute(Qt::WA_TransparentForMouseEvents);
    disc->setParent(control);
    disc->setGeometry(control->square());
    UiKit::add(disc, UiKit::texture_rect(UiKit::tex(QStringLiteral("assets/status/F04.png")), {diameter, diameter}));

    const QPointer<LobbyScreen> screen(lobby);
    Pressable* remove = UiKit::pressable([screen, index] { change_seat(screen, "removeAISeat", index); },
                                         UiKit::box(UiKit::CORAL, REMOVE_PX / 2.0, UiKit::WHITE, 1), std::nullopt,
                                         {REMOVE_PX, REMOVE_PX});
    remove->setObjectName(QStringLiteral("RemoveAI"));
    remove->setParent(control);
    // The button covers 20 px of the square and overhangs it by 16. With a diameter of 64 it spans
    // x 61 to 97 in a widget at least 98 wide, and starts at y 0, so it is not clipped.
    remove->setGeometry(control->square().right() + 1 - 20, control->square().top() - 12, REMOVE_PX, REMOVE_PX);
    UiKit::add(UiKit::centered_row(remove, 0),
               UiKit::raw_label(QStringLiteral("\u2212"), 24, UiKit::WHITE, true, Qt::AlignCenter));
    remove->setToolTip(tr_text("移除这位 AI"));
    enable(remove, may_change(lobby->lobby_app()));
    control->set_button(remove);
    control->mask_to_children();
    return control;
}

}  // namespace jz
