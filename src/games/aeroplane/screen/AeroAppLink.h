#pragma once
// The aeroplane screens' link to the real app controller: every read and command of the screens
// goes through here to JorviZetApp, and its events come back as the link's signals. Also the
// screen factories of the two aeroplane screens.
#include <QPointer>

#include "AeroGameLink.h"
#include "DevArgs.h"
#include "ScreenSwitcher.h"

namespace jz {

class FrameClock;
class JorviZetApp;

class AeroAppLink final : public AeroGameLink {
    Q_OBJECT
public:
    explicit AeroAppLink(JorviZetApp& app, QObject* parent = nullptr);

    bool in_room() const override;
    void stay_in_room_lobby() override;
    json aero_view_now() const override;
    json aero_action(const std::string& action, const json& piece = nullptr) override;
    bool game_active() const override;
    std::string room_game() const override;
    bool seated_in_game() const override;
    bool is_host() const override;
    std::string connection_state() const override;
    std::string error_text(const std::string& code) const override;

private:
    QPointer<JorviZetApp> _app;
};

// Makes the room screen over `app`, for the screen switcher's aeroplane scene.
ScreenSwitcher::Factory aeroplane_room_scene(JorviZetApp& app, FrameClock& clock, const DevArgs& args);
// Makes the practice screen, for the developer argument "--aero-test".
ScreenSwitcher::Factory aeroplane_practice_scene(JorviZetApp& app, FrameClock& clock, const DevArgs& args);

}  // namespace jz
