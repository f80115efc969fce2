#pragma once
// The wallet that a payment card shows: a picture whose leather takes the payer's colour and
// whose lid turns. Only its 3D render draws; the card just reads the image.
#include <QColor>
#include <QImage>

namespace jz {

class IslandWalletPicture {
public:
    virtual ~IslandWalletPicture() = default;
    virtual void set_leather(QColor color) = 0;
    virtual void set_lid(double radians) = 0;
    // Rendering every frame, or not at all.
    virtual void set_running(bool running) = 0;
    virtual QImage image() const = 0;
};

}  // namespace jz
