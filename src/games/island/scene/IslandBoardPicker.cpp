/*
 * Turns a screen point into one choice by trying three tests in order and returning at the first
 * that succeeds. The ray test depends on tags: the route index is written as text on a hit box and
 * parsed back when the ray meets it. Badges are tested as screen rectangles, and plots by the
 * pixel distance of their projected positions.
 */
#include "IslandBoardPicker.h"

#include <charconv>
#include <cmath>

#include "ScenePicker.h"

namespace jz {
namespace {

const std::string FACILITY_TAG = "facility_route";
const std::string ROUTE_PREFIX = "facility_route:";

}  // namespace

void IslandBoardPicker::tag_facility(SceneNode& body, int route_index) {
    body.add_tag(FACILITY_TAG);
    body.add_tag(ROUTE_PREFIX + std::to_string(route_index));
}

std::optional<int> IslandBoardPicker::facility_route(const SceneNode& body) {
    if (!body.has_tag(FACILITY_TAG)) return std::nullopt;
    for (const std::string& tag : body.tags()) {
        // The bare marker tag lacks the colon, so it is passed over here.
        if (tag.rfind(ROUTE_PREFIX, 0) != 0) continue;
        int value = 0;
        const char* first = tag.data() + ROUTE_PREFIX.size();
        const auto [end, error] = std::from_chars(first, tag.data() + tag.size(), value);
        // The digits must run to the tag's end: "facility_route:12" gives 12, while
        // "facility_route:12x" is skipped.
        if (error == std::errc() && end == tag.data() + tag.size()) return value;
    }
    return std::nullopt;
}

BoardPick IslandBoardPicker::pick(const OrthoRig& rig, SceneNode* facilities, const std::vector<BoardBadge>& badges,
                                  const std::vector<BoardPlot>& plots, float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return {};
    if (facilities) {
        const ScenePick hit = ScenePicker::pick(*facilities, rig.screen_ray(x, y), FACILITY_LAYER);
        // A hit without a readable route does not end the pick; the badges and plots still get
        // their turn.
        if (hit.node && hit.distance <= RAY_LENGTH)
            if (const auto route = facility_route(*hit.node)) return {BoardPick::FACILITY, *route};
    }
    for (const BoardBadge& b : badges)
        if (b.visible && x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height)
            return {BoardPick::PLOT, b.route_index};
    BoardPick best;
    // Shrinks with each closer plot, so a plot at exactly 38 px is out of reach and the earlier of
    // two equally near plots wins.
    float nearest = PLOT_REACH;
    for (const BoardPlot& plot : plots) {
        if (rig.is_behind(plot.position)) continue;
        const auto p = rig.project(plot.position);
        const float d = std::hypot(p[0] - x, p[1] - y);
        if (d < nearest) {
            nearest = d;
            best = {BoardPick::PLOT, plot.route_index};
        }
    }
    return best;
}

}  // namespace jz
