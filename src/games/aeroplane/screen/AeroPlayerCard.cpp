/*
 * Draws one team's card: a rounded plate and colour stripe painted by the widget, with child
 * captions for the text on top. The playing flag changes only the paint, while arrange() sets
 * fonts and badge and then places the captions again.
 */
#include "AeroPlayerCard.h"

#include <QPainter>

#include "AeroTeams.h"
#include "UiKit.h"

namespace jz {

AeroPlayerCard::AeroPlayerCard(int team, QWidget* parent)
    : QWidget(parent), _team(team), _name(UiKit::raw_label("", 14, UiKit::INK, true)),
      _info(UiKit::raw_label("", 12, UiKit::MUTED)), _badge(UiKit::raw_label("", 12, UiKit::WHITE, true, Qt::AlignCenter)) {
    setObjectName(QStringLiteral("FlightCard%1").arg(team));
    for (Caption* c : {_name, _info, _badge}) c->setParent(this);
    // Clicks pass through the card to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AeroPlayerCard::set_playing(bool playing) {
    if (_playing == playing) return;
    _playing = playing;
    update();
}

void AeroPlayerCard::arrange(bool with_badge, int name_px, int info_px) {
    _with_badge = with_badge;
    QFont f = _name->font();
    f.setPixelSize(name_px);
    _name->setFont(f);
    f = _info->font();
    f.setPixelSize(info_px);
    _info->setFont(f);
    _badge->setVisible(with_badge);
    // A new badge setting does not resize the card, so the layout is run directly; the handler
    // ignores its event, which makes null fine here.
    resizeEvent(nullptr);
}

void AeroPlayerCard::resizeEvent(QResizeEvent*) {
    const int pad = 10;
    const int badge = _with_badge ? std::min(34, height() - 12) : 0;
    // A 200 by 56 card with a badge gets a 34 px badge and 200 - 20 - 42 = 138 px of text.
    const int text_w = width() - 2 * pad - (badge ? badge + 8 : 0);
    const int half = height() / 2;
    _name->setGeometry(pad, 2, std::max(0, text_w), half);
    _info->setGeometry(pad, half - 2, std::max(0, text_w), height() - half);
    _badge->setGeometry(width() - pad - badge, (height() - badge) / 2, badge, badge);
}

void AeroPlayerCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = AeroTeams::color(_team);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (_playing) {
        p.setPen(QPen(color, 2));
        p.setBrush(AeroTeams::lightened(color, 0.72));
    } else {
        p.setPen(QPen(QColor(255, 255, 255, 150), 1));
        p.setBrush(QColor(255, 255, 255, 200));
    }
    p.drawRoundedRect(r, 12, 12);
    // The team's colour stripe, and the badge's disc.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(r.left() + 3, r.top() + 8, 4, r.height() - 16), 2, 2);
    // Children paint after their parent, so the disc lies under the badge's text.
    if (_with_badge && _badge->isVisible()) p.drawEllipse(QRectF(_badge->geometry()));
}

}  // namespace jz
