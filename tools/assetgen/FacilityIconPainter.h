// The icons on the facilities' raised route cards: a shopping bag, a bank and a ferry, white
// shapes with a dark outline on a clear background, so they read on the teal card.
#pragma once

#include <QImage>

namespace assetgen {

class FacilityIconPainter {
public:
    static QImage shop(int size);
    static QImage bank(int size);
    static QImage ferry(int size);
};

}  // namespace assetgen
