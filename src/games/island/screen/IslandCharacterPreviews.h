#pragma once
// The picker's six live figures in 3D: each character stands idle in a world of its own, and
// one shared off-screen target draws whichever is asked for, moving its motion on by the time
// since its last picture. The figures and the target are made at the first picture, so a screen
// that never shows the picker pays for neither.
#include <array>
#include <memory>

#include "CharacterPreviews.h"
#include "IslandPreviewScene.h"

namespace jz {

class IslandCharacter;
class IslandPictureRenderer;

class IslandCharacterPreviews final : public CharacterPreviews {
public:
    static constexpr int FIGURES = 6;
    // A frame longer than this is taken as this long, so a figure never jumps after a pause.
    static constexpr float LONGEST_STEP = 0.1f;

    // The 3D previews where OpenGL is at hand, else the drawn portraits.
    static std::unique_ptr<CharacterPreviews> make();
    // The camera and lights of every preview.
    static IslandPreviewScene setup();

    IslandCharacterPreviews();
    ~IslandCharacterPreviews() override;

    QImage render(int index, qint64 now_ms) override;
    // Null before the first picture.
    const IslandCharacter* figure(int index) const { return _figures[static_cast<size_t>(index)].get(); }

private:
    void build();

    bool _built = false;
    std::shared_ptr<IslandPictureRenderer> _renderer;
    std::array<std::unique_ptr<SceneNode>, FIGURES> _worlds;
    std::array<std::unique_ptr<IslandCharacter>, FIGURES> _figures;
    std::array<qint64, FIGURES> _last_ms{};
};

}  // namespace jz
