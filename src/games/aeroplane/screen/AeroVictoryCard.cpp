/*
 * Turns the view of a finished room game into a summary and draws that summary as a 900 x 1260
 * picture. `summarize` decides whether there is anything to show, and its empty result is the
 * signal that makes `render` answer with a null image and `paintEvent` draw nothing. Both drawing
 * routes take a summary through `set_summary` on a widget. On screen, `paintEvent` keeps the
 * scaled card in `_picture`, which `set_summary` drops and a change of size or pixel ratio
 * replaces. Fading reuses that picture, so an opacity change costs one blend and no new layout of
 * text.
 */
#include "AeroVictoryCard.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "AeroAwardArt.h"
#include "AeroMatch.h"
#include "AeroRoomMatch.h"
#include "AeroRowBands.h"
#include "AeroTeams.h"
#include "AeroTextFit.h"
#include "JsonRead.h"
#include "AeroViewCheck.h"
#include "JorviZetProtocol.h"
#include "OffscreenShot.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr int NAME_LIMIT = 24;

const QColor CARD_CREAM(0xfb, 0xf3, 0xe6);
const QColor SAND(0xe3, 0xcf, 0xae);
const QColor PALE_TEAL(0xcf, 0xea, 0xe6);
const QColor DEEP_TEAL(0x23, 0x4c, 0x52);
const QColor SOFT_TEAL(0x4a, 0x7b, 0x7e);
const QColor GOLD_BROWN(0xa8, 0x74, 0x2a);
const QColor WARM_SAND(0xf3, 0xe3, 0xc6);
const QColor CHAMPION_BAND(0xff, 0xe0, 0x8a);
const QColor OTHER_BAND(0xe4, 0xec, 0xe6);
const QColor ROW_INK(0x2f, 0x44, 0x48);
const QColor MUTED_INK(0x7b, 0x8a, 0x88);

// The point is the middle of the text when `centred` is set and its left end otherwise. `limit` is
// the width in design units that the text has to fit. The painter's pen stays in `color`
// afterwards, so a caller that draws lines next has to set its own pen.
void text(QPainter& p, const QString& s, QPointF at, int size, bool bold, const QColor& color, bool centred = true,
          qreal limit = 780) {
    p.setPen(color);
    AeroTextFit::fit(s, bold, size, limit, 16).draw(p, at, centred);
}

// The team number picks the list in `pieces`, so `pieces` has to hold a list for it. A plane
// counts as arrived when its progress is exactly `FINISH`: the range given to `integer` has the
// same value at both ends. Progress values of FINISH, FINISH, 3 and 0 therefore give 2.
AeroVictoryRow row_of(const json& player, const json& pieces) {
    AeroVictoryRow row;
    row.team = int(read_whole(player, "team", 0, 3).value_or(0));
    row.name = QString::fromStdString(JorviZetProtocol::clean_text(read_string(player, "name"), NAME_LIMIT));
    row.ai = read_string(player, "kind") == "ai";
    for (const json& progress : pieces[size_t(row.team)])
        row.arrived += integer(progress, AeroMatch::FINISH, AeroMatch::FINISH) ? 1 : 0;
    return row;
}

}  // namespace

AeroVictoryCard::AeroVictoryCard(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

AeroVictorySummary AeroVictoryCard::summarize(const json& view) {
    if (!valid_aero_view(view) || read_string(view, "phase") != "finished") return {};
    // A missing or out-of-range winner reads as -1, the same as a game without one, and gives the
    // empty summary.
    const int64_t winner = read_whole(view, "winner", -1, 3).value_or(-1);
    if (winner < 0) return {};
    AeroVictorySummary summary;
    bool has_champion = false;
    for (const json& player : view["players"]) {
        AeroVictoryRow row = row_of(player, view["pieces"]);
        if (row.team == winner) {
            summary.winner = row;
            has_champion = true;
            // The champion goes in at the front while the others are appended, so they keep the
            // order of the view. With teams 0, 1, 2 seated and 2 winning, the rows come out as 2,
            // 0, 1; `paint_card` relies on this and treats row 0 as the champion.
            summary.players.insert(summary.players.begin(), row);
        } else {
            summary.players.push_back(row);
        }
    }
    // Two cases end here: the winning team has no seated player, or fewer than four of its planes
    // are at the finish.
    if (!has_champion || summary.winner.arrived != 4) return {};
    summary.round = *read_whole(view, "roundId", 1, AeroRoomMatch::MAX_ID);
    summary.turns = *read_whole(view, "roundNumber", 1, AeroRoomMatch::MAX_ID);
    // This is the local time of this call, not a time from the view. Two summaries of the same
    // view can thus compare unequal once the minute has changed.
    summary.time = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm");
    return summary;
}

void AeroVictoryCard::render(const AeroVictorySummary& summary, QWidget* host, Done done) {
    // Without a host nothing is called back, not even with a null image. The empty case below
    // calls `done` before this function returns, so a caller must be ready for the answer at once.
    if (!host) return;
    if (summary.empty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        done(QImage());
        return;
    }
    auto* card = new AeroVictoryCard;
    card->set_summary(summary);
    card->resize(CARD_SIZE);
    OffscreenShot::take(host, card, CARD_SIZE, CARD_CREAM, {}, std::move(done));
}

QString AeroVictoryCard::caption(const AeroVictorySummary& summary) {
    return QString("云端飞行棋 · %1 获胜！四架飞机全部抵达，第 %2 轮完赛。JorviZet 酷噜派对")  // i18n-skip
        .arg(summary.winner.name)
        .arg(summary.turns);
}

// The champion test comes first, so an AI that wins gets the champion's mark and not the AI one.
QString AeroVictoryCard::row_text(const AeroVictoryRow& row, bool champion) {
    if (champion) return row.name + "  ·  冠军";  // i18n-skip
    return row.ai ? row.name + "  ·  AI" : row.name;
}

void AeroVictoryCard::set_summary(const AeroVictorySummary& summary) {
    _summary = summary;
    _picture = QImage();
    update();
}

void AeroVictoryCard::set_opacity(qreal opacity) {
    // Values outside 0..1 are clamped before the comparison, so going from 1 to 1.5 asks for no
    // repaint.
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == _opacity) return;
    _opacity = opacity;
    update();
}

// The smaller ratio makes the whole card fit. A widget of 450 x 1000 gives min(0.5, 0.79) = 0.5,
// so the card is 450 x 630 and `paintEvent` puts 185 units of space above and below it.
qreal AeroVictoryCard::card_scale() const {
    return std::min(width() / qreal(CARD_SIZE.width()), height() / qreal(CARD_SIZE.height()));
}

void AeroVictoryCard::paintEvent(QPaintEvent*) {
    if (_summary.empty() || _opacity <= 0 || size().isEmpty()) return;
    const qreal ratio = devicePixelRatioF();
    // The picture is measured in device pixels. The test and the allocation use the same `size() *
    // ratio`, so a fractional ratio rounds the same way in both and does not force a new picture
    // on each paint.
    if (_picture.isNull() || _picture.size() != size() * ratio) {
        _picture = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        _picture.setDevicePixelRatio(ratio);
        _picture.fill(Qt::transparent);
        QPainter card(&_picture);
        const qreal f = card_scale();
        card.translate((width() - CARD_SIZE.width() * f) / 2, (height() - CARD_SIZE.height() * f) / 2);
        card.scale(f, f);
        paint_card(card, _summary);
    }
    QPainter p(this);
    // Opacity is applied to the finished picture. Applied to the separate shapes, it would let the
    // lower ones show through the upper ones during a fade.
    p.setOpacity(_opacity);
    AeroRowBands::draw(p, {0, 0}, _picture);
}

void AeroVictoryCard::paint_card(QPainter& p, const AeroVictorySummary& s) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    UiKit::box(CARD_CREAM, 34, SAND, 3).paint_face(p, QRectF(1, 1, 898, 1258));

    // The circles run from x = -30 to x = 946 and so reach past the header on both sides. The clip
    // cuts them to its rounded shape, and the inner save and restore lift the clip again before
    // the texts are drawn.
    const QRectF header(22, 22, 856, 200);
    UiKit::box(PALE_TEAL, 30).paint_face(p, header);
    p.save();
    QPainterPath band;
    band.addRoundedRect(header, 30, 30);
    p.setClipPath(band);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(1, 1, 1, 0.45));
    for (int i = 0; i < 9; ++i) p.drawEllipse(QPointF(122 * i - 30, 70 + 37 * std::sin(2 * i)), 46, 46);
    p.restore();

    // Card texts are part of the picture and stay as written in every language.
    text(p, "J O R V I Z E T   /   A I R   C L U B", {450, 79}, 22, false, SOFT_TEAL);
    text(p, "云端飞行棋", {450, 139}, 46, true, DEEP_TEAL);  // i18n-skip
    text(p, "把这一刻的好运，分享给朋友。", {450, 186}, 22, false, SOFT_TEAL);  // i18n-skip

    const QColor winner_color = AeroTeams::color(s.winner.team);
    AeroAwardArt::trophy(p, {450, 349}, 112);
    // The planes mirror each other: both stand 202 units from the middle at x = 450, with opposite
    // angles.
    AeroAwardArt::plane(p, {248, 352}, winner_color, 37, -0.5);
    AeroAwardArt::plane(p, {652, 352}, winner_color, 37, 0.5);

    text(p, "本 局 冠 军", {450, 511}, 24, true, GOLD_BROWN);  // i18n-skip
    text(p, s.winner.name, {450, 579}, 54, true, DEEP_TEAL, true, 740);
    text(p, "四架飞机 · 全员安全抵达", {450, 624}, 25, false, SOFT_TEAL);  // i18n-skip

    UiKit::box(WARM_SAND, 18).paint_face(p, QRectF(66, 666, 768, 82));
    text(p, QString("第 %1 局").arg(s.round), {258, 716}, 28, true, ROW_INK, true, 300);  // i18n-skip
    p.setPen(QPen(SAND, 2));
    p.drawLine(QPointF(450, 685), QPointF(450, 728));
    text(p, QString("%1 轮完赛").arg(s.turns), {642, 716}, 28, true, ROW_INK, true, 300);  // i18n-skip

    text(p, "本 局 同 行", {70, 801}, 22, true, ROW_INK, false, 500);  // i18n-skip
    // At most four rows are drawn. Each is 58 high with a gap of 8, so the fourth runs from 1022
    // to 1080 and stays clear of the time at 1156.
    for (size_t i = 0; i < s.players.size() && i < 4; ++i) {
        const AeroVictoryRow& row = s.players[i];
        const bool champion = i == 0;
        const qreal y = 824 + 66 * qreal(i);
        UiKit::box(champion ? CHAMPION_BAND : OTHER_BAND, 13).paint_face(p, QRectF(66, y, 768, 58));
        AeroAwardArt::plane(p, {99, y + 29}, AeroTeams::color(row.team), 18, 0.35 * M_PI);
        text(p, row_text(row, champion), {135, y + 39}, 24, champion, ROW_INK, false, 500);
        text(p, QString("%1 / 4 抵达").arg(row.arrived), {746, y + 39}, 22, false, ROW_INK, true, 160);  // i18n-skip
    }

    text(p, s.time, {450, 1156}, 20, false, MUTED_INK);
    text(p, "JorviZet 酷噜派对 · 一起玩，才好玩", {450, 1210}, 23, true, DEEP_TEAL);  // i18n-skip
    p.restore();
}

}  // namespace jz
