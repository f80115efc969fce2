/*
 * Keeps answers in a map for lookup and their keys in a queue by arrival; both change together, so
 * they hold the same keys.
 */
#include "RequestMemo.h"

namespace jz {

std::string RequestMemo::key(std::string_view member_id, std::string_view request_id) {
    std::string out;
    out.reserve(member_id.size() + 1 + request_id.size());
    out.append(member_id).append(":").append(request_id);
    return out;
}

const json* RequestMemo::find(const std::string& key) const {
    auto it = _answers.find(key);
    return it == _answers.end() ? nullptr : &it->second;
}

const json& RequestMemo::remember(const std::string& key, json result) {
    // An existing entry is left alone, so a repeated key neither replaces the first answer nor
    // enters the queue twice, and its age is not renewed.
    auto [it, added] = _answers.try_emplace(key, std::move(result));
    if (added) {
        _order.push_back(key);
        if (_order.size() > _capacity) {
            _answers.erase(_order.front());
            _order.pop_front();
        }
    }
    return it->second;
}

void RequestMemo::clear() {
    _answers.clear();
    _order.clear();
}

}  // namespace jz
