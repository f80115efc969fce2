/*
 * Draws random bytes from the kernel and shapes them into whole numbers, bounded numbers and hex
 * text, all through secure_bytes().
 */
#include "SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

namespace jz {

void secure_bytes(void* out, size_t count) {
    auto* p = static_cast<unsigned char*>(out);
    // getrandom may deliver fewer bytes than asked, so the loop continues from where it stopped.
    while (count > 0) {
        ssize_t got = getrandom(p, count, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            std::abort();  // no secure source: refusing beats handing out guessable tokens
        }
        p += got;
        count -= static_cast<size_t>(got);
    }
}

uint64_t secure_u64() {
    uint64_t v;
    secure_bytes(&v, sizeof v);
    return v;
}

uint64_t secure_below(uint64_t bound) {
    // Rejection sampling keeps the draw uniform.
    uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    // The limit is a multiple of bound, which must not be zero. For 10 it is UINT64_MAX - 5, so
    // the topmost values are drawn again and every remainder is equally likely.
    uint64_t v;
    do v = secure_u64(); while (v >= limit);
    return v % bound;
}

std::string secure_hex(size_t bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string raw(bytes, '\0');
    secure_bytes(raw.data(), bytes);
    std::string out;
    out.reserve(bytes * 2);
    for (unsigned char c : raw) {
        out.push_back(DIGITS[c >> 4]);
        out.push_back(DIGITS[c & 15]);
    }
    return out;
}

}  // namespace jz
