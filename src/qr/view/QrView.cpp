/*
 * Paints a card and, over it, the dark modules of a matrix that make has encoded from the text.
 * Module size and position are worked out from the current widget size at each paint, so nothing
 * needs updating on resize.
 */
#include "QrView.h"

#include <QPainter>
#include <algorithm>

#include "QrCode.h"
#include "UiKit.h"

namespace jz {

namespace {

const BoxStyle& card() {
    static const BoxStyle style =
        UiKit::box(UiKit::WHITE, 16, UiKit::CREAM_BORDER, 1, 4, QColor::fromRgbF(0.3f, 0.2f, 0.1f, 0.12f));
    return style;
}

}  // namespace

QrView* QrView::make(std::string_view text, int px, QWidget* parent) {
    auto* view = new QrView(QrCode::encode(text), parent);
    view->setMinimumSize(px, px);
    view->resize(px, px);
    return view;
}

QrView::QrView(QrMatrix matrix, QWidget* parent) : QWidget(parent), _matrix(std::move(matrix)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int QrView::cell() const {
    if (_matrix.empty()) return 0;
    // The 8 is four quiet modules on each side. At 200 px and 25 modules: 200 / 33 gives 6 px, the
    // symbol spans 150 px and origin is (25, 25).
    return std::min(width(), height()) / (_matrix.side() + 8);
}

QPoint QrView::origin() const {
    const int span = cell() * _matrix.side();
    return {(width() - span) / 2, (height() - span) / 2};
}

void QrView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The card's shadow falls inside the widget, around the face.
    card().paint(p, rect(), card().room());

    const int c = cell();
    // No symbol, or less than one pixel per module: only the card shows.
    if (c <= 0) return;
    const QPoint at = origin();
    const int n = _matrix.side();
    for (int r = 0; r < n; ++r)
        for (int col = 0; col < n; ++col)
            if (_matrix.at(r, col)) p.fillRect(at.x() + col * c, at.y() + r * c, c, c, UiKit::INK);
}

}  // namespace jz
