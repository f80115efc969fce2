#pragma once
// The user's text for every error code a command or a join can end with.
#include <string>
#include <string_view>

namespace jz {

class ErrorTexts {
public:
    static constexpr std::string_view FALLBACK = "操作失败（%s）";

    // The translated text of a known code; for any other code, also the empty one, the
    // translated FALLBACK with the code in place of %s.
    static std::string text(std::string_view code);
};

}  // namespace jz
