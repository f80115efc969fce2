#pragma once
// Stickers "E01" to "E16": each a packaged picture "assets/chat/<id>.png", shown at a square
// size; without its picture a sticker shows its emoji.
//
//   layout->addWidget(StickerView::make("E13", 72));
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace jz {

class StickerView {
public:
    // The order in which the sticker panel offers them.
    static const QStringList& panel_order();
    static QPixmap picture(const QString& id);
    // The emoji shown instead of a missing picture ("🙂" for ids without one of their own).
    static QString fallback(const QString& id);
    // A px-square widget that ignores the pointer: the picture, aspect kept and centred, or the
    // emoji centred at 0.72 × px.
    static QWidget* make(const QString& id, int px);
    static int fallback_font_size(int px) { return int(px * 0.72); }
};

}  // namespace jz
