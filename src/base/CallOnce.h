#pragma once
// Wraps a callback so that only its first call goes through, for callers promised one answer.
#include <functional>
#include <memory>
#include <utility>

namespace jz {

template <typename... Args>
std::function<void(Args...)> call_once(std::function<void(Args...)> callback) {
    auto held = std::make_shared<std::function<void(Args...)>>(std::move(callback));
    return [held](Args... args) {
        if (!*held) return;
        std::function<void(Args...)> call = std::move(*held);
        *held = nullptr;
        call(std::forward<Args>(args)...);
    };
}

}  // namespace jz
