/*
 * Builds the camera buttons and keeps their colours in step with the board's camera. A press
 * changes the board and not the row; refresh() then reads the mode back from the board and
 * restyles when it differs. A camera change made elsewhere therefore shows up in the same way.
 */
#include "IslandCameraRow.h"

#include <QVBoxLayout>

#include "Caption.h"
#include "IslandBoardSurface.h"
#include "IslandButtons.h"
#include "IslandTexts.h"
#include "Pressable.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr int BUTTON_HEIGHT = 40;
constexpr int FONT = 14;
constexpr const char* OVERVIEW = "全岛";
constexpr const char* FOLLOW = "跟随角色";
constexpr const char* FOLLOW_SELF = "看自己";
constexpr const char* HISTORY = "事件记录";

// Colour alone marks the active mode; the button's usability is handled apart from it in apply().
void colour(Pressable* button, bool active) {
    island::caption_of(button)->set_color(active ? UiKit::YELLOW : UiKit::WHITE);
}

}  // namespace

IslandCameraRow::IslandCameraRow(IslandBoardSurface& board, QWidget* parent) : QWidget(parent), _board(board) {
    auto make = [this](const char* name, const char* text, std::function<void()> press) {
        Pressable* button = island::text_button(island::tr(text), std::move(press), island::Face::Dark, BUTTON_HEIGHT, FONT);
        button->setObjectName(QString::fromLatin1(name));
        button->setParent(this);
        return button;
    };
    _overview = make("OverviewCamera", OVERVIEW, [this] { _board.reset_camera(); });
    // A second press on the active following mode turns following off.
    _follow = make("FollowCamera", FOLLOW, [this] {
        // While the camera follows the own piece, the inner test is false, so a press switches to
        // following the pieces instead of turning following off.
        _board.set_follow(!(_board.following() && !_board.follow_self()));
    });
    // When own-piece following is on, a press sends (false, false); from either other mode it
    // sends (true, true).
    _self = make("FollowSelfCamera", FOLLOW_SELF, [this] {
        const bool on = _board.following() && _board.follow_self();
        _board.set_follow(!on, !on);
    });
    _history = make("EventHistory", HISTORY, [this] { emit history_requested(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (Pressable* button : {_overview, _follow, _self, _history}) layout->addWidget(button);
    layout->addStretch(1);
    // The first styling bypasses refresh(), whose comparison would skip it when the board already
    // matches the defaults Overview and -1. The restyle count is thus 1 after construction.
    _mode = board_mode();
    _self_seat = _board.self_seat();
    apply();
}

IslandCameraRow::Mode IslandCameraRow::board_mode() const {
    if (!_board.following()) return Mode::Overview;
    return _board.follow_self() ? Mode::FollowSelf : Mode::Follow;
}

void IslandCameraRow::refresh() {
    const Mode mode = board_mode();
    const int self = _board.self_seat();
    // The seat is compared too, because the own-piece button's usability depends on it even when
    // the mode stays the same.
    if (mode == _mode && self == _self_seat) return;
    _mode = mode;
    _self_seat = self;
    apply();
}

void IslandCameraRow::apply() {
    ++_restyles;
    colour(_overview, _mode == Mode::Overview);
    colour(_follow, _mode == Mode::Follow);
    colour(_self, _mode == Mode::FollowSelf);
    colour(_history, false);
    // A negative seat means there is no own piece to follow.
    island::set_usable(_self, _self_seat >= 0);
}

// The texts are translated when they are set, so a language change has to set them again; colours
// stay as they are.
void IslandCameraRow::refresh_language() {
    island::caption_of(_overview)->setText(island::tr(OVERVIEW));
    island::caption_of(_follow)->setText(island::tr(FOLLOW));
    island::caption_of(_self)->setText(island::tr(FOLLOW_SELF));
    island::caption_of(_history)->setText(island::tr(HISTORY));
}

Pressable* IslandCameraRow::button(Mode mode) const {
    switch (mode) {
    case Mode::Overview: return _overview;
    case Mode::Follow: return _follow;
    case Mode::FollowSelf: return _self;
    }
    return nullptr;
}

}  // namespace jz
