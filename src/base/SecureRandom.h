#pragma once
// Unpredictable values from the operating system's CSPRNG (ids, tokens, keys).
#include <cstddef>
#include <cstdint>
#include <string>

namespace jz {

void secure_bytes(void* out, size_t count);
uint64_t secure_u64();
// Uniform in [0, bound); bound must be above 0.
uint64_t secure_below(uint64_t bound);
// `bytes` random bytes as lower-case hexadecimal, two digits a byte.
std::string secure_hex(size_t bytes);

}  // namespace jz
