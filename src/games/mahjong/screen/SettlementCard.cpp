/*
 * Lays out the result of a finished hand from one view, all in the constructor: title, subtitle, a
 * scrolling body with the winner's tiles and four score rows, then the host's buttons or a waiting
 * text. The parts are built first and measured afterwards, because wrapped texts make the height
 * depend on the width; the body alone gives up height when the card is too tall. tiles_row() and
 * choices() also fill the lists that the accessors return. A button press goes through send() to
 * the link, and a refusal comes back as a toast.
 */
#include "SettlementCard.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "JsonRead.h"
#include "I18n.h"
#include "MahjongTile.h"
#include "HandTile.h"
#include "MahjongTableLink.h"
#include "SeatLocalView.h"
#include "UiKit.h"
#include "ScrollColumn.h"

namespace jz {

// The first text is the key compared with the result's "draw_reason"; the second is source text
// that still has to be translated before display.
const std::array<SettlementCard::DrawReason, 4> SettlementCard::DRAW_REASONS{{
    {"wall_exhausted", "牌墙已摸完"},
    {"four_winds", "四风连打"},
    {"four_gangs", "四杠散了"},
    {"nine_terminals", "九种九牌"},
}};

namespace {

constexpr int EDGE = 10;
constexpr int PADDING = 14;  // beyond EDGE, for everything but the tiles
// Bound for scores and changes alike. Score rows show 0 where no usable number is read.
constexpr int64_t SCORE_LIMIT = int64_t(1) << 50;
constexpr size_t MAX_MELDS = 8;
constexpr size_t MAX_TILES = 24;  // four kongs, a pair and the winning tile fit with room to spare
const QColor GAIN{0x2f, 0x9e, 0x55};

QString tr_text(const char* source) { return QString::fromStdString(I18n::text(source)); }

QString filled(const char* pattern, std::vector<json> args) {
    return QString::fromStdString(I18n::format(pattern, std::move(args)));
}

// Leaves the choice of a fallback to the caller: the title goes on with seat -1, while the
// subtitle is dropped when the loser is unknown.
std::optional<int> seat_of(const json& result, const char* key) {
    const auto seat = read_whole(result, key, 0, 3);
    return seat ? std::optional<int>(int(*seat)) : std::nullopt;
}

// "你" for the local seat, the seat's own name for the others.
QString name_of(const json& view, int seat) {
    return seat == 0 ? tr_text("你") : QString::fromStdString(SeatLocalView::seat_name(view, seat));
}

// The side padding sits on the label and not on the card's column, because the tiles share that
// column and need its full width. Word wrap makes the label's height depend on its width, which
// the constructor's measuring takes into account.
Caption* centred_text(const QString& text, int size, const QColor& color, bool bold) {
    Caption* label = UiKit::raw_label(text, size, color, bold, Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setContentsMargins(PADDING, 0, PADDING, 0);
    return label;
}

}  // namespace

// The result points into the static table, so it stays valid and must not be freed.
const char* SettlementCard::draw_reason_text(std::string_view reason) {
    for (const DrawReason& entry : DRAW_REASONS)
        if (reason == entry.reason) return entry.text;
    return nullptr;
}

// A draw is tested first, so winner fields in a drawn result are ignored. The match-over suffix is
// added to either outcome: a self-drawn win by the local seat that ends the match gives "你 自摸胡牌！
// 全场结束" before translation.
QString SettlementCard::title_of(const json& view) {
    const json result = read_record(view, "round_result");
    QString title;
    if (read_bool(result, "is_draw")) {
        title = tr_text("流局");
    } else {
        const QString winner = name_of(view, seat_of(result, "winner_seat").value_or(-1));
        title = filled(read_bool(result, "is_self_draw") ? "%s 自摸胡牌！" : "%s 胡牌！", {winner.toStdString()});
    }
    if (read_bool(result, "is_match_over")) title += tr_text("  全场结束");
    return title;
}

// Gives a drawn hand its reason and a win on a discard its discarder, with the robbed-kong note
// filled into the second placeholder. Unknown reasons, self-drawn wins and a missing loser give an
// empty string, and the constructor then adds no subtitle label at all.
QString SettlementCard::subtitle_of(const json& view) {
    const json result = read_record(view, "round_result");
    if (read_bool(result, "is_draw")) {
        const char* text = draw_reason_text(read_string(result, "draw_reason"));
        return text ? tr_text(text) : QString();
    }
    const auto loser = seat_of(result, "loser_seat");
    if (read_bool(result, "is_self_draw") || !loser) return {};
    const QString rob = read_bool(result, "is_rob_gang") ? tr_text(" · 抢杠胡") : QString();
    return filled("%s 点炮%s", {name_of(view, *loser).toStdString(), rob.toStdString()});
}

// The link is kept by reference and must outlive the card. `window` and `content` have to be in
// the same coordinates, since their difference places the card.
SettlementCard::SettlementCard(const json& view, MahjongTableLink& link, std::function<void(const QString&)> toast,
                               QRect window, QRect content, QWidget* parent)
    : QWidget(parent), _link(link), _toast(std::move(toast)) {
    setGeometry(window);
    const json result = read_record(view, "round_result");
    const BoxStyle face = UiKit::box(UiKit::CREAM, RADIUS, Qt::transparent, 0, 14, QColor::fromRgbF(0, 0, 0, 0.35f));
    auto* card = new Panel(face, this);
    auto* column = new QVBoxLayout(card);
    // The tiles may use nearly the whole face; texts, rows and buttons keep a wider margin.
    column->setContentsMargins(EDGE, 22, EDGE, 22);
    column->setSpacing(10);
    // Leaves 20 px on each side up to the maximum: a content width of 400 gives 360, and 1000
    // gives 560. The floor of 160 wins on very narrow content, even if the face is then wider than
    // the content.
    const int face_width = std::max(160, std::min(MAX_WIDTH, content.width() - 40));
    const int inner = face_width - 2 * EDGE;

    Caption* title = centred_text(title_of(view), 26, UiKit::INK, true);
    title->setObjectName(QStringLiteral("Title"));
    column->addWidget(title);
    const QString subtitle_text = subtitle_of(view);
    if (!subtitle_text.isEmpty()) {
        Caption* subtitle = centred_text(subtitle_text, 16, UiKit::MUTED, false);
        subtitle->setObjectName(QStringLiteral("Subtitle"));
        column->addWidget(subtitle);
    }
    // Tiles, fans and score rows scroll when the screen is too low for the whole card, so that the
    // title and the host's choices always stay on it.
    auto* body = new ScrollColumn(10);
    body->setObjectName(QStringLiteral("Body"));
    body->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the tiles may use the whole width
    auto* rows = static_cast<QVBoxLayout*>(body->column()->layout());
    // The presence of the hand decides whether tiles and fans appear; the score rows below are
    // added in any case.
    if (field(result, "winner_hand")) {
        rows->addWidget(tiles_row(result, inner), 0, Qt::AlignHCenter);
        QStringList names;
        for (const std::string& name : I18n::fans(read_list(result, "fan_names")))
            if (!name.empty()) names << QString::fromStdString(name);
        const int64_t fan = read_whole(result, "fan", 0, 1 << 20).value_or(0);
        Caption* fans = centred_text(filled("%s  ·  %d 番", {names.join(QStringLiteral(" · ")).toStdString(), fan}), 16,
                                     FAN_COLOR, true);
        fans->setObjectName(QStringLiteral("Fans"));
        rows->addWidget(fans);
    }
    rows->addSpacing(4);
    for (int seat = 0; seat < 4; ++seat) rows->addWidget(score_row(view, seat));
    column->addWidget(body);
    column->addSpacing(6);
    column->addWidget(choices());

    // The style's room lies outside the face, so the widget is wider than the face by the left and
    // right room. Heights must be asked for at this full width.
    const QMargins room = face.room();
    const int width = face_width + room.left() + room.right();
    auto card_height = [&] { return card->hasHeightForWidth() ? card->heightForWidth(width) : card->sizeHint().height(); };
    const QWidget* listed = body->widget();
    const int natural = listed->hasHeightForWidth() ? listed->heightForWidth(inner) : listed->sizeHint().height();
    // The body gets its natural height before the card is measured, so that card_height() includes
    // all of the body and the overflow below is exact.
    body->setFixedHeight(natural);
    int height = card_height();
    const int fits = content.height() - 16;
    if (height > fits) {
        // Takes the whole overflow from the body: with 584 px available, a card of 650 and a body
        // of 400 leave a body of 334. At the MIN_BODY floor the card may stay taller than the
        // available height.
        body->setFixedHeight(std::max(MIN_BODY, natural - (height - fits)));
        height = card_height();
    }
    // The card is a child of this widget, so its position counts from the window's corner and not
    // from the coordinates `content` came in.
    const QPoint origin = content.topLeft() - window.topLeft();
    const int x = origin.x() + (content.width() - width) / 2;
    // At least 8 px stay free above, which together with the same below makes up the 16 px held
    // back in `fits`.
    const int y = origin.y() + std::max(8, (content.height() - height) / 2);
    card->setGeometry(x, y, width, height);
    card->setObjectName(QStringLiteral("Card"));
    _card = card;
}

// Collects the tiles first and places them in a second pass, since their size depends on how many
// were accepted. It appends to _tiles and later indexes that list in step with `items`, so it must
// run once, on an empty list.
QWidget* SettlementCard::tiles_row(const json& result, int width) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("Tiles"));
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    struct Item {
        int tile;
        bool apart;  // a spacer stands before it
    };
    std::vector<Item> items;
    bool spacer = false;
    auto add = [&](const json& value) {
        const auto tile = whole_number(value, 0, 999);
        if (!tile || !MahjongTile::is_valid(int(*tile)) || items.size() >= MAX_TILES) return false;
        // The pending gap is used up by the next accepted tile. A rejected tile or an empty meld
        // leaves it pending, so gaps never double, and the first tile gets none.
        items.push_back({int(*tile), spacer && !items.empty()});
        spacer = false;
        return true;
    };
    const json melds = read_list(result, "winner_melds");
    for (size_t m = 0; m < std::min(melds.size(), MAX_MELDS); ++m) {
        for (const json& tile : read_list(melds[m], "tiles")) add(tile);
        spacer = true;
    }
    for (const json& tile : read_list(result, "winner_hand")) add(tile);
    const json* win = field(result, "win_tile");
    spacer = true;
    // False when the field is missing, the tile is invalid or the row is already full; otherwise
    // the winning tile is the last item, which the tinting below relies on.
    const bool has_win = win && add(*win);

    for (const Item& item : items) {
        HandTile* tile = HandTile::make(item.tile, TILE, row);
        tile->setAttribute(Qt::WA_TransparentForMouseEvents);
        _tiles.push_back(tile);
    }
    // The row keeps to the card: past its width the tiles shrink, the gaps stay.
    const int n = int(items.size());
    int apart = 0;
    for (const Item& item : items) apart += item.apart;
    // Must match the steps of the placing loop. For 14 tiles with one set apart, that is 13 * 2 +
    // 1 * (8 + 2) = 36.
    const int gaps = std::max(0, n - 1) * TILE_SPACING + apart * (MELD_SPACER + TILE_SPACING);
    const QMargins room = n > 0 ? _tiles.front()->contentsMargins() : QMargins();
    const int usable = width - room.left() - room.right();
    QSize body = TILE;
    if (n > 0 && n * TILE.width() + gaps > usable) {
        // With 500 px usable and gaps of 36, 14 tiles get (500 - 36) / 14 = 33 px each, and the
        // height follows the proportions: 33 * 47 / 36 rounds to 43. Rounding the width down keeps
        // the row inside; at the floor of 12 px it may run past.
        const int w = std::max(12, (usable - gaps) / n);
        body = QSize(w, int(std::lround(w * double(TILE.height()) / TILE.width())));
    }
    int x = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].apart) x += MELD_SPACER + TILE_SPACING;
        if (body != TILE) _tiles[i]->set_body_size(body);
        _tiles[i]->place(QPointF(room.left() + x, room.top()));
        x += body.width() + TILE_SPACING;
    }
    if (has_win) {
        _win_tile = _tiles.back();
        _win_tile->set_tint(HandTile::WARM);
    }
    // The loop leaves one spacing after the last tile, which is taken off here so that the row
    // centres correctly. Without tiles the row has no size.
    const int run = n > 0 ? x - TILE_SPACING : 0;
    row->setFixedSize(run + room.left() + room.right(), n > 0 ? body.height() + room.top() + room.bottom() : 0);
    return row;
}

// `seat` indexes both "score_changes" and "players", so the two lists must follow the view's own
// seat order, with the local seat at 0. Lists that are too short show 0.
QWidget* SettlementCard::score_row(const json& view, int seat) {
    const json result = read_record(view, "round_result");
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("Score%1").arg(seat));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(PADDING, 0, PADDING, 0);
    line->setSpacing(12);
    QString name = name_of(view, seat);
    // A missing dealer reads as -1, which matches no seat.
    if (read_whole(view, "dealer_seat", 0, 3).value_or(-1) == seat) name += tr_text("（庄）");
    Caption* name_label = UiKit::raw_label(name, 16, UiKit::INK, seat == 0);
    name_label->setObjectName(QStringLiteral("Name"));
    name_label->setMinimumWidth(0);
    // An ignored width hint lets a long name be squeezed, so that it can't push the two number
    // columns out of the card.
    name_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(name_label, 1);

    const json changes = read_list(result, "score_changes");
    const int64_t change =
        size_t(seat) < changes.size() ? whole_number(changes[size_t(seat)], -SCORE_LIMIT, SCORE_LIMIT).value_or(0) : 0;
    // A negative number brings its own minus sign, but the plus has to be added: 8 becomes "+8",
    // -8 stays "-8" and 0 stays bare.
    const QString change_text = change > 0 ? QStringLiteral("+%1").arg(change) : QString::number(change);
    const QColor change_color = change > 0 ? GAIN : change < 0 ? UiKit::CORAL : UiKit::MUTED;
    Caption* change_label = UiKit::raw_label(change_text, 16, change_color, true, Qt::AlignRight | Qt::AlignVCenter);
    change_label->setObjectName(QStringLiteral("Change"));
    change_label->setMinimumWidth(SCORE_WIDTH);
    line->addWidget(change_label);

    const json players = read_list(view, "players");
    const json player = size_t(seat) < players.size() ? players[size_t(seat)] : json::object();
    const int64_t score = read_whole(player, "score", -SCORE_LIMIT, SCORE_LIMIT).value_or(0);
    Caption* score_label =
        UiKit::raw_label(QString::number(score), 16, UiKit::INK, false, Qt::AlignRight | Qt::AlignVCenter);
    score_label->setObjectName(QStringLiteral("Total"));
    score_label->setMinimumWidth(SCORE_WIDTH);
    line->addWidget(score_label);
    return row;
}

// A guest gets a text in place of the buttons, and _buttons stays empty.
QWidget* SettlementCard::choices() {
    if (!_link.is_host()) {
        Caption* waiting = UiKit::label("等待房主选择“再来一局”“调整玩法”或“返回大厅”…", 15, UiKit::MUTED, false,
                                        Qt::AlignHCenter);
        waiting->setWordWrap(true);
        waiting->setContentsMargins(PADDING, 0, PADDING, 0);
        waiting->setObjectName(QStringLiteral("Waiting"));
        return waiting;
    }
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(PADDING, 0, PADDING, 0);
    line->setSpacing(10);
    struct Choice {
        const char* text;
        const char* command;
        json (MahjongTableLink::*call)();
    };
    const Choice all[] = {{"再来一局", "mj_next_round", &MahjongTableLink::mj_next_round},
                          {"调整玩法", "mj_setup", &MahjongTableLink::mj_setup},
                          {"返回大厅", "mj_end_game", &MahjongTableLink::mj_end_game}};
    for (const Choice& choice : all) {
        // The member pointer is copied into the handler because `choice` ends with the loop. The
        // handler also holds `this`, so it must not be called once the card is gone.
        auto press = [this, call = choice.call] { send(call); };
        Pressable* button = choice.call == &MahjongTableLink::mj_next_round
                                ? UiKit::primary_button(choice.text, press, 50, {}, 17)
                                : UiKit::secondary_button(choice.text, press, 50, 17);
        button->setProperty("command", QString::fromLatin1(choice.command));
        button->setMinimumWidth(0);
        // With width hints ignored and equal stretch, the three buttons share the row evenly
        // whatever the length of their translated texts.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        line->addWidget(button, 1);
        _buttons.push_back(button);
    }
    return row;
}

// Success needs nothing here. An empty toast function is allowed and tested for, since calling one
// would throw.
void SettlementCard::send(json (MahjongTableLink::*command)()) {
    const json result = (_link.*command)();
    if (!read_bool(result, "ok") && _toast) _toast(QString::fromStdString(_link.error_text(read_string(result, "error"))));
}

// Qt paints a parent before its children, so the dimmer lies under the card.
void SettlementCard::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), DIM); }

// The table below gets no press, release or wheel turn while the card is up.
void SettlementCard::mousePressEvent(QMouseEvent* event) { event->accept(); }
// An accepted event stops here; an ignored one would be passed on to the parent widget.
void SettlementCard::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void SettlementCard::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void SettlementCard::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace jz
