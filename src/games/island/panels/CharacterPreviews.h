#pragma once
// The six live figures of the character picker, behind one small interface: each frame while
// the picker shows, it asks for a fresh off-screen picture of every character; while hidden it
// asks for none. A 3D implementation stages each character in a world of its own with the camera
// and lights below; `DrawnCharacterPreviews` paints flat portraits where no 3D is at hand.
#include <QImage>
#include <QSize>
#include <QVector3D>
#include <array>

namespace jz {

class CharacterPreviews {
public:
    static constexpr QSize PICTURE_SIZE{180, 152};
    // Orthographic camera: its height, position and the point it looks at.
    static constexpr float CAMERA_SIZE = 2.15f;
    static constexpr QVector3D CAMERA_POSITION{0.25f, 1.15f, 4.0f};
    static constexpr QVector3D CAMERA_TARGET{0.0f, 0.88f, 0.0f};
    static constexpr float AMBIENT_ENERGY = 0.8f;
    // Directional light turned about the horizontal, then the vertical axis (degrees).
    static constexpr float LIGHT_PITCH = -45.0f;
    static constexpr float LIGHT_YAW = -25.0f;
    static constexpr float LIGHT_ENERGY = 1.1f;

    virtual ~CharacterPreviews() = default;
    // This frame's picture of character `index` (0 to 5), transparent around the figure.
    virtual QImage render(int index, qint64 now_ms) = 0;
};

// Flat portraits drawn with QPainter, with a gentle idle bob.
class DrawnCharacterPreviews : public CharacterPreviews {
public:
    QImage render(int index, qint64 now_ms) override;
    static QImage portrait(int index, qreal bob);
};

}  // namespace jz
