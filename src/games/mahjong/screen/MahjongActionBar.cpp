/*
 * Shows the local player's possible actions as round buttons above the hand, or a panel of
 * alternatives once an action needs a choice between tiles. `build` discards the old widgets and
 * makes one of the two sets. Both look for a place through `free_left`, first clear of the whole
 * table and then with the smaller demand of `keep_clear(false)`, and fall back to a fixed place
 * when nothing fits. Presses are reported through the `_presses` callbacks. `_widgets` holds what
 * is shown, and `_choice_panel` tells which of the two sets it is.
 */
#include "MahjongActionBar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "HandTile.h"
#include "I18n.h"
#include "JZSound.h"
#include "JsonRead.h"
#include "MahjongTableView.h"
#include "SeatLocalView.h"
#include "TableWidgets.h"
#include "UiKit.h"

namespace jz {

// The order here is the order on screen, whatever the order in the offer; "pass" therefore comes
// last.
const std::array<MahjongActionBar::Action, 9> MahjongActionBar::ACTIONS{{
    {"zimo", "自摸", QColor(0xff, 0x5d, 0x5d)},
    {"hu", "胡", QColor(0xff, 0x5d, 0x5d)},
    {"an_gang", "暗杠", QColor(0x3d, 0x8e, 0xf5)},
    {"jia_gang", "补杠", QColor(0x3d, 0x8e, 0xf5)},
    {"gang", "杠", QColor(0x3d, 0x8e, 0xf5)},
    {"peng", "碰", QColor(0x3f, 0xae, 0x63)},
    {"chi", "吃", QColor(0xff, 0x9f, 0x43)},
    {"nine_terminals", "九种九牌", QColor(0x8b, 0x5c, 0xf6)},
    {"pass", "过", QColor(0x8f, 0x8a, 0x99)},
}};

namespace {

const QColor DARK_PANEL = QColor::fromRgbF(0.04f, 0.1f, 0.12f, 0.82f);
const QColor PASS_TEXT{0xe6, 0xe6, 0xee};

constexpr int GAP = 14;         // between two buttons
constexpr int MIN_BUTTON = 68;  // the smallest button a thumb still hits
constexpr int EDGE = 16;        // from the window's edges
constexpr int CLEARANCE = 8;    // from what stays in sight

// The left edge nearest `x` at which something `width` wide, standing over the rows [top, bottom),
// keeps inside `content` and clear of `keep_clear`; none when no gap is wide enough.
std::optional<int> free_left(int width, int x, int top, int bottom, const QRect& content,
                             const std::vector<QRect>& keep_clear) {
    // Something reaching too close to the content's upper edge has no place at any x, so the
    // horizontal search is skipped.
    if (top < content.top() + EDGE) return std::nullopt;
    std::vector<std::pair<int, int>> blocked;
    // Only areas sharing a row with the widget block it. `QRect::bottom()` and `right()` name the
    // last pixel inside, hence the + 1 to get half-open ranges.
    for (const QRect& area : keep_clear)
        if (area.top() < bottom && area.bottom() + 1 > top)
            blocked.emplace_back(area.left() - CLEARANCE, area.right() + 1 + CLEARANCE);
    std::sort(blocked.begin(), blocked.end());
    std::optional<int> best;
    // Moves the wished x as little as needed to fit the gap and keeps the nearest result; on a tie
    // the gap further left stays. Example: content 400 wide from 0, width 100, x = 150, an area
    // over 180 to 259. The area blocks 172 to 268, the left gap gives 72 (78 away), the right one
    // 268 (118 away), so 72 wins.
    auto consider = [&](int from, int to) {
        if (to - from < width) return;
        const int at = std::clamp(x, from, to - width);
        if (!best || std::abs(at - x) < std::abs(*best - x)) best = at;
    };
    int from = content.left() + EDGE;
    for (const auto& [left, right] : blocked) {
        consider(from, left);
        // Blocked ranges may overlap or lie inside one another; taking the maximum keeps the sweep
        // from stepping back into a wider one.
        from = std::max(from, right);
    }
    consider(from, content.right() + 1 - EDGE);
    return best;
}

}  // namespace

// Entries that are not strings are skipped, and a missing list offers nothing.
bool MahjongActionBar::offers(const json& offer, std::string_view action) {
    for (const json& a : read_list(offer, "actions"))
        if (a.is_string() && a.get_ref<const std::string&>() == action) return true;
    return false;
}

MahjongActionBar::MahjongActionBar(MahjongTableView& screen, Presses presses)
    : _screen(screen), _presses(std::move(presses)) {}

// The choice panel is one of the dropped widgets, so its pointer is cleared at once. When acting
// is not allowed the pending choice is forgotten too, and the next allowed build starts with the
// buttons.
void MahjongActionBar::build(bool allowed) {
    drop_widgets(_widgets);
    _choice_panel = nullptr;
    if (!allowed) {
        _choice.reset();
        return;
    }
    if (_choice) build_choice(_screen.hand_top());
    else build_buttons(_screen.hand_top());
}

void MahjongActionBar::build_choice(qreal top) {
    const QRect content = _screen.content_rect();
    const int foot = int(top) - 52;
    struct Shape {
        bool column;
        qreal tile_scale;
    };
    // As wide as the table allows first; upright and smaller beside a long river; clear of the
    // whole table where it can be, else of the local river; else across the middle, as it is.
    QWidget* panel = nullptr;
    QPoint at;
    for (const bool whole_table : {true, false}) {
        const std::vector<QRect> keep_clear = _screen.keep_clear(whole_table);
        // The size of a panel is known only once it is built, so each shape is made, measured and
        // tried. All four shapes are tried against the whole table before the smaller set of areas
        // is considered.
        for (const Shape shape : {Shape{false, 0.75}, Shape{true, 0.75}, Shape{true, 0.6}, Shape{true, 0.5}}) {
            panel = make_choice_panel(shape.column, shape.tile_scale);
            const int y = foot - panel->height();  // a panel too tall for the room above the hand fits nowhere
            const int centred = content.left() + (content.width() - panel->width()) / 2;
            if (const std::optional<int> x =
                    free_left(panel->width(), centred, y, y + panel->height(), content, keep_clear)) {
                at = {*x, y};
                break;
            }
            // The rejected panel is already a child of the screen and would stay there if it were
            // not deleted.
            delete panel;
            panel = nullptr;
        }
        if (panel) break;
    }
    if (!panel) {
        panel = make_choice_panel(false, 0.75);
        const int w = panel->width();
        const int x = content.left() + (content.width() - w) / 2;
        // The upper limit is raised to the lower one for a panel wider than the content, because
        // `std::clamp` requires its limits in order. Such a panel starts at the left edge
        // distance.
        at = {std::clamp(x, content.left() + EDGE, std::max(content.left() + EDGE, content.right() + 1 - EDGE - w)),
              std::max(content.top() + 16, foot - panel->height())};
    }
    panel->move(at);
    panel->show();
    _choice_panel = panel;
    _widgets.push_back(panel);
}

// The ways to make the chosen action in a row (or a column), then the way back.
QWidget* MahjongActionBar::make_choice_panel(bool column, qreal tile_scale) {
    // Reads `_choice` without a check, so it may be called only while a choice is pending, as
    // `build` ensures.
    const QSizeF size = _screen.hand_tile_size() * tile_scale;
    Panel* panel = new Panel(UiKit::box(DARK_PANEL, 16), &_screen);
    QBoxLayout* line = column ? static_cast<QBoxLayout*>(new QVBoxLayout(panel)) : new QHBoxLayout(panel);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(10);
    const bool is_chi = _choice->action == "chi";
    for (const json& option : _choice->options) {
        // Action and option are copied into the callback, so the press does not depend on
        // `_choice` or on the loop variable.
        Pressable* button = UiKit::pressable([this, action = _choice->action, option] { _presses.option(action, option); },
                                             UiKit::box(QColor::fromRgbF(1, 1, 1, 0.12f), 12, MahjongTableView::ACTION_GOLD, 2),
                                             UiKit::box(QColor::fromRgbF(1, 1, 1, 0.25f), 12, MahjongTableView::ACTION_GOLD, 2));
        button->setProperty("option", QString::fromStdString(dump(option)));
        auto* tiles = new QHBoxLayout(button);
        tiles->setContentsMargins(8, 8, 8, 8);
        tiles->setSpacing(2);
        std::vector<int> ids;
        // A chi option is a list of tiles and shows each of them; for the other actions the option
        // is a single tile id, shown four times. So [3, 4, 5] gives three faces and 12 gives four
        // equal ones. An unreadable id becomes -1, which is a blank tile.
        if (is_chi)
            for (const json& t : option) ids.push_back(int(whole_number(t, -1, 999).value_or(-1)));
        else
            ids.assign(4, int(whole_number(option, -1, 999).value_or(-1)));
        for (int id : ids) {
            HandTile* face = HandTile::make(id, size.toSize());
            // Lets a press on a tile reach the button beneath it. The size is then fixed, shadow
            // margins included, so that the layout cannot stretch the face.
            face->setAttribute(Qt::WA_TransparentForMouseEvents);
            face->setFixedSize(face->size());
            tiles->addWidget(face);
        }
        line->addWidget(button);
    }
    Pressable* back = UiKit::pressable([this] { _presses.back(); }, UiKit::box(UiKit::MUTED, 28),
                                       UiKit::box(UiKit::MUTED.lighter(115), 28), QSize(56, 56));
    back->setFixedSize(56, 56);
    JZSound::tag(back, "sfx_ui_back");
    UiKit::add(UiKit::centered_row(back, 0), UiKit::label("返回", 14, UiKit::WHITE, true, Qt::AlignHCenter));
    back->setProperty("action", "back");
    line->addWidget(back, 0, column ? Qt::AlignHCenter : Qt::AlignVCenter);
    // The caller reads width and height before the panel is shown, so the layout's size has to be
    // applied now.
    panel->adjustSize();
    return panel;
}

void MahjongActionBar::build_buttons(qreal top) {
    const QRect content = _screen.content_rect();
    const json& offer = SeatLocalView::own_offer(_screen.view());
    std::vector<const Action*> shown;
    for (const Action& action : ACTIONS)
        if (offers(offer, action.key)) shown.push_back(&action);
    const int n = int(shown.size());
    // Also protects the divisions by `per_row` below, which starts out as n.
    if (n == 0) return;
    const int foot = int(top) - 22;
    // Twelve percent of the height within 84 to 112: a height of 720 gives 86, a height of 1080
    // gives 112.
    const int d0 = std::clamp(int(0.12 * content.height()), 84, 112);
    // The row's width is counted with one GAP after the last button, so the visible row is centred
    // 33 px to the right of the middle, not 40.
    auto centred = [&](int d, int per_row) { return content.left() + content.width() / 2.0 + 40 - per_row * (d + GAP) / 2.0; };
    // Full size in one row where that is clear; else smaller, then in more rows; clear of the whole
    // table where it can be, else of the local river.
    int d = d0, per_row = n, left = int(centred(d0, n));
    bool placed = false;
    for (const bool whole_table : {true, false}) {
        const std::vector<QRect> keep_clear = _screen.keep_clear(whole_table);
        // Sizes run inside rows, so buttons shrink before another row is opened: from 86 the sizes
        // 82, 78, 74 and 70 are tried first. Five buttons in two rows need three across, and at
        // size 86 that is a block 286 wide and 186 high.
        for (int rows = 1; rows <= n && !placed; ++rows) {
            const int across = (n + rows - 1) / rows;
            for (int size = d0; size >= MIN_BUTTON && !placed; size -= 4) {
                const int height = rows * (size + GAP) - GAP;
                const std::optional<int> x = free_left(across * (size + GAP) - GAP, int(centred(size, across)),
                                                       foot - height, foot, content, keep_clear);
                if (x) d = size, per_row = across, left = *x, placed = true;
            }
        }
        if (placed) break;
    }
    // Counted again from `per_row`, as rounding up can leave a tried row empty: five buttons in
    // four rows go two across and fill three. The block stands on `foot`, so it stays within the
    // area that was tested.
    const int rows = (n + per_row - 1) / per_row;
    for (int i = 0; i < n; ++i) {
        const Action* action = shown[size_t(i)];
        const bool pass = std::string_view(action->key) == "pass";
        Pressable* button = UiKit::pressable([this, key = std::string(action->key)] { _presses.action(key); },
                                             UiKit::box(QColor::fromRgbF(0.05f, 0.08f, 0.12f, 0.78f), d / 2.0, action->ring, 5),
                                             UiKit::box(QColor::fromRgbF(0.3f, 0.34f, 0.4f, 0.9f), d / 2.0,
                                                        MahjongTableView::ACTION_GOLD, 5),
                                             QSize(d, d));
        // A widget given a new parent stays hidden until it is shown, hence the `show()` after
        // placing it.
        button->setParent(&_screen);
        button->setFixedSize(d, d);
        button->setProperty("action", QString::fromUtf8(action->key));
        if (pass) JZSound::tag(button, "sfx_ui_back");
        // The length is taken from the translated text, as a label may be one character in one
        // language and a word in another. At d = 86 the font is 44 for one character, 27 for two
        // and 17 for more.
        const int chars = int(QString::fromStdString(I18n::text(action->label)).size());
        const int font = chars <= 1 ? int(0.52 * d) : chars == 2 ? int(0.32 * d) : int(0.2 * d);
        Caption* label = UiKit::label(action->label, font, pass ? PASS_TEXT : MahjongTableView::ACTION_GOLD, true,
                                      Qt::AlignCenter);
        label->setWordWrap(true);
        UiKit::shadowed(UiKit::outlined(label, QColor::fromRgbF(0.1f, 0.05f, 0, 0.9f), 3));
        UiKit::add(UiKit::centered_row(button, 0), label);
        const int row = i / per_row, col = i % per_row;
        // The last row ends at `foot`: with foot 500, d 86 and two rows, the tops are 314 and 414.
        button->move(left + col * (d + GAP), foot - rows * (d + GAP) + GAP + row * (d + GAP));
        button->show();
        _widgets.push_back(button);
    }
}

// In the screen's coordinates, since the buttons and the panel are its direct children; a null
// rectangle when nothing is shown.
QRect MahjongActionBar::bounds() const {
    QRect area;
    for (const auto& w : _widgets)
        if (w) area |= w->geometry();
    return area;
}

void MahjongActionBar::raise() const {
    for (auto& w : _widgets)
        if (w) w->raise();
}

// Empty while a choice is open, even though the panel is in `_widgets`.
std::vector<Pressable*> MahjongActionBar::action_buttons() const {
    std::vector<Pressable*> buttons;
    if (_choice_panel) return buttons;
    for (const auto& w : _widgets)
        if (auto* button = qobject_cast<Pressable*>(w.data())) buttons.push_back(button);
    return buttons;
}

// Looks at the panel's direct children, so the way back is included along with the options.
std::vector<Pressable*> MahjongActionBar::choice_buttons() const {
    std::vector<Pressable*> buttons;
    if (!_choice_panel) return buttons;
    for (QObject* child : _choice_panel->children())
        if (auto* button = qobject_cast<Pressable*>(child)) buttons.push_back(button);
    return buttons;
}

}  // namespace jz
