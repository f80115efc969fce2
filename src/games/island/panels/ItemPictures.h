#pragma once
// Thumbnails of the item kinds and of the three building levels for the panels. The panels ask
// through this interface, so a renderer of the 3D models can stand in; `DrawnItemPictures` paints
// flat icons and keeps each one it drew. Buildings share one scale: a higher level is taller.
#include <QPixmap>
#include <QString>
#include <QColor>
#include <map>
#include <tuple>
#include <utility>

namespace jz {

class ItemPictures {
public:
    virtual ~ItemPictures() = default;
    // A square picture of the item kind `type` (or the market's "gavel" and "contract"), `px` wide;
    // an unknown kind gets a plain token.
    virtual QPixmap preview(const QString& type, int px) = 0;
    // The building of `level` (1 to 3) in a `px` high picture, tinted.
    virtual QPixmap building(int level, int px, const QColor& tint) = 0;
};

class DrawnItemPictures : public ItemPictures {
public:
    QPixmap preview(const QString& type, int px) override;
    QPixmap building(int level, int px, const QColor& tint) override;
    static QPixmap draw(const QString& type, int px);
    static QPixmap draw_building(int level, int px, const QColor& tint);

private:
    std::map<std::pair<QString, int>, QPixmap> cache_;
    std::map<std::tuple<int, int, QRgb>, QPixmap> buildings_;
};

}  // namespace jz
