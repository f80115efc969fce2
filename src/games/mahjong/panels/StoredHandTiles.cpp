/*
 * Turns a stored hand into a run of HandTile children and places them in wrapping lines. The
 * constructor creates the tiles once and records before which of them a wider gap belongs.
 * `arrange` is the single source of geometry: the size hints read its last entry and `resizeEvent`
 * uses the others to place the tiles.
 */
#include "StoredHandTiles.h"

#include <limits>

#include "JsonRead.h"
#include "MahjongHistory.h"
#include "MahjongTile.h"
#include "HandTile.h"

namespace jz {

StoredHandTiles::StoredHandTiles(const nlohmann::json& round, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // HandTile compares its id with this static while it is being constructed. It is therefore set
    // before the first tile is made and put back after the last, so tiles made elsewhere keep
    // their own wildcard.
    const int saved = HandTile::wildcard;
    HandTile::wildcard = int(MahjongHistory::whole(round, "wildcard", -1));
    bool gap = false;
    auto add = [&](const nlohmann::json& value) {
        const int64_t tile = MahjongHistory::whole_value(value, -1);
        // The range is checked on the 64-bit value, before the conversion to int could change it.
        // A rejected tile leaves `gap` pending for the next one that is accepted.
        if (tile < 0 || tile > 999 || !MahjongTile::is_valid(int(tile))) return;
        HandTile* widget = HandTile::make(int(tile), TILE, this);
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        tiles_.push_back(widget);
        gap_before_.push_back(gap);
        gap = false;
    };
    for (const nlohmann::json& meld : read_list(round, "melds")) {
        for (const nlohmann::json& tile : read_list(meld, "tiles")) add(tile);
        gap = !tiles_.empty();
    }
    for (const nlohmann::json& tile : read_list(round, "hand")) add(tile);
    const json* win = field(round, "winTile");
    if (win && MahjongHistory::whole_value(*win, -1) >= 0) {
        gap = !tiles_.empty();
        const size_t before = tiles_.size();
        add(*win);
        // `add` may have rejected the winning tile; without the size check the tint would fall on
        // the last concealed tile.
        if (tiles_.size() > before) tiles_.back()->set_tint(HandTile::WARM);
    }
    HandTile::wildcard = saved;
    // All tiles share the size TILE, so the first one's shadow margins stand for the whole run.
    if (!tiles_.empty()) room_ = tiles_.front()->contentsMargins();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// With no margins and a width of 100, tiles start at x = 0, 32 and 64; a fourth would end at 126,
// so it moves to x = 0, y = 43. A group gap is dropped when its tile starts a line. The extra last
// entry is present even without tiles, so `back()` is valid.
std::vector<QPoint> StoredHandTiles::arrange(int width) const {
    std::vector<QPoint> spots;
    const int usable = std::max(TILE.width(), width - room_.left() - room_.right());
    int x = 0, y = 0, widest = 0;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        if (i > 0) {
            const int step = SPACING + (gap_before_[i] ? GROUP_GAP : 0);
            if (x + step + TILE.width() > usable) {
                x = 0;
                y += TILE.height() + LINE_GAP;
            } else {
                x += step;
            }
        }
        spots.emplace_back(x + room_.left(), y + room_.top());
        x += TILE.width();
        widest = std::max(widest, x);
    }
    const int height = tiles_.empty() ? 0 : y + TILE.height();
    spots.emplace_back(widest + room_.left() + room_.right(), height + room_.top() + room_.bottom());
    return spots;
}

int StoredHandTiles::heightForWidth(int width) const { return arrange(width).back().y(); }

// A width this large keeps the run on one line, and halving the maximum leaves room for the
// additions in the wrap test.
QSize StoredHandTiles::sizeHint() const {
    const QPoint size = arrange(std::numeric_limits<int>::max() / 2).back();
    return {size.x(), size.y()};
}

QSize StoredHandTiles::minimumSizeHint() const {
    if (tiles_.empty()) return {0, 0};
    return TILE.grownBy(room_);
}

void StoredHandTiles::resizeEvent(QResizeEvent*) {
    const std::vector<QPoint> spots = arrange(width());
    for (size_t i = 0; i < tiles_.size(); ++i) tiles_[i]->place(QPointF(spots[i]));
}

}  // namespace jz
