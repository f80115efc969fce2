#pragma once
// Whether a value is one of a fixed set, for the commands that take an action name.
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace jz {

template <typename Values>
bool one_of(const std::string& value, const Values& values) {
    return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

inline bool one_of(const std::string& value, std::initializer_list<std::string_view> values) {
    return one_of<std::initializer_list<std::string_view>>(value, values);
}

}  // namespace jz
