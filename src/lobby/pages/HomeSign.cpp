/*
 * Paints the sign directly with QPainter, back to front: shadow, rimmed board, lighter inner
 * board, then the logo words and the tagline. Every measure comes from the widget's current rect
 * and the word size fixed at construction, so a resize changes the board but not the lettering.
 * word_size_for gives a caller a fitting size to pass in. Mouse presses pass through to whatever
 * lies behind.
 */
#include "HomeSign.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "I18n.h"
#include "UiKit.h"

namespace jz {

namespace {

const QColor BOARD{0x9a, 0x62, 0x38};
const QColor RIM{0x5e, 0x37, 0x1c};
const QColor INNER{0xc0, 0x84, 0x4f};
const QColor OUTLINE{0x3a, 0x22, 0x12};
const QColor WORD_YELLOW{0xff, 0xd2, 0x3f};
const QColor WORD_BLUE{0x8f, 0xd3, 0xff};

// Text as a path with its baseline's left end at `origin`, stroked in the outline, then filled.
void outlined_text(QPainter& painter, const QFont& font, const QString& text, QPointF origin, const QColor& fill,
                   qreal outline) {
    QPainterPath path;
    path.addText(origin, font, text);
    // The stroke is centred on the glyph edge and the fill then covers its inner half, so an
    // outline of 14 shows as about 7 pixels around each letter. Filling first would let the stroke
    // eat into the letters.
    painter.strokePath(path, QPen(OUTLINE, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, fill);
}

}  // namespace

HomeSign::HomeSign(int word_size, qreal tilt, QWidget* parent) : QWidget(parent), word_size_(word_size), tilt_(tilt) {
    setObjectName(QStringLiteral("HomeLogo"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A 300 wide sign gives 51; landscape with a height of 80 lowers that to 41. The height limit
// comes after the clamp, so a landscape result can fall below 34.
int HomeSign::word_size_for(QSizeF sign, bool landscape) {
    int size = int(std::clamp(sign.width() * 0.17, 34.0, 62.0));
    if (landscape) size = std::min(size, int(sign.height() * 0.52));
    return size;
}

void HomeSign::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Taken from a QRectF because QRect::center() rounds to whole pixels, which would shift the
    // turning point.
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.rotate(tilt_);
    painter.translate(-centre);
    // Room for the shadow and the tilt's corners.
    const QRectF board = QRectF(rect()).adjusted(6, 4, -6, -10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.25f));
    painter.drawRoundedRect(board.translated(0, 6), 22, 22);
    painter.setBrush(BOARD);
    painter.setPen(QPen(RIM, 4));
    painter.drawRoundedRect(board, 22, 22);
    painter.setPen(Qt::NoPen);
    painter.setBrush(INNER);
    painter.drawRoundedRect(board.adjusted(8, 8, -8, -8), 16, 16);

    QFont words = UiKit::font(true);
    words.setPixelSize(word_size_);
    QFont tagline = UiKit::font(true);
    tagline.setPixelSize(std::max(8, int(word_size_ * 0.26)));
    const QFontMetricsF word_metrics(words);
    const QFontMetricsF tag_metrics(tagline);
    const QString jorvi = QStringLiteral("Jorvi");
    const QString zet = QStringLiteral("Zet");
    const qreal words_width = word_metrics.horizontalAdvance(jorvi) + word_metrics.horizontalAdvance(zet);
    // The two lines overlap a little (a gap of −6).
    const qreal height = word_metrics.height() - 6 + tag_metrics.height();
    const qreal top = board.center().y() - height / 2;
    const qreal left = board.center().x() - words_width / 2;
    const qreal baseline = top + word_metrics.ascent();
    outlined_text(painter, words, jorvi, {left, baseline}, WORD_YELLOW, 14);
    outlined_text(painter, words, zet, {left + word_metrics.horizontalAdvance(jorvi), baseline}, WORD_BLUE, 14);
    const QString line = QString::fromStdString(I18n::text(TAGLINE));
    outlined_text(painter, tagline, line,
                  {board.center().x() - tag_metrics.horizontalAdvance(line) / 2,
                   top + word_metrics.height() - 6 + tag_metrics.ascent()},
                  UiKit::WHITE, 6);
}

}  // namespace jz
