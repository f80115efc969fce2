#pragma once
// The mahjong screen's link to the real app controller: forwards the screen's reads and commands
// to JorviZetApp and its events to the screen.
#include <QPointer>

#include "core/JorviZetApp.h"
#include "mahjong/view/MahjongTableLink.h"
#include "ui/ScreenSwitcher.h"

namespace jz {

class JorviZetAppLink final : public MahjongTableLink {
    Q_OBJECT
public:
    explicit JorviZetAppLink(JorviZetApp& app, QObject* parent = nullptr);

    json game_view() const override;
    json mj_discard(const std::string& tile_instance) override;
    json mj_action(const std::string& action, const json& choice) override;
    std::string error_text(const std::string& code) const override;
    json member(const std::string& member_id) const override;

private:
    QPointer<JorviZetApp> _app;
};

// Makes the mahjong screen over `app`, for the screen switcher's mahjong scene.
ScreenSwitcher::Factory mahjong_scene(JorviZetApp& app, FrameClock& clock);

}  // namespace jz
