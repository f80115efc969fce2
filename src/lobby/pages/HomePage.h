#pragma once
// The page the app opens with outside a room: the logo, the big create button, the two ways to
// join (nearby rooms, scan) and a bar with profile, settings and help. Portrait shows them over
// a full-screen picture; a landscape screen puts them in a right-hand column beside framed art.
#include <QRectF>

#include "LobbyPage.h"

namespace jz {

class HomePage : public LobbyPage {
    Q_OBJECT
public:
    static constexpr const char* BG_CLEAN = "assets/backgrounds/A03_home_clean.png";
    static constexpr const char* BG_FALLBACK = "assets/backgrounds/A03_home_design.png";
    static constexpr const char* HERO = "assets/backgrounds/A03_home_hero.png";
    static constexpr const char* LOGO = "assets/brand/jorvizet_logo.png";
    static constexpr int MAX_CONTENT = 1280;

    // Whether the clean portrait picture is packaged (portrait only).
    bool has_clean = false;

protected:
    void _build() override;

private:
    void _build_portrait();
    void _build_landscape();
    // The controls, stacked upwards from the bottom of `area`; returns the create button's top.
    qreal _build_actions(const QRectF& area, bool landscape);
    void _build_logo(const QRectF& rect, bool landscape);
};

}  // namespace jz
