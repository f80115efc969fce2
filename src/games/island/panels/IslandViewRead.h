#pragma once
// Defensive reading of the island view record: every value comes from the network, so each reader
// checks its type and range and falls back instead of failing.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace jz::island {

using json = nlohmann::json;

constexpr int MAX_SEATS = 6;
constexpr int MAX_CELLS = 64;
// Coin amounts beyond this are not believed.
constexpr int64_t MAX_COINS = 1'000'000'000'000;

std::string phase_of(const json& view);
// "selfSeat" when it is a seat of "players", else -1.
int self_seat(const json& view);
// A seat number under `key` (-1 when missing or out of range).
int seat_at(const json& record, const char* key);
// The player record of `seat`, or an empty record.
json player_at(const json& view, int seat);
// The first MAX_SEATS entries of "players" (each an object or null).
json players_of(const json& view);
// A coin amount under `key`, clamped to ±MAX_COINS; `fallback` when missing or not a whole number.
int64_t coins(const json& record, const char* key, int64_t fallback = 0);
// A whole number under `key` within [low, high], else `fallback`.
int64_t whole(const json& record, const char* key, int64_t low, int64_t high, int64_t fallback);
// A copy of the value under `key`, or null when `record` is not an object or lacks it.
json value_at(const json& record, const char* key);
// The match is being played: not "setup", "characters" or "finished".
bool in_play(const std::string& phase);

}  // namespace jz::island
