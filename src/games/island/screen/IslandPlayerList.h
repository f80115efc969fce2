#pragma once
// The ranked player list of the island table: emptied and built again from the held view on
// every rebuild, one row per seat in leaderboard order. The local seat's row is also the button
// that opens its assets.
#include <QPointF>
#include <QScrollArea>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "IslandStatusLines.h"

class QVBoxLayout;

namespace jz {

class IslandPlayerRow;
class Pressable;

class IslandPlayerList : public QScrollArea {
    Q_OBJECT
public:
    // Below this screen height the rows are compact and lose their role line.
    static constexpr int COMPACT_BELOW = 620;

    explicit IslandPlayerList(QWidget* parent = nullptr);

    void rebuild(const nlohmann::json& view, bool compact, const IslandCashEmphases& emphases);
    // The seats shown, top to bottom.
    const std::vector<int>& seats() const { return _seats; }
    // The row of `seat`, or null.
    IslandPlayerRow* row(int seat) const;
    // The centre of `seat`'s row in `to`'s coordinates; nothing when no row shows that seat.
    std::optional<QPointF> row_centre(int seat, const QWidget* to) const;
    // The local seat's row button, or null.
    Pressable* assets_button() const;

signals:
    void assets_requested();

private:
    QWidget* _column;
    QVBoxLayout* _layout;
    std::vector<int> _seats;
    std::vector<IslandPlayerRow*> _rows;
};

}  // namespace jz
