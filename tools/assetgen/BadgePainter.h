// Game cards, status marks and the brand logo.
#pragma once

#include <QByteArray>
#include <QImage>

namespace assetgen {

class BadgePainter {
public:
    static QImage mahjongCard(int side);
    static QImage werewolfCard(int side);
    static QImage islandCard(int side);
    static QImage undercoverCard(int side);
    // The aeroplane chess card, as SVG text (the catalogue names a vector picture for it).
    static QByteArray aeroplaneCardSvg();
    static QImage readyMark(int side);
    static QImage robot(int side);
    static QImage logo(int w, int h);
};

}  // namespace assetgen
