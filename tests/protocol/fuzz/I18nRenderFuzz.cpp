// Any JSON value, in either locale and both modes, renders to a string without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "JsonRead.h"
#include "I18n.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static jz::I18n i18n;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto value = jz::parse_json(text);
    if (!value) return 0;
    jz::I18n::set_locale(size % 2 ? "en" : "zh_CN");
    (void)jz::I18n::render(*value);
    (void)jz::I18n::render(*value, 0, false);
    (void)jz::I18n::player_name(*value);
    (void)jz::I18n::fans(*value);
    if (value->is_string()) (void)jz::I18n::place(value->get<std::string>());
    return 0;
}
