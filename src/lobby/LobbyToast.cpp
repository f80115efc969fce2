/*
 * Holds one caption in a rounded box and dims it by a clock the caller supplies. No timer runs
 * here, so the fade moves only when advance is called, with times on the same scale as the
 * constructor's now_ms. Position and width limit come from the parent, which must not be null.
 */
#include "LobbyToast.h"

#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>
#include <algorithm>

#include "UiKit.h"

namespace jz {

LobbyToast::LobbyToast(const QString& text, int64_t now_ms, QWidget* screen)
    : Panel(UiKit::box(QColor::fromRgbF(0.1f, 0.1f, 0.2f, 0.88f), 18), screen),
      caption_(UiKit::label(text, 14, UiKit::WHITE, true, Qt::AlignHCenter)), fade_(new QGraphicsOpacityEffect(this)),
      shown_at_(now_ms) {
    setObjectName(QStringLiteral("Toast"));
    caption_->setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 10, 18, 10);
    layout->addWidget(caption_);
    fade_->setOpacity(1);
    setGraphicsEffect(fade_);
    place();
}

void LobbyToast::place() {
    const QWidget* screen = parentWidget();
    // A long text wraps to lines no wider than a phone's screen leaves room for.
    const QMargins margins = layout()->contentsMargins();
    const int line = QFontMetrics(caption_->font()).horizontalAdvance(caption_->text()) + 2;
    // On a screen 390 wide the box stops at 342, which leaves 306 for the text between the 18 px
    // side margins.
    const int width = std::min(line + margins.left() + margins.right(), std::max(0, std::min(screen->width() - 48, MAX_WIDTH)));
    const int height = caption_->heightForWidth(width - margins.left() - margins.right()) + margins.top() + margins.bottom();
    setGeometry((screen->width() - width) / 2, static_cast<int>(screen->height() * TOP), width, height);
}

bool LobbyToast::advance(int64_t now_ms) {
    const int64_t age = now_ms - shown_at_;
    if (age >= SHOW_MS + FADE_MS) return true;
    // At an age of 1750 ms, 150 of the 300 ms fade have passed, so the opacity is 0.5.
    const qreal opacity = age <= SHOW_MS ? 1.0 : 1.0 - static_cast<qreal>(age - SHOW_MS) / FADE_MS;
    if (opacity != fade_->opacity()) fade_->setOpacity(opacity);
    return false;
}

qreal LobbyToast::opacity() const { return fade_->opacity(); }

}  // namespace jz
