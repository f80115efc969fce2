/*
 * Turns the view of a finished match into a checked summary and paints it as a results card, on
 * screen or into an image. summarize does the validation and returns an empty object on any doubt;
 * paint_card draws nothing for that, and render then hands over a null image. paint_card asks
 * design_for for a wide or portrait design, scales the painter to it, and the two layout painters
 * work in fixed design coordinates. The widget's paintEvent and render share this path, so both
 * show the same card for the same size.
 */
#include "IslandResultCard.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <set>

#include "JsonRead.h"
#include "I18n.h"
#include "JorviZetProtocol.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "UiKit.h"

namespace jz {

namespace {

// Bound on the amounts a summary may hold: summarize rejects a board that exceeds it in either
// direction for net assets, or above it for the other figures.
constexpr int64_t LIMIT = 1'000'000'000'000;
const QColor PALE{0xf6, 0xf8, 0xf4};
const QColor PALE_GOLD{0xff, 0xf0, 0xc9};
const QColor PALE_GREY{0xed, 0xf1, 0xeb};
const QColor GOLD{0xff, 0xc8, 0x3d};
const QColor LIGHT_TEAL{0x9f, 0xe8, 0xe2};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Falls back to 0 when no whole number within the limit can be read, so painting needs no error
// path.
int64_t whole_of(const json& record, const char* key) { return read_whole(record, key, -LIMIT, LIMIT).value_or(0); }

// Sizes are pixels rather than points, so the text scales with the painter's design units and not
// with the screen's resolution setting. Qt refuses a pixel size below 1, hence the floor.
QFont font_at(int size, bool bold) {
    QFont font = UiKit::font(bold);
    font.setPixelSize(std::max(1, size));
    return font;
}

// Draws `text` fitted into `width` on the baseline point; centred texts centre on its x.
void text_at(QPainter& p, const QString& text, QPointF at, int size, const QColor& color, bool bold, qreal width,
             bool centred = false) {
    const IslandResultCard::Fitted fitted = IslandResultCard::fit_text(text, size, bold, width);
    const QFont font = font_at(fitted.size, bold);
    p.setFont(font);
    p.setPen(color);
    qreal x = at.x();
    // Even text that could not be fitted moves left by at most half the width, so its start stays
    // inside the space given.
    if (centred) x -= std::min(QFontMetricsF(font).horizontalAdvance(fitted.text), width) / 2;
    p.drawText(QPointF(x, at.y()), fitted.text);
}

void rounded(QPainter& p, const QRectF& rect, qreal radius, const QColor& fill, const QColor& border = Qt::transparent) {
    p.setPen(border.alpha() ? QPen(border, 1.5) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawRoundedRect(rect, radius, radius);
}

// Finds the row of the first listed winner, whose figures stand for all joint winners in the
// champion area. Seats run from 0 to 5 because summarize admits at most six players. Without a
// match the result is an empty object, and its figures are drawn as 0.
json champion_row(const json& summary) {
    const json winners = read_list(summary, "winners");
    const int64_t first = winners.empty() ? -1 : whole_number(winners[0], 0, 5).value_or(-1);
    for (const json& row : read_list(summary, "rows"))
        if (whole_of(row, "seat") == first) return row;
    return json::object();
}

bool is_winner(const json& summary, int64_t seat) {
    for (const json& w : read_list(summary, "winners"))
        if (whole_number(w, 0, 5) == seat) return true;
    return false;
}

// Puts two names on a line, so five winners take three lines. portrait_layout reserves space with
// the same rounding up, (winners + 1) / 2; the two must change together.
QStringList name_lines(const json& summary) {
    const QStringList names = IslandResultCard::winner_names(summary);
    QStringList lines;
    for (qsizetype i = 0; i < names.size(); i += 2) lines << names.mid(i, 2).join(QStringLiteral(" / "));
    return lines;
}

void wealth_panel(QPainter& p, const json& champion, QPointF origin, qreal width, qreal height) {
    const char* labels[] = {"现金", "地产估值", "抵押本金"};
    const char* keys[] = {"cash", "propertyValue", "debtPrincipal"};
    // Three boxes share the width with two gaps of 10 between them: a width of 578 gives boxes of
    // 186.
    const qreal box = (width - 20) / 3;
    for (int i = 0; i < 3; ++i) {
        const QRectF r(origin.x() + i * (box + 10), origin.y(), box, height);
        rounded(p, r, 14, i == 0 ? PALE_GOLD : PALE_GREY);
        text_at(p, island::tr(labels[i]), QPointF(r.center().x(), r.top() + height * 0.37), 22, IslandResultCard::MUTED,
                false, box - 16, true);
        text_at(p, QString::number(whole_of(champion, keys[i])), QPointF(r.center().x(), r.top() + height * 0.79), 29,
                IslandResultCard::INK, true, box - 16, true);
    }
}

QString heading_for(const json& summary) {
    return island::tr(read_list(summary, "winners").size() > 1 ? "本局并列首富" : "本局海岛首富");
}

// Draws the tall card from top to bottom around the centre line x = 450. The header and footer are
// at fixed heights, while portrait_layout moves the parts between them according to the number of
// winners and players. The y given to text_at is a baseline, not the top of the text.
void paint_portrait(QPainter& p, const json& summary) {
    const IslandResultCard::Portrait layout = IslandResultCard::portrait_layout(summary);
    const json rows = read_list(summary, "rows");
    const json champion = champion_row(summary);
    const QColor& ink = IslandResultCard::INK;
    const QColor& muted = IslandResultCard::MUTED;

    // Header band with its faint arcs.
    rounded(p, QRectF(22, 22, 856, 162), 26, ink);
    p.save();
    QPainterPath band;
    band.addRoundedRect(QRectF(22, 22, 856, 162), 26, 26);
    // The arcs start left of the band and run past its right end, so they are clipped to its
    // rounded outline. The restore below also drops the clip, which would otherwise cut off
    // everything drawn later.
    p.setClipPath(band);
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.07f), 12));
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles in sixteenths of a degree, so this draws the upper half of nine
    // circles, 130 apart.
    for (int k = 0; k <= 8; ++k) p.drawArc(QRectF(-40 + 130 * k - 60, 166 - 60, 120, 120), 0, 180 * 16);
    p.restore();
    text_at(p, QStringLiteral("JORVI ZET  /  ISLAND CLUB"), {450, 77}, 22, LIGHT_TEAL, true, 760, true);
    text_at(p, island::tr("酷噜海岛 · 荣誉战绩"), {450, 135}, 42, UiKit::CREAM, true, 780, true);

    IslandResultCard::draw_crown(p, {450, 286}, 73);
    text_at(p, heading_for(summary), {450, 391}, 26, muted, true, 780, true);
    const QStringList lines = name_lines(summary);
    for (qsizetype k = 0; k < lines.size(); ++k)
        text_at(p, lines[k], {450, 446.0 + 36 * k}, layout.name_size, ink, true, 770, true);

    const qreal t = layout.champion_top;
    rounded(p, QRectF(58, t, 784, 94), 18, PALE);
    text_at(p, island::fmt("净资产 %d 金币", {whole_of(champion, "netAssets")}), {450, t + 39}, 34, ink, true, 760, true);
    text_at(p, island::fmt("第 %d 轮 · %d 位海岛旅人", {whole_of(summary, "round"), rows.size()}), {450, t + 73}, 23, muted,
            false, 760, true);

    const qreal r = layout.ranking_top, s = layout.row_pitch;
    text_at(p, island::tr("最终排名 · 净资产"), {62, r - 9}, 25, muted, true, 776);
    for (size_t k = 0; k < rows.size(); ++k) {
        const json& row = rows[k];
        const int64_t seat = whole_of(row, "seat");
        const bool winner = is_winner(summary, seat);
        // Each row takes the full pitch but its panel is 7 shorter, which leaves the gap between
        // rows. The detail line hangs from the row's bottom edge, so it moves up towards the name
        // when the pitch shrinks.
        const qreal y = r + static_cast<qreal>(k) * s;
        rounded(p, QRectF(58, y, 784, s - 7), 14, winner ? PALE_GOLD : PALE_GREY);
        text_at(p, QStringLiteral("#%1").arg(whole_of(row, "rank")), {73, y + 32}, 28, island::seat_color(int(seat)), true, 64);
        text_at(p, qs(read_string(row, "name")), {143, y + 32}, 29, ink, winner, 422);
        text_at(p, QString::number(whole_of(row, "netAssets")), {704, y + 32}, 29, ink, true, 226, true);
        QString detail = island::fmt("现金 %d · 地产 %d · 抵押负债 %d",
                                     {whole_of(row, "cash"), whole_of(row, "propertyValue"), whole_of(row, "debtPrincipal")});
        if (read_bool(row, "bankrupt")) detail = island::tr("旅程结束") + QStringLiteral(" · ") + detail;
        text_at(p, detail, {143, y + s - 18}, 20, muted, false, 665);
    }
    if (layout.wealth) {
        // Starts below the last row. With one winner and three players the ranking starts at 613
        // with a pitch of 83, so w is 613 + 249 + 34 = 896 and the closing line stays at 1085.
        // Three winners push w to 930, and the line then moves down to 1107 to clear the wealth
        // boxes.
        const qreal w = r + s * static_cast<qreal>(rows.size()) + 34;
        text_at(p, island::tr("净资产"), {62, w}, 25, muted, true, 776);
        wealth_panel(p, champion, {58, w + 18}, 784, 108);
        text_at(p, island::tr("保存海岛荣誉，分享这一刻的好运。"), {450, std::max(1085.0, w + 177)}, 25, muted, false, 780,
                true);
    }
    text_at(p, qs(read_string(summary, "time")), {450, 1183}, 20, muted, false, 780, true);
    text_at(p, island::tr("JorviZet 酷噜派对 · 一起玩，才好玩"), {450, 1228}, 25, ink, true, 780, true);
}

// Draws the wide card, 1000 units across and d high, with the champion on the left and the ranking
// on the right. The champion's figures are placed up from the bottom edge, so they follow d, which
// design_for keeps at 340 or more.
void paint_wide(QPainter& p, const json& summary, qreal d) {
    const json rows = read_list(summary, "rows");
    const json champion = champion_row(summary);
    const QColor& ink = IslandResultCard::INK;
    const QColor& muted = IslandResultCard::MUTED;
    text_at(p, island::tr("酷噜海岛 · 荣誉战绩"), {30, 43}, 26, ink, true, 610);
    text_at(p, island::fmt("第 %d 轮", {whole_of(summary, "round")}), {880, 43}, 22, muted, false, 200, true);

    rounded(p, QRectF(22, 64, 350, d - 86), 22, PALE);
    IslandResultCard::draw_crown(p, {197, 105}, 32);
    text_at(p, heading_for(summary), {197, 166}, 20, muted, true, 320, true);
    // One or two winners fit on a single line of large text. Up to six need three lines, so these
    // start higher and use smaller text.
    const bool few = read_list(summary, "winners").size() <= 2;
    const QStringList lines = name_lines(summary);
    for (qsizetype k = 0; k < lines.size(); ++k)
        text_at(p, lines[k], {197, (few ? 209.0 : 196.0) + 24 * k}, few ? 30 : 24, ink, true, 320, true);
    text_at(p, island::fmt("净资产 %d 金币", {whole_of(champion, "netAssets")}), {197, d - 63}, 27, ink, true, 320, true);
    text_at(p, island::fmt("地产 %d 块 · 未抵押 %d 块", {whole_of(champion, "propertyCount"), whole_of(champion, "unmortgagedCount")}),
            {197, d - 35}, 20, muted, false, 322, true);

    text_at(p, island::tr("最终排名 · 净资产"), {401, 80}, 22, muted, false, 545);
    // Rows shrink to fit the height but never grow past 58. At d = 340 six players get 230 / 6,
    // about 38 each, while two keep 58. The lower bound of 1 avoids dividing by zero for an empty
    // ranking.
    const qreal s = std::min(58.0, (d - 110) / std::max<size_t>(1, rows.size()));
    for (size_t k = 0; k < rows.size(); ++k) {
        const json& row = rows[k];
        const int64_t seat = whole_of(row, "seat");
        const bool winner = is_winner(summary, seat);
        const QRectF box(395, 94 + static_cast<qreal>(k) * s, 578, s - 5);
        rounded(p, box, 10, winner ? PALE_GOLD : PALE_GREY);
        const qreal base = box.center().y() + 9;
        text_at(p, QStringLiteral("#%1").arg(whole_of(row, "rank")), {410, base}, 24, island::seat_color(int(seat)), true, 54);
        text_at(p, qs(read_string(row, "name")), {470, base}, 26, ink, winner, 275);
        text_at(p, QString::number(whole_of(row, "netAssets")), {856, base}, 27, ink, true, 195, true);
    }
    const qreal a = 94 + static_cast<qreal>(rows.size()) * s + 14;
    // The boxes are 64 high, so they are drawn only if more than 78 remains, which leaves a margin
    // beneath. With d = 340, two rows end in a = 224 and leave 116, enough; three rows give a =
    // 282 and leave only 58, so the boxes are dropped.
    if (rows.size() <= 3 && d - a > 78) wealth_panel(p, champion, {395, a}, 578, 64);
}

}  // namespace

IslandResultCard::IslandResultCard(QWidget* parent) : QWidget(parent) {
    // Presses go to whatever lies beneath, as the card itself has nothing to press.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Builds the summary all or nothing: a missing, mistyped or out-of-range value gives an empty
// object instead of a partly filled card. The painters rely on this and do not check again. Rows
// keep the order of the leaderboard.
json IslandResultCard::summarize(const json& view, const QString& time) {
    if (read_string(view, "phase") != "finished") return json::object();
    const json* players = field(view, "players");
    const json* board = field(view, "leaderboard");
    if (!players || !players->is_array() || players->size() < 2 || players->size() > 6) return json::object();
    if (!board || !board->is_array() || board->size() != players->size()) return json::object();
    const auto n = static_cast<int64_t>(players->size());
    json rows = json::array();
    std::set<int64_t> seats;
    for (const json& entry : *board) {
        if (!entry.is_object()) return json::object();
        const auto seat = read_whole(entry, "seat", 0, n - 1);
        const auto rank = read_whole(entry, "rank", 1, n);
        // The board is as long as the player list and seats may not repeat, so every player ends
        // up with exactly one row. For three players, seats 0, 2, 2 fail at the second 2. Ranks
        // may repeat, which allows ties.
        if (!seat || !rank || !seats.insert(*seat).second) return json::object();
        const json& player = (*players)[static_cast<size_t>(*seat)];
        if (!player.is_object() || !has_string(player, "name")) return json::object();
        // Net assets may be negative, since debts can outweigh possessions; the figures read below
        // must be 0 or more.
        const auto net = read_whole(entry, "netAssets", -LIMIT, LIMIT);
        if (!net) return json::object();
        json row = {{"seat", *seat}, {"rank", *rank}, {"netAssets", *net}};
        for (const char* key : {"cash", "propertyValue", "debtPrincipal", "propertyCount", "unmortgagedCount"}) {
            const auto value = read_whole(entry, key, 0, LIMIT);
            if (!value) return json::object();
            row[key] = *value;
        }
        const json* bankrupt = field(entry, "bankrupt");
        if (!bankrupt || !bankrupt->is_boolean()) return json::object();
        row["bankrupt"] = bankrupt->get<bool>();
        // The name is resolved and cleaned once here, so the card, the caption and the winner list
        // all use the same text.
        row["name"] = JorviZetProtocol::clean_text(I18n::player_name(player), NAME_LENGTH);
        rows.push_back(row);
    }
    // A winners list takes precedence; otherwise the single winner is wrapped in a list, so one
    // loop checks both forms. If neither exists, -1 is put in, which lies outside the seat range
    // and makes the summary empty.
    json given = json::array();
    if (const json* winners = field(view, "winners")) given = *winners;
    else given = json::array({view.contains("winner") ? view["winner"] : json(-1)});
    if (!given.is_array() || given.empty() || static_cast<int64_t>(given.size()) > n) return json::object();
    json winners = json::array();
    std::set<int64_t> seen;
    for (const json& w : given) {
        const auto seat = whole_number(w, 0, n - 1);
        if (!seat || !seen.insert(*seat).second) return json::object();
        winners.push_back(*seat);
    }
    const auto round = read_whole(view, "round", 1, 1'000'000'000);
    if (!round) return json::object();
    // A time passed in is shown as given. Otherwise the device's local time is used, cut to the 16
    // characters of the pattern.
    const QString shown =
        time.isEmpty() ? QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).left(16) : time;
    return {{"rows", rows}, {"winners", winners}, {"round", *round}, {"time", shown.toStdString()}};
}

// Names follow the order of the winners list, not that of the ranking, so the first name belongs
// to the row that champion_row picks.
QStringList IslandResultCard::winner_names(const json& summary) {
    QStringList names;
    const json rows = read_list(summary, "rows");
    for (const json& w : read_list(summary, "winners"))
        for (const json& row : rows)
            if (island::value_at(row, "seat") == w) names << qs(read_string(row, "name"));
    return names;
}

QString IslandResultCard::caption(const json& summary) {
    return island::fmt("酷噜海岛 · 恭喜 %s！第 %d 轮定格这份海岛荣誉。",
                       {winner_names(summary).join(QStringLiteral(" / ")).toStdString(), whole_of(summary, "round")});
}

// Works out the vertical positions that depend on the number of winners and rows. Five winners
// among six players give three name lines, so champion_top is 479 + 68 = 547 and ranking_top 681.
// The pitch is then (1140 - 681) / 6 = 76.5, so the rows end at 1140, above the time and footer.
// The row count is at least 1 to keep the division valid.
IslandResultCard::Portrait IslandResultCard::portrait_layout(const json& summary) {
    Portrait layout;
    const size_t winners = read_list(summary, "winners").size();
    const size_t rows = std::max<size_t>(1, read_list(summary, "rows").size());
    layout.name_lines = static_cast<int>(std::max<size_t>(1, (winners + 1) / 2));
    layout.name_size = layout.name_lines == 1 ? 43 : 32;
    layout.champion_top = 479 + 34.0 * (layout.name_lines - 1);
    // The champion panel is 94 high; the other 40 hold the ranking's heading, which is drawn just
    // above the first row.
    layout.ranking_top = layout.champion_top + 134;
    layout.row_pitch = std::min(83.0, (1140 - layout.ranking_top) / static_cast<qreal>(rows));
    layout.wealth = read_list(summary, "rows").size() <= 3;
    return layout;
}

// Picks the layout from the shape of the area, then scales it evenly and centres it. An area of
// 1600 by 600 is wide: the design is 1000 by 375, the scale 1.6, and it fills the area. At 2000 by
// 500 the height would be 250, so it is raised to 340; the scale becomes about 1.47, limited by
// the height, and bars remain on the left and right.
IslandResultCard::Design IslandResultCard::design_for(QSizeF size) {
    Design design;
    design.wide = size.width() > 1.4 * size.height();
    design.size = design.wide ? QSizeF(1000, std::max(340.0, size.height() * 1000 / std::max(1.0, size.width())))
                              : QSizeF(IMAGE_SIZE);
    design.scale = std::min(size.width() / design.size.width(), size.height() / design.size.height());
    design.origin = QPointF((size.width() - design.size.width() * design.scale) / 2,
                            (size.height() - design.size.height() * design.scale) / 2);
    return design;
}

// Fits text in two stages: first it lowers the size one pixel at a time down to MIN_TEXT_SIZE,
// then it drops characters from the end and adds an ellipsis. The caller must draw with the
// returned size, as the width was measured with it.
IslandResultCard::Fitted IslandResultCard::fit_text(const QString& text, int size, bool bold, qreal width) {
    Fitted fitted{text, size};
    // Reads fitted.size by reference, so every call measures at the size reached so far.
    auto advance = [&](const QString& t) { return QFontMetricsF(font_at(fitted.size, bold)).horizontalAdvance(t); };
    while (advance(fitted.text) > width && fitted.size > MIN_TEXT_SIZE) --fitted.size;
    if (advance(fitted.text) <= width) return fitted;
    const QString ellipsis = QStringLiteral("…");
    // Cutting by whole code points keeps a character stored as two UTF-16 units, such as an emoji,
    // from being split in half.
    QList<uint> points = text.toUcs4();
    while (points.size() > 1) {
        points.removeLast();
        const QString cut = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size()) + ellipsis;
        if (advance(cut) <= width) {
            fitted.text = cut;
            return fitted;
        }
    }
    // Reached when even one character with the ellipsis is too wide. It is returned anyway, so the
    // result may exceed the width but is never blank.
    fitted.text = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size()) + ellipsis;
    return fitted;
}

// Draws a coin with a crown on it, centred on c. The crown's points are multiples of the radius r,
// so the shape is the same at 73 on the tall card and 32 on the wide one. Pen widths of 2, the
// shadow offset and the sparkle arms are fixed, so they look heavier on a small coin.
void IslandResultCard::draw_crown(QPainter& p, QPointF c, qreal r) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(GOLD.darker(125));
    // The darker disc sits 5 lower and is covered by the bright one, leaving a crescent that reads
    // as the coin's edge.
    p.drawEllipse(c + QPointF(0, 5), r, r);
    p.setBrush(GOLD);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(0xff, 0xf6, 0xd8), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 0.85 * r, 0.85 * r);
    const QPointF points[] = {{-0.56, 0.32}, {-0.65, -0.36}, {-0.28, -0.12}, {0, -0.6}, {0.28, -0.12}, {0.65, -0.36}, {0.56, 0.32}};
    QPolygonF crown;
    for (const QPointF& point : points) crown << c + point * r;
    p.setPen(Qt::NoPen);
    p.setBrush(INK);
    p.drawPolygon(crown);
    // Flat caps end the base bar exactly at 0.51 r on both sides; Qt's default square cap would
    // lengthen it by half the pen width at each end.
    p.setPen(QPen(INK, 0.12 * r, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c + QPointF(-0.51, 0.47) * r, c + QPointF(0.51, 0.47) * r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xf6, 0xd8));
    p.drawEllipse(c, 0.1 * r, 0.1 * r);
    p.setPen(QPen(GOLD, 2));
    for (const QPointF& at : {QPointF(-1.4, -0.4), QPointF(1.3, -0.7)}) {
        const QPointF s = c + at * r;
        p.drawLine(s - QPointF(7, 0), s + QPointF(7, 0));
        p.drawLine(s - QPointF(0, 7), s + QPointF(0, 7));
    }
    p.restore();
}

// Paints the card into an area of the given size at the painter's current origin. Painter state is
// saved and restored, so a transform set by the caller, such as the zoom in paintEvent, still
// applies and is left as it was.
void IslandResultCard::paint_card(QPainter& p, const json& summary, QSizeF size) {
    if (!summary.is_object() || summary.empty()) return;
    const Design design = design_for(size);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(design.origin);
    p.scale(design.scale, design.scale);
    rounded(p, QRectF(QPointF(2, 2), design.size - QSizeF(4, 4)), 30, QColor(0xfb, 0xfc, 0xf8), QColor(0xd6, 0xe2, 0xdc));
    if (design.wide) paint_wide(p, summary, design.size.height());
    else paint_portrait(p, summary);
    p.restore();
}

// Delivers the finished image through done. Without a host, done runs at once with a null image;
// otherwise it runs later from the event loop, so the caller must not expect a result on return.
// If the host is destroyed first, done is not called at all. The summary is captured by value and
// may change meanwhile.
void IslandResultCard::render(const json& summary, QWidget* host, std::function<void(QImage)> done) {
    if (!host) {
        done(QImage());
        return;
    }
    // A stand-in for the off-screen target: freed with the host, so a late turn finds it gone.
    QPointer<QObject> target = new QObject(host);
    // A summary that cannot be drawn still takes the delayed path and ends in a null image, so
    // callers with a host see the same timing for success and failure.
    const bool drawable = summary.is_object() && !summary.empty() && QGuiApplication::primaryScreen();
    auto finish = [target, summary, drawable, done = std::move(done)] {
        if (!target) return;
        QImage image;
        if (drawable) {
            image = QImage(IMAGE_SIZE, QImage::Format_RGB32);
            // The format has no alpha and a new QImage holds undefined pixels. Filling it white
            // gives the area outside the card's rounded corners a defined colour.
            image.fill(Qt::white);
            // The painter lives only in this block, so it has finished with the image before done
            // receives it.
            QPainter painter(&image);
            paint_card(painter, summary, QSizeF(IMAGE_SIZE));
        }
        target->deleteLater();
        done(image);
    };
    // Two frames for the target to settle, then one completed drawing of the screen.
    QTimer::singleShot(0, target, [target, finish = std::move(finish)]() mutable {
        QTimer::singleShot(0, target, [target, finish = std::move(finish)]() mutable {
            QTimer::singleShot(0, target, std::move(finish));
        });
    });
}

void IslandResultCard::set_summary(const json& summary) {
    // Anything but an object is stored as an empty one, which clears the card.
    summary_ = summary.is_object() ? summary : json::object();
    update();
}

void IslandResultCard::set_scale(qreal scale) {
    scale_ = scale;
    update();
}

void IslandResultCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (scale_ != 1) {
        // Moves the centre to the origin, scales, and moves back, so the card grows or shrinks
        // around its middle. The widget's own size and layout do not change, and whatever passes
        // its edges is clipped.
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.scale(scale_, scale_);
        painter.translate(-centre);
    }
    paint_card(painter, summary_, QSizeF(size()));
}

}  // namespace jz
