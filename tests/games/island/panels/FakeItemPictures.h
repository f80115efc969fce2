#pragma once
// Item thumbnails for panel tests: a flat square per kind, counting what was asked.
#include <QPixmap>
#include <vector>

#include "ItemPictures.h"

namespace jz::test {

class FakeItemPictures : public ItemPictures {
public:
    QPixmap preview(const QString& type, int px) override {
        asked.push_back(type);
        QPixmap picture(px, px);
        picture.fill(QColor(0x40, 0xa0, 0xff));
        return picture;
    }
    QPixmap building(int level, int px, const QColor& tint) override {
        asked.push_back(QStringLiteral("building_%1").arg(level));
        QPixmap picture(px, px);
        picture.fill(tint);
        return picture;
    }
    std::vector<QString> asked;
};

}  // namespace jz::test
