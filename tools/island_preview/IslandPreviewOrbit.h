#pragma once
// The map preview's orbit camera: it circles a fixed target at a fixed distance, its view height
// following the window's aspect and the zoom. Plain arithmetic, so it is tested without a window.
#include "OrthoRig.h"

namespace jz {

class IslandPreviewOrbit {
public:
    // The view height at zoom 1 on views at least 1.5 times as wide as high.
    static constexpr float REFERENCE_HEIGHT = 1024.0f / 15.5f;
    static constexpr float REFERENCE_ELEVATION = 0.6108652f;   // 35°
    static constexpr float MIN_ELEVATION = 0.3f, MAX_ELEVATION = 1.4f;
    static constexpr float MIN_ZOOM = 0.3f, MAX_ZOOM = 1.8f;
    static constexpr float DISTANCE = 120, FAR_PLANE = 350;

    float yaw() const { return _yaw; }
    float elevation() const { return _elevation; }
    float zoom() const { return _zoom; }

    // A drag of (dx, dy) pixels.
    void drag(float dx, float dy);
    // One wheel notch: up brings the island closer.
    void wheel(bool up);
    // A trackpad pinch of this factor (above 1 spreads the fingers).
    void magnify(float factor);
    void reset();

    static float view_height(float aspect, float zoom);
    // Places `rig`, whose viewport is already set.
    void place(OrthoRig& rig) const;

private:
    float _yaw = 0;
    float _elevation = REFERENCE_ELEVATION;
    float _zoom = 1;
};

}  // namespace jz
