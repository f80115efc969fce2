#pragma once
// The packaged wallet model drawn off-screen at 320 × 240 on a transparent background.
#include <memory>

#include "IslandWalletPicture.h"

namespace jz {

class OffscreenPicture;
class SceneNode;

class IslandWalletRender : public IslandWalletPicture {
public:
    static constexpr const char* MODEL = "assets/island_effects/wallet.glb";
    static constexpr const char* LEATHER = "Player leather";

    IslandWalletRender();
    ~IslandWalletRender() override;

    void set_leather(QColor color) override;
    void set_lid(double radians) override;
    void set_running(bool running) override;
    QImage image() const override;
    // Draws a frame now, whatever the mode.
    QImage render();
    bool loaded() const { return _model != nullptr; }

private:
    std::unique_ptr<OffscreenPicture> _picture;
    SceneNode* _model = nullptr;
    SceneNode* _hinge = nullptr;
};

}  // namespace jz
