#pragma once
// Thumbnails of the item kinds for the panels' lists. The panels ask through this interface, so a
// renderer of the 3D item models can stand in; `DrawnItemPictures` paints flat icons and keeps
// each size it drew.
#include <QPixmap>
#include <QString>
#include <map>
#include <utility>

namespace jz {

class ItemPictures {
public:
    virtual ~ItemPictures() = default;
    // A square picture of the item kind `type`, `px` wide; an unknown kind gets a plain token.
    virtual QPixmap preview(const QString& type, int px) = 0;
};

class DrawnItemPictures : public ItemPictures {
public:
    QPixmap preview(const QString& type, int px) override;
    static QPixmap draw(const QString& type, int px);

private:
    std::map<std::pair<QString, int>, QPixmap> cache_;
};

}  // namespace jz
