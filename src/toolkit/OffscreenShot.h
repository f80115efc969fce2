#pragma once
// The picture of a widget that is never seen: `content` goes onto a surface under `host`, placed
// beyond the host's right edge so the host clips it away entirely. After two turns of the event
// loop `settle` may size it (its layout has settled by then); one turn later its picture, at its
// size and painted over `background`, goes to `done` and the surface is freed. When `host` goes
// first, the surface goes with it and `done` is never called.
#include <QColor>
#include <QImage>
#include <QSize>
#include <functional>

class QWidget;

namespace jz {

class OffscreenShot {
public:
    using Settle = std::function<void(QWidget& content)>;
    using Done = std::function<void(QImage)>;

    // `surface` is the surface's size until `settle` has run; then it takes the content's.
    static void take(QWidget* host, QWidget* content, QSize surface, const QColor& background, Settle settle,
                     Done done);
};

}  // namespace jz
