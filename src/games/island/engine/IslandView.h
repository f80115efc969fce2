#pragma once
// `IslandView`: the record through which one member sees the match, built as a fresh copy with
// the member's private parts (service, supply, backpack, assets, allowances) and every timer as
// the time left at `now`.
#include <cstdint>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;
class IslandMatch;

class IslandView {
public:
    // `seat` -1 for a member without a seat: the public parts only.
    static json build(const IslandMatch& match, int64_t seat, int64_t now_ms);
    // The view of a member without a seat: every part that is the same for all viewers.
    static json common(const IslandMatch& match, int64_t now_ms);
    // Puts the parts of `seat` (-1: none) into a copy of `common` of the same moment.
    static void personalise(json& view, const IslandMatch& match, int64_t seat, int64_t now_ms);
    // The board with each cell's rent, upgrade cost and group standing, and growth quotes for `seat`.
    static json board(const IslandMatch& match, int64_t seat);
};

// The views of one moment share everything but the viewer's own parts: `common` is built once
// per (version, now) and copied for each viewer. The match drops it whenever its state may
// change without a new version.
class IslandViewCache {
public:
    IslandViewCache();
    json view(const IslandMatch& match, int64_t seat, int64_t now_ms);
    void clear();

private:
    bool _valid = false;
    int64_t _version = 0;
    int64_t _now_ms = 0;
    json _common;
};

}  // namespace jz
