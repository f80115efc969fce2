/*
 * Draws the picker's figures on demand, each from its own small world and all through one shared
 * renderer. The first render() builds everything; later calls advance just the figure asked for,
 * by the time since its own last picture.
 */
#include "IslandCharacterPreviews.h"

#include <algorithm>

#include "BoardViewport.h"
#include "IslandCharacter.h"
#include "IslandPictureRenderer.h"

namespace jz {

namespace {

Vec3 vec(const QVector3D& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace

std::unique_ptr<CharacterPreviews> IslandCharacterPreviews::make() {
    if (!BoardViewport::gl_available()) return std::make_unique<DrawnCharacterPreviews>();
    return std::make_unique<IslandCharacterPreviews>();
}

IslandPreviewScene IslandCharacterPreviews::setup() {
    IslandPreviewScene scene;
    scene.width = PICTURE_SIZE.width();
    scene.height = PICTURE_SIZE.height();
    scene.view_height = CAMERA_SIZE;
    scene.eye = vec(CAMERA_POSITION);
    scene.target = vec(CAMERA_TARGET);
    scene.ambient = Rgba::hex("#ffffff");
    scene.ambient_energy = AMBIENT_ENERGY;
    scene.sun = Quat::from_euler_degrees(LIGHT_PITCH, LIGHT_YAW, 0);
    scene.sun_energy = LIGHT_ENERGY;
    return scene;
}

IslandCharacterPreviews::IslandCharacterPreviews() = default;

// Defined here because the header only forward-declares the types its smart pointers destroy.
IslandCharacterPreviews::~IslandCharacterPreviews() = default;

void IslandCharacterPreviews::build() {
    // Set first, so a renderer that could not be had is not asked for again at each picture.
    _built = true;
    _renderer = IslandPictureRenderer::for_scene(setup());
    for (int i = 0; i < FIGURES; ++i) {
        const auto at = static_cast<size_t>(i);
        _worlds[at] = std::make_unique<SceneNode>("CharacterPreview");
        _figures[at] = std::make_unique<IslandCharacter>(*_worlds[at]->add_child("Figure"));
        _figures[at]->setup(i);
        // -1 means no picture yet, so the first one shows the figure without advancing it.
        _last_ms[at] = -1;
    }
}

QImage IslandCharacterPreviews::render(int index, qint64 now_ms) {
    if (!_built) build();
    const auto at = static_cast<size_t>(std::clamp(index, 0, FIGURES - 1));
    const qint64 last = _last_ms[at];
    _last_ms[at] = now_ms;
    // A 16 ms gap advances 0.016 s, a 250 ms gap just 0.1 s, and a clock that went back advances
    // nothing.
    if (last >= 0) _figures[at]->advance(std::clamp(float(now_ms - last) / 1000.0f, 0.0f, LONGEST_STEP));
    // Without a renderer the drawn portrait stands in.
    if (!_renderer) return DrawnCharacterPreviews::portrait(int(at), 0);
    return _renderer->render(_worlds[at]);
}

}  // namespace jz
