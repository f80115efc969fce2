/*
 * Builds the JSON view of an island match for tests to feed in. The constructor fills a complete
 * starting view, the setters overwrite parts of it in place and return the builder so calls chain,
 * and build or the conversion to json hands out a copy. Nothing is validated, so a test can write
 * values of any type or range.
 */
#pragma once
// Small island views on the packaged layout, for the board's tests.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "IslandMapLayout.h"
#include "IslandOptions.h"

namespace island_test {

using json = nlohmann::json;

class ViewBuilder {
public:
    explicit ViewBuilder(int players = 2, std::string phase = "roll", std::string ruleset = "all") {
        _view = {{"game", "monopoly"}, {"matchId", "m1"},  {"selfSeat", 0},      {"phase", phase},
                 {"currentSeat", 0},   {"winner", -1},     {"winners", json::array()}, {"roadblocks", json::array()},
                 {"events", json::array()}, {"logs", json::array()}, {"move", json::object()},
                 {"eventSequence", 0}, {"activeEvent", nullptr}, {"selfInventory", json::array()}};
        _view["options"] = jz::IslandOptions::defaults();
        _view["options"]["ruleset"] = ruleset;
        _view["board"] = jz::IslandMapLayout::packaged(jz::IslandOptions::DEFAULT_MAP)->board(ruleset);
        // The first push_back turns the missing "players" entry into an array; with zero players
        // the key stays absent.
        for (int i = 0; i < players; ++i)
            _view["players"].push_back({{"position", 0}, {"bankrupt", false}, {"shield", 0}, {"character", i},
                                        {"cash", 1500}});
    }
    ViewBuilder& set(const std::string& key, json value) {
        _view[key] = std::move(value);
        return *this;
    }
    // The seat must be below the player count: json indexing past the end grows the array with
    // nulls instead of failing.
    ViewBuilder& player(int seat, const std::string& key, json value) {
        _view["players"][size_t(seat)][key] = std::move(value);
        return *this;
    }
    // Replaces the whole move record and also sets the phase, so a different phase has to be set
    // after this call.
    ViewBuilder& move(int id, int seat, std::vector<int> path, int duration, int lead, int remaining) {
        _view["phase"] = "moving";
        _view["move"] = {{"id", id}, {"seat", seat}, {"path", path}, {"durationMs", duration}, {"leadMs", lead},
                         {"remainingMs", remaining}};
        return *this;
    }
    // Leaves the cell's kind alone; the caller picks one that can be owned.
    ViewBuilder& own(int cell, int seat, int level) {
        _view["board"][size_t(cell)]["owner"] = seat;
        _view["board"][size_t(cell)]["level"] = level;
        return *this;
    }
    ViewBuilder& event(json record) {
        _view["events"].push_back(std::move(record));
        return *this;
    }
    json build() const { return _view; }
    operator json() const { return _view; }

private:
    json _view;
};

}  // namespace island_test
