#pragma once
// The aeroplane screen's link to the app controller: builds the AERO_* commands (with the adopted
// match id and the held view's turn id) for the app's game road, and ages the held view.
#include <string>

#include <nlohmann/json.hpp>

#include "JorviZetApp.h"

namespace jz {

class AeroAppLink {
public:
    explicit AeroAppLink(JorviZetApp& app) : _app(app) {}

    // "roll", "move" (with the piece, 0-3), "restart" or "end".
    json aero_action(const std::string& action, const json& piece = nullptr);
    // The held aeroplane view with its timers aged to now, or {} when none is held.
    json aero_view_now() const;

private:
    JorviZetApp& _app;
};

}  // namespace jz
