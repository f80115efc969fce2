#pragma once
// The mahjong screen's link to the real app controller: builds the screen's MJ_* commands for the
// app's game road, forwards its reads to JorviZetApp and the app's events to the screen.
#include <QPointer>

#include "JorviZetApp.h"
#include "MahjongTableLink.h"
#include "ScreenSwitcher.h"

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
    json mj_config(const json& options) override;
    json mj_begin() override;
    json mj_next_round() override;
    json mj_setup() override;
    json mj_end_game() override;
    bool is_host() const override;
    bool in_room() const override;
    std::string room_name() const override;
    void stay_in_room_lobby() override;
    JorviZetApp* app() const override { return _app; }

private:
    // A mahjong command on the app's road; "not_in_room" once the app is gone.
    json command(const char* type, const json& payload);
    // The decision the held view asks for, -1 when none.
    json decision_id() const;

    QPointer<JorviZetApp> _app;
};

// Makes the mahjong screen over `app`, for the screen switcher's mahjong scene.
ScreenSwitcher::Factory mahjong_scene(JorviZetApp& app, FrameClock& clock);

}  // namespace jz
