// The lobby's scenes: the party table, the portrait room, the landscape rooms and the home page.
#pragma once

#include <QImage>
#include <QRectF>

namespace assetgen {

class RoomScenePainter {
public:
    // Where the portrait room page pins the table picture, in background pixels: a square of
    // 0.88 × the width, centred on (0.505, 0.382) with its top 0.203 of its side above that point.
    static QRectF portraitTableRect(double width, double height);

    static QImage partyTable(int side);
    static QImage portraitRoom(int w, int h);
    static QImage landscapeRoom(int w, int h, bool night);
    static QImage homeClean(int w, int h);
    static QImage homeHero(int side);
    // The clean home background with the hero figures already in place.
    static QImage homeDesign(int w, int h);

    // The party rug under every seat of the portrait room page.
    static QRectF portraitRugRect(double width, double height);
};

}  // namespace assetgen
