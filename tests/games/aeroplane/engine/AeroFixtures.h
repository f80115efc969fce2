#pragma once
// Shared helpers of the aeroplane tests: seats, dice scripted through the seed, and views as a
// receiver reads them.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRandom.h"
#include "GameSeat.h"

namespace jz::test {

// A seed whose first rolls are `dice`: the match draws each roll as one 1..6 from its generator.
inline uint64_t seed_rolling(const std::vector<int>& dice) {
    for (uint64_t seed = 1;; ++seed) {
        GameRandom random(seed);
        bool fits = true;
        for (int die : dice) fits = fits && random.range(1, 6) == die;
        if (fits) return seed;
    }
}

// Human seats "m-1"... named by `names`, then AI seats up to `total`.
inline std::vector<GameSeat> aero_seats(const std::vector<std::string>& names, int total) {
    std::vector<GameSeat> out;
    for (size_t i = 0; i < names.size(); ++i)
        out.push_back({"human", "m-" + std::to_string(i + 1), names[i], "C0" + std::to_string(i + 1), true});
    for (int i = int(names.size()); i < total; ++i)
        out.push_back({"ai", "", "飞行伙伴 " + std::to_string(i - names.size() + 1), "AI", true});
    return out;
}

// Every whole number written as a real, as a JSON round trip through a double-only reader leaves it.
inline nlohmann::json as_reals(const nlohmann::json& value) {
    if (value.is_number_integer()) return double(value.get<int64_t>());
    if (value.is_array() || value.is_object()) {
        nlohmann::json out = value;
        for (auto& item : out) item = as_reals(item);
        return out;
    }
    return value;
}

}  // namespace jz::test
