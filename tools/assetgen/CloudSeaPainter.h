// The aeroplane practice screen's background: a morning sky over a sea of soft clouds.
#pragma once

#include <QImage>

namespace assetgen {

class CloudSeaPainter {
public:
    static QImage cloudSea(int w, int h);
};

}  // namespace assetgen
