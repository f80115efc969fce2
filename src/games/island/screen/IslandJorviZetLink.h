#pragma once
// The island screen's link to the real app controller: its commands go through IslandAppLink, its
// reads to JorviZetApp, and the app's events come back to the screen.
#include <QPointer>

#include "FrameClock.h"
#include "IslandAppLink.h"
#include "IslandTableLink.h"
#include "JorviZetApp.h"
#include "ScreenSwitcher.h"

namespace jz {

class IslandJorviZetLink final : public IslandTableLink {
    Q_OBJECT
public:
    explicit IslandJorviZetLink(JorviZetApp& app, QObject* parent = nullptr);

    json island_view_now() const override;
    std::string active_match_id() const override;
    json island_character(int character) override;
    json island_configure(const json& options) override;
    json island_begin() override;
    json island_action(const std::string& action) override;
    json island_item(const std::string& action, const std::string& item_id, const std::string& target_type,
                     int target) override;
    json island_economy(const std::string& action, int index) override;
    json island_market(const std::string& action, const json& intent) override;
    json island_purchase(const std::string& kind, const std::string& source) override;
    std::string error_text(const std::string& code) const override;
    bool is_host() const override;
    bool in_room() const override;
    bool game_active() const override;
    std::vector<std::string> app_args() const override;
    void stay_in_room_lobby() override;
    json screen_setting(const std::string& key) const override;
    void set_screen_setting(const std::string& key, const json& value) override;
    JorviZetApp* app() const override { return _app; }

private:
    // The command on the app's road; "not_in_room" once the app is gone.
    template <typename Send>
    json command(Send send);

    QPointer<JorviZetApp> _app;
};

// Makes the island screen over `app`, for the screen switcher's island scene.
ScreenSwitcher::Factory island_scene(JorviZetApp& app, FrameClock& clock);

}  // namespace jz
