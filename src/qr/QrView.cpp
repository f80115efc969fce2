/*
 * Shows a QR symbol as dark squares on a rounded white card with a soft shadow. The matrix is
 * encoded once in make and kept; each repaint derives module size and position from the current
 * widget size, so a resize needs no further work.
 */
#include "qr/QrView.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "qr/QrCode.h"

namespace jz {

namespace {

const QColor CARD(0xff, 0xff, 0xff);
const QColor CREAM_BORDER(0xea, 0xdc, 0xc6);
const QColor INK(0x2a, 0x2c, 0x45);
constexpr qreal RADIUS = 16;
constexpr qreal SHADOW = 4;

}  // namespace

QrView* QrView::make(std::string_view text, int px, QWidget* parent) {
    auto* view = new QrView(QrCode::encode(text), parent);
    view->setMinimumSize(px, px);
    view->resize(px, px);
    return view;
}

QrView::QrView(QrMatrix matrix, QWidget* parent) : QWidget(parent), _matrix(std::move(matrix)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(SHADOW * 2);
    shadow->setOffset(0, SHADOW * 0.4);
    shadow->setColor(QColor::fromRgbF(0.3f, 0.2f, 0.1f, 0.12f));
    setGraphicsEffect(shadow);
}

int QrView::cell() const {
    if (_matrix.empty()) return 0;
    // The 8 adds four light modules on each side, and the whole division keeps modules on pixel
    // bounds: side 21 in 200 px gives 200 / 29 = 6 px.
    return std::min(width(), height()) / (_matrix.side() + 8);
}

QPoint QrView::origin() const {
    // Centres what the rounding left over: 6 x 21 = 126 px in 200 starts at 37.
    const int span = cell() * _matrix.side();
    return {(width() - span) / 2, (height() - span) / 2};
}

void QrView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), RADIUS, RADIUS);
    p.fillPath(card, CARD);
    p.setPen(QPen(CREAM_BORDER, 1));
    p.drawPath(card);

    const int c = cell();
    if (c <= 0) return;
    // Smoothing served the card's curves; on the modules it could blur their edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPoint at = origin();
    const int n = _matrix.side();
    for (int r = 0; r < n; ++r)
        for (int col = 0; col < n; ++col)
            if (_matrix.at(r, col)) p.fillRect(at.x() + col * c, at.y() + r * c, c, c, INK);
}

}  // namespace jz
