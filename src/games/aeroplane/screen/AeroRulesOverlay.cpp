/*
 * Builds the guide card once and places its parts by hand, without a Qt layout. The constructor
 * creates the child widgets and then calls fit(), which positions them from the parent's current
 * size. fit() has to be called again whenever that size changes.
 */
#include "AeroRulesOverlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

#include "UiKit.h"

namespace jz {

namespace {
constexpr int PAD = 18;
constexpr int TITLE_H = 34;
constexpr int BUTTON_H = 50;
}  // namespace

AeroRulesOverlay::AeroRulesOverlay(const QString& guide, std::function<void()> close, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("FlightRules"));
    _card = UiKit::panel(UiKit::box(UiKit::CREAM, 22, Qt::transparent, 0, 14, QColor::fromRgbF(0, 0, 0, 0.3f)));
    _card->setObjectName(QStringLiteral("Card"));
    _card->setParent(this);
    _title = UiKit::label("登机指南", 21, UiKit::INK, true, Qt::AlignCenter);
    _title->setParent(_card);
    _scroll = new QScrollArea(_card);
    _scroll->setObjectName(QStringLiteral("InstructionsScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setWidgetResizable(true);
    _scroll->viewport()->setAutoFillBackground(false);
    _text = UiKit::label(guide, 15, UiKit::INK);
    _text->setWordWrap(true);
    _text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _scroll->setWidget(_text);
    // QScrollArea::setWidget switches the widget's background fill on, so it is switched off only
    // afterwards.
    _text->setAutoFillBackground(false);
    UiKit::drag_scroll(_scroll);
    _close = UiKit::primary_button("收到，准备起飞", std::move(close), BUTTON_H, {}, 17);
    _close->setParent(_card);
    fit();
}

// Leaves 16 px on either side up to the cap: 390 gives 358, 800 gives 460. Below 32 the result is
// negative, which fit() raises to 0.
int AeroRulesOverlay::card_width(QSize size) { return std::min(size.width() - 32, MAX_CARD_WIDTH); }

// The card is 140 px taller than this, so screen heights from 320 to 620 leave 40 px above and
// below it: 500 gives 280 and a card of 420.
int AeroRulesOverlay::scroll_height(QSize size) { return std::clamp(size.height() - 220, 100, 400); }

void AeroRulesOverlay::fit() {
    const QSize area = parentWidget() ? parentWidget()->size() : size();
    setGeometry(QRect(QPoint(0, 0), area));
    const int w = std::max(0, card_width(area));
    const int sh = scroll_height(area);
    const int h = PAD + TITLE_H + 8 + sh + 12 + BUTTON_H + PAD;
    _card->setGeometry((area.width() - w) / 2, (area.height() - h) / 2, w, h);
    _title->setGeometry(PAD, PAD, w - 2 * PAD, TITLE_H);
    _scroll->setGeometry(PAD, PAD + TITLE_H + 8, w - 2 * PAD, sh);
    _close->setGeometry(PAD, h - PAD - BUTTON_H, w - 2 * PAD, BUTTON_H);
    raise();
}

void AeroRulesOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgbF(0.05f, 0.09f, 0.16f, 0.5f));
}

// QWidget ignores presses by default, which would pass them on to the parent.
void AeroRulesOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace jz
