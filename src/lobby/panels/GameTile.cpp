/*
 * Draws a game's tile in layers: the constructor settles the face colour, the picture and, if the
 * picture is null, an icon child widget, so that painting needs no further lookups.
 */
#include "GameTile.h"

#include <QPainter>
#include <QPainterPath>

#include "GameManifest.h"
#include "JZIcon.h"
#include "PaintModulation.h"
#include "UiKit.h"

namespace jz {

GameTile::GameTile(const GameEntry& game, int size, int radius)
    : color_(QString::fromStdString(game.color)), radius_(radius),
      picture_(UiKit::tex(QString::fromStdString(game.icon))) {
    // Presses pass through to the widget beneath, so a tile inside a pressable card does not
    // swallow its tap.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(size, size);
    if (!color_.isValid()) color_ = UiKit::GLASS;
    if (picture_.isNull()) {
        const QString icon = game.fallbackIcon.empty() ? QStringLiteral("gamepad")
                                                       : QString::fromStdString(game.fallbackIcon);
        // The icon takes about two thirds of the tile: a size of 64 gives 42.
        UiKit::add(UiKit::centered_row(this, 0), JZIcon::make(icon, static_cast<int>(size * 0.66), QColor(0x1d, 0x1f, 0x33)));
    }
}

void GameTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    apply_modulation(painter, this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.fillPath(shape, color_);
    if (picture_.isNull()) return;
    // Clipping starts after the fill, so the face keeps its antialiased edge.
    painter.setClipPath(shape);
    painter.drawPixmap(UiKit::cover_rect(picture_.deviceIndependentSize(), size()), picture_, picture_.rect());
}

}  // namespace jz
