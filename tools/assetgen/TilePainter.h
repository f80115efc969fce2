// The 34 mahjong tile pictures: 233 × 294, the face inside the 201 × 255 area from (16, 15).
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

namespace assetgen {

class TilePainter {
public:
    static constexpr int WIDTH = 233;
    static constexpr int HEIGHT = 294;
    static QRectF faceRect() { return QRectF(16, 15, 201, 255); }

    // Tile ids as the engine numbers them: suit × 100 + value; honours 310..316.
    static const std::vector<int>& allIds();
    // The path below assets/ of a tile's picture, e.g. "mahjong/tiles/wan/wan_01.png".
    static QString relativePath(int id);
    static QImage tile(int id);
    // Only the face of a tile, drawn into `face`.
    static void paintFace(QPainter& p, int id, const QRectF& face);

private:
    static void characters(QPainter& p, int value, const QRectF& f);
    static void dots(QPainter& p, int value, const QRectF& f);
    static void bamboo(QPainter& p, int value, const QRectF& f);
    static void honour(QPainter& p, int value, const QRectF& f);
};

}  // namespace assetgen
