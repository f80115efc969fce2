#pragma once
// A button of the results overlay: its face is painted once into a picture and then only drawn,
// so the reveal's opacity steps and the ceremony's frames cost a blit instead of a rounded path.
#include "AeroSprite.h"
#include "Pressable.h"

namespace jz {

class AeroResultsButton : public Pressable {
    Q_OBJECT
public:
    using Pressable::Pressable;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AeroSprite _face;
};

}  // namespace jz
