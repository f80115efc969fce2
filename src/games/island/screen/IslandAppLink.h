#pragma once
// The island screen's link to the app controller: builds the ISLAND_* commands (with the adopted
// match id and the held view's turn id) for the app's game road, and ages the held island view.
#include <string>

#include <nlohmann/json.hpp>

#include "JorviZetApp.h"

namespace jz {

class IslandAppLink {
public:
    explicit IslandAppLink(JorviZetApp& app) : _app(app) {}

    json island_character(int character);
    json island_configure(const json& options);
    json island_begin();
    json island_action(const std::string& action);
    json island_item(const std::string& action, const std::string& item_id, const std::string& target_type,
                     int target);
    json island_economy(const std::string& action, int index);
    json island_market(const std::string& action, const json& intent);
    json island_purchase(const std::string& kind, const std::string& source);

    // The held island view with its timers aged to now, or {} when none is held.
    json island_view_now() const;

private:
    // An island play command: `payload` with the adopted match id and the view's turn id.
    json island_turn(const std::string& type, json payload);

    JorviZetApp& _app;
};

}  // namespace jz
