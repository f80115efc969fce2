#pragma once
// What the host keeps of one member it admitted: its resume token, its connection, since when
// it is away, and which rules versions of each game its build plays.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jz {

struct HostMember {
    std::string id;
    std::string token;
    int conn = -1;  // -1: no connection is bound
    std::optional<int64_t> offline_since;
    // Game -> the rules versions the member's build plays, for the games that some builds lack.
    std::map<std::string, std::vector<int>, std::less<>> rules;

    // The versions of `game` the member's build plays, null when it said nothing of them.
    const std::vector<int>* rules_of(std::string_view game) const {
        auto it = rules.find(game);
        return it == rules.end() ? nullptr : &it->second;
    }
};

}  // namespace jz
