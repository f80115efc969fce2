// The sixteen chat stickers "E01".."E16": die-cut looking faces, hands and party things.
#pragma once

#include <QImage>

namespace assetgen {

class StickerPainter {
public:
    static constexpr int COUNT = 16;
    // `number` 1..16 gives sticker "E%02d".
    static QImage sticker(int number, int size);
};

}  // namespace assetgen
