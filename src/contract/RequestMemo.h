#pragma once
// A match engine's memory of the answers it gave, so a repeated request gets the same answer
// and changes nothing.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class RequestMemo {
public:
    // Far more than a client ever has in flight, so a resent request still finds its answer;
    // the bound keeps a flood of fresh request ids from growing the memo without end.
    static constexpr size_t CAPACITY = 16384;

    // `capacity` answers at most; past it the oldest is forgotten.
    explicit RequestMemo(size_t capacity = CAPACITY) : _capacity(capacity) {}

    // "member:request" (format "%s:%s").
    static std::string key(std::string_view member_id, std::string_view request_id);

    const json* find(const std::string& key) const;
    // Remembers `result` under `key` (a key already held keeps its first answer) and returns it.
    const json& remember(const std::string& key, json result);
    void clear();
    size_t size() const { return _answers.size(); }
    size_t capacity() const { return _capacity; }

private:
    size_t _capacity;
    std::unordered_map<std::string, json> _answers;
    std::deque<std::string> _order;  // oldest first
};

}  // namespace jz
