/*
 * Paints one seat's row straight from a fixed set of texts. lines() turns the texts into sized,
 * coloured lines, and both sizeHint and paintEvent walk that list with the same height sum, so the
 * two must change together or the lines no longer fit the row. Child widgets are made for the
 * avatar, its tag and, on the local seat, a button laid over the whole row that passes its press
 * on as a signal.
 */
#include "IslandPlayerRow.h"

#include <QPainter>
#include <QResizeEvent>

#include "AvatarView.h"
#include "BoxStyle.h"
#include "IslandPropertyMarker.h"
#include "IslandTexts.h"
#include "Panel.h"
#include "Pressable.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr int BORDER_ALPHA = 89;  // 35 %
constexpr qreal RADIUS = 10;
constexpr int PAD_X = 8;
constexpr int LINE_GAP = 2;
// 8 + 32 + 12 = 52 px, the left edge of the text beside the avatar.
constexpr int TEXT_LEFT = PAD_X + IslandPlayerRow::AVATAR + 12;
constexpr int ROW_WIDTH = 200;
const QColor STATUS_COLOR(0xc8, 0xd4, 0xf0);
const QColor ROLE_COLOR(0x9f, 0xb0, 0xd8);

int pad_y(bool compact) { return compact ? 4 : 6; }

QFont font_of(int size, bool bold) {
    QFont font = UiKit::font(bold);
    font.setPixelSize(size);
    return font;
}

}  // namespace

// The later initialisers read _text, not text, which has been moved from by then, so _text must
// stay declared ahead of _assets_line and _color.
IslandPlayerRow::IslandPlayerRow(IslandPlayerRowText text, const nlohmann::json& player, bool compact,
                                 bool assets_usable, QWidget* parent)
    : QWidget(parent),
      _text(std::move(text)),
      _compact(compact),
      _assets_line(_text.mine && assets_usable),
      _color(island::seat_color(_text.seat)) {
    setObjectName(QStringLiteral("PlayerRow"));
    auto* identity = new QWidget(this);
    identity->setObjectName(QStringLiteral("PlayerIdentity_%1").arg(_text.seat));
    identity->setGeometry(PAD_X, pad_y(compact), AVATAR + 8, AVATAR + 6);
    identity->setAttribute(Qt::WA_TransparentForMouseEvents);
    AvatarView* avatar = AvatarView::make(IslandPropertyMarker::avatar_id_for(player), AVATAR, _color, {}, 2.0);
    avatar->setParent(identity);
    avatar->move(0, 0);
    // Over the avatar, at its lower right.
    Panel* tag = UiKit::tag(QString::fromStdString(_text.tag), _color, UiKit::WHITE, 9);
    tag->setParent(identity);
    tag->setObjectName(QStringLiteral("SeatTag"));
    tag->adjustSize();
    tag->move(AVATAR - 14, AVATAR - 8);
    if (_text.mine) {
        _assets = new Pressable([this] { emit assets_requested(); }, std::nullopt, std::nullopt, {44, 44}, this);
        _assets->setObjectName(QStringLiteral("MyAssetsButton"));
        _assets->setToolTip(island::tr("查看我的本局资产"));
        // While the match is being prepared the button exists but is disabled, and _assets_line
        // leaves its hint out.
        _assets->setEnabled(assets_usable);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

std::vector<IslandPlayerRow::Line> IslandPlayerRow::lines() const {
    std::vector<Line> out{{QString::fromStdString(_text.name), _compact ? 12 : 14, UiKit::WHITE, true},
                          {QString::fromStdString(_text.cash), _compact ? 12 : 13, cash_color(), true},
                          {QString::fromStdString(_text.status), 11, STATUS_COLOR, false}};
    const QStringList lower = lower_lines();
    // Yellow marks the assets hint, which lower_lines puts last when it is present.
    for (const QString& line : lower)
        out.push_back({line, 11, line == lower.back() && _assets_line ? UiKit::YELLOW : ROLE_COLOR, false});
    return out;
}

QStringList IslandPlayerRow::lower_lines() const {
    QStringList out;
    if (!_compact) out << QString::fromStdString(_text.role);
    if (_assets_line) out << island::tr("查看资产 ›");
    return out;
}

QColor IslandPlayerRow::cash_color() const { return _text.emphasised ? QColor(EMPHASIS_COLOR) : _color; }

QSize IslandPlayerRow::sizeHint() const {
    // A full row with its role line needs 12 + 19 + 18 + 16 + 16 = 81 px, a compact one 8 + 15 +
    // 15 + 14 = 52 px; the assets hint adds 16 or 14. The avatar with its tag and padding sets the
    // lower bound.
    int h = 2 * pad_y(_compact);
    for (const Line& line : lines()) h += line.size + LINE_GAP + (_compact ? 1 : 3);
    return {ROW_WIDTH, std::max(h, AVATAR + 6 + 2 * pad_y(_compact))};
}

void IslandPlayerRow::resizeEvent(QResizeEvent*) {
    if (_assets) _assets->setGeometry(rect());  // the whole row is the button
}

void IslandPlayerRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor faint = _color;
    faint.setAlpha(BORDER_ALPHA);
    const BoxStyle box = _text.current ? UiKit::box(QColor(12, 28, 72, 235), RADIUS, _color, 2)
                                       : UiKit::box(QColor(255, 255, 255, 24), RADIUS, faint, 1);
    box.paint_face(p, QRectF(rect()));

    // A 200 px row leaves 200 - 52 - 8 = 140 px for text; below a row width of 165 px the minimum
    // of 105 applies.
    const int width = std::max(MIN_NAME_WIDTH, this->width() - TEXT_LEFT - PAD_X);
    int y = pad_y(_compact);
    for (const Line& line : lines()) {
        const QFont font = font_of(line.size, line.bold);
        p.setFont(font);
        p.setPen(line.color);
        const int height = line.size + LINE_GAP + (_compact ? 1 : 3);
        p.drawText(QRect(TEXT_LEFT, y, width, height), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font).elidedText(line.text, Qt::ElideRight, width));
        y += height;
    }
}

}  // namespace jz
