// Any byte string must come back from parse as a valid envelope or as nothing, without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "JsonRead.h"
#include "JorviZetProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto message = jz::JorviZetProtocol::parse(text);
    if (message) {
        if (!jz::JorviZetProtocol::valid(*message)) std::abort();
        (void)jz::dump(*message);
        (void)jz::JorviZetProtocol::island_capabilities(jz::field((*message)["payload"], "supportedIslandRules"));
    }
    (void)jz::JorviZetProtocol::parse_address(text);
    (void)jz::JorviZetProtocol::clean_text(text, 24);
    return 0;
}
