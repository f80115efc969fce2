#pragma once
// The camera buttons beside the island board: the whole island, following the pieces, following
// the own piece, and the event history. The active camera mode's button reads yellow.
#include <QWidget>

namespace jz {

class IslandBoardSurface;
class Pressable;

class IslandCameraRow : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Overview, Follow, FollowSelf };

    IslandCameraRow(IslandBoardSurface& board, QWidget* parent = nullptr);

    // Per frame: restyles the buttons only when the board's camera mode or own seat changed.
    void refresh();
    void refresh_language();
    Mode mode() const { return _mode; }
    Pressable* button(Mode mode) const;
    Pressable* history_button() const { return _history; }
    // How often the buttons were restyled.
    int restyles() const { return _restyles; }

signals:
    void history_requested();

private:
    Mode board_mode() const;
    void apply();

    IslandBoardSurface& _board;
    Pressable* _overview;
    Pressable* _follow;
    Pressable* _self;
    Pressable* _history;
    Mode _mode = Mode::Overview;
    int _self_seat = -1;
    int _restyles = 0;
};

}  // namespace jz
