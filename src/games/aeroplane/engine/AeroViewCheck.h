#pragma once
// Whether a record is a well-formed aeroplane chess view (`AeroView`), as a member's device
// requires before it shows one from the host.
#include <nlohmann/json.hpp>

namespace jz {

bool valid_aero_view(const nlohmann::json& view);
// Four teams of four plane positions, each a whole number from -1 (hangar) to 57 (arrived).
bool valid_aero_pieces(const nlohmann::json& value);

}  // namespace jz
