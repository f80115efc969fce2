#pragma once
// One declared set of a seat: {"type", "tiles"}.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

struct Meld {
    static constexpr const char* CHI = "chi";          // sequence claimed from the previous seat
    static constexpr const char* PENG = "peng";        // triplet claimed from a discard
    static constexpr const char* GANG = "gang";        // kong claimed from a discard
    static constexpr const char* AN_GANG = "an_gang";  // concealed kong from the own hand
    static constexpr const char* JIA_GANG = "jia_gang";  // peng upgraded with the fourth tile

    std::string type;
    std::vector<int> tiles;

    bool is(const char* kind) const { return type == kind; }
    bool is_kong() const { return is(GANG) || is(AN_GANG) || is(JIA_GANG); }
    nlohmann::json to_json() const { return {{"type", type}, {"tiles", tiles}}; }
    bool operator==(const Meld&) const = default;
};

using Melds = std::vector<Meld>;

}  // namespace jz
