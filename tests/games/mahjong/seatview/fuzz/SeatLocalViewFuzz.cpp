// Any JSON value from the network is either refused or turned to its seat without a crash, and a
// turned view is still well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "JsonRead.h"
#include "SeatLocalView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto value = jz::parse_json(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value || !jz::SeatLocalView::well_formed(*value)) return 0;
    if (jz::read_bool(*value, "setup")) {
        (void)jz::SeatLocalView::localize_setup(*value);
        return 0;
    }
    jz::json local = jz::SeatLocalView::localize(*value);
    local["selfSeat"] = 0;
    if (!jz::SeatLocalView::well_formed(local)) std::abort();
    return 0;
}
