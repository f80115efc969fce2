/*
 * Turns the table screen's view into a row of child widgets: the melds from the left edge, then
 * the concealed tiles centred in the room that remains. A build drops the previous widgets and
 * makes new ones, which is why a press hands back a tile's id and not a widget. While a deal runs,
 * the build also keeps a resting point and a deal step per tile, and the flight update moves those
 * tiles out from the table's centre by the table's own progress. Resting points date from the last
 * build, so a changed layout needs a build before the next flight update.
 */
#include "MahjongHandBar.h"

#include <algorithm>

#include "HandTile.h"
#include "JZSound.h"
#include "JsonRead.h"
#include "MahjongTable2D.h"
#include "MahjongTableView.h"
#include "TableWidgets.h"
#include "UiKit.h"

namespace jz {

MahjongHandBar::MahjongHandBar(MahjongTableView& screen, Press on_tile, Press on_discard)
    : _screen(screen), _on_tile(std::move(on_tile)), _on_discard(std::move(on_discard)) {}

void MahjongHandBar::build() {
    drop_widgets(_hand);
    drop_widgets(_melds);
    drop_widget(_discard_button);
    // This plain pointer does not clear itself as the guarded ones in _hand do, and
    // discard_button() must not hand out the previous row's button.
    _discard_button = nullptr;
    _deal_tiles.clear();
    const json& view = _screen.view();
    const QRect content = _screen.content_rect();
    const QSizeF size = _screen.hand_tile_size();
    const qreal top = _screen.hand_top();
    const json players = read_list(view, "players");
    qreal x = content.left() + 16;
    bool any_meld = false;
    if (!players.empty()) {
        const QSizeF small = size * MahjongTableView::MY_MELD_SCALE;
        for (const json& meld : read_list(players[0], "melds")) {
            const json tiles = read_list(meld, "tiles");
            for (size_t i = 0; i < tiles.size(); ++i) {
                HandTile* tile =
                    HandTile::make(int(whole_number(tiles[i], -1, 999).value_or(-1)), small.toSize(), &_screen);
                tile->setAttribute(Qt::WA_TransparentForMouseEvents);
                // The smaller meld tiles stand on the same foot line as the hand, so the height
                // difference goes above them.
                tile->place(QPointF(x, top + size.height() - small.height()));
                tile->show();
                _melds.push_back(tile);
                // One pixel parts the tiles of a meld, ten follow its last tile.
                x += small.width() + (i + 1 < tiles.size() ? 1 : 10);
                any_meld = true;
            }
        }
    }
    // Swaps the last meld's trailing gap of 10 for a wider one of 14; without melds the hand may
    // start at the left margin.
    const qreal start = any_meld ? x - 10 + 14 : x;

    std::vector<json> order;
    for (const json& entry : read_list(view, "hand")) order.push_back(entry);
    const bool usable = _screen.can_discard();
    const int drawn = int(read_whole(view, "drawnTile", -1, 999).value_or(-1));
    bool apart = false;
    // Melds take tiles out in threes, so a hand that is due to discard holds 14, 11, 8, 5 or 2
    // tiles, each leaving 2 when divided by 3. The search runs from the end, so of several equal
    // tiles the last one is set apart.
    if (usable && drawn >= 0 && order.size() % 3 == 2)
        for (size_t i = order.size(); i-- > 0;)
            if (read_whole(order[i], "tile", 0, 999).value_or(-1) == drawn) {
                json moved = order[i];
                order.erase(order.begin() + std::ptrdiff_t(i));
                order.push_back(std::move(moved));
                apart = true;
                break;
            }
    const qreal n = qreal(order.size());
    // For 14 tiles 50 wide with one apart: 700 + 13 gaps of 2 + 17.5 = 743.5.
    const qreal run = n * size.width() + std::max(0.0, n - 1) * 2 + (apart ? 0.35 * size.width() : 0);
    const qreal room = content.right() + 1 - 16 - start;
    // A run wider than the room begins at `start`, so it never slides back over the melds.
    qreal at = start + std::max(0.0, (room - run) / 2);

    std::vector<std::pair<int, int>> own_steps;  // deal step of each own tile, in row order
    if (_screen.dealing()) {
        const auto steps = MahjongTable2D::deal_order(_screen.local_seat_field("dealer_seat"));
        // Seat 0 is the local one. The i-th tile of the row flies at the i-th step dealt to that
        // seat; tiles beyond those steps simply rest in place.
        for (size_t k = 0; k < steps.size(); ++k)
            if (steps[k].first == 0) own_steps.emplace_back(int(k), steps[k].second);
    }
    const std::string& selected = _screen.selected();
    for (size_t i = 0; i < order.size(); ++i) {
        if (apart && i + 1 == order.size()) at += 0.35 * size.width();
        const std::string id = read_string(order[i], "id");
        // Without the first test, a tile with an empty id would count as lifted while nothing is
        // selected.
        const bool lifted = !selected.empty() && id == selected;
        HandTile* tile = HandTile::make(int(read_whole(order[i], "tile", 0, 999).value_or(-1)), size.toSize(), &_screen);
        tile->setProperty("instance", QString::fromStdString(id));
        tile->setEnabled(usable);
        JZSound::tag(tile, lifted ? "sfx_ui_click" : "sfx_ui_select");
        tile->set_on_press([this, id] { _on_tile(id); });
        const QPointF rest(at, top - (lifted ? 0.22 * size.height() : 0));
        tile->place(rest);
        tile->show();
        _hand.push_back(tile);
        if (i < own_steps.size()) _deal_tiles.push_back({tile, rest, own_steps[i].first});
        if (lifted) {
            const int width = std::max(int(size.width()) + 20, 120);
            Pressable* button = UiKit::primary_button("出牌", [this, id] { _on_discard(id); }, 40, {}, 16);
            button->setParent(&_screen);
            button->setFixedWidth(width);
            button->adjustSize();
            button->move(int(at + size.width() / 2 - button->width() / 2), int(rest.y() - 48));
            button->show();
            _discard_button = button;
        }
        at += size.width() + 2;
    }
    // Added last, so raise() leaves the button above the tiles.
    if (_discard_button) _hand.push_back(_discard_button);
    // Puts the new tiles at their current point of flight at once; otherwise they would show at
    // rest until the next update.
    update_deal_flight();
}

void MahjongHandBar::update_deal_flight() {
    if (!_screen.dealing()) return;
    const QSizeF size = _screen.hand_tile_size();
    const MahjongTable2D& table = *_screen.table();
    const QPointF from = table.layout().center - QPointF(size.width() / 2, size.height() / 2);
    for (const DealTile& flying : _deal_tiles) {
        if (!flying.tile) continue;
        const qreal p = table.deal_progress(flying.step);
        if (p <= 0) {
            flying.tile->hide();
            continue;
        }
        // Size grows from 55 % to full along the eased path, while opacity follows the raw
        // progress and is full after a third of the flight.
        const qreal e = MahjongTable2D::ease_in_out(std::clamp(p, 0.0, 1.0));
        const qreal scale = 0.55 + 0.45 * e;
        const QPointF at = from + e * (flying.rest - from);
        const QSizeF scaled = size * scale;
        flying.tile->set_body_size(scaled.toSize());
        // Shifts by half of what the scaling took off, so the tile shrinks about its centre.
        flying.tile->place(at + QPointF((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2));
        flying.tile->set_opacity(std::min(1.0, 3 * p));
        flying.tile->show();
    }
}

void MahjongHandBar::raise() const {
    for (auto& w : _melds)
        if (w) w->raise();
    for (auto& w : _hand)
        if (w) w->raise();
}

std::vector<HandTile*> MahjongHandBar::tiles() const {
    std::vector<HandTile*> tiles;
    // The cast yields null for the discard button and for widgets already destroyed, so both are
    // left out.
    for (const auto& w : _hand)
        if (auto* tile = qobject_cast<HandTile*>(w.data())) tiles.push_back(tile);
    return tiles;
}

std::vector<HandTile*> MahjongHandBar::meld_tiles() const {
    std::vector<HandTile*> tiles;
    for (const auto& w : _melds)
        if (auto* tile = qobject_cast<HandTile*>(w.data())) tiles.push_back(tile);
    return tiles;
}

}  // namespace jz
