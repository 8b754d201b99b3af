#pragma once

#include <cstddef>

namespace Engine::JsonDetail {

// Length of the well-formed UTF-8 sequence that starts at `p` (shortest form, no
// surrogates, at most U+10FFFF), or 0 when it is not one. `end` bounds the read.
inline std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char b = *p;
    auto cont = [&](std::size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return p + i < end && p[i] >= lo && p[i] <= hi;
    };
    if (b < 0x80) {
        return 1;
    }
    if (b >= 0xC2 && b <= 0xDF) {
        return cont(1) ? 2 : 0;
    }
    if (b == 0xE0) {
        return cont(1, 0xA0) && cont(2) ? 3 : 0;
    }
    if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
        return cont(1) && cont(2) ? 3 : 0;
    }
    if (b == 0xED) {
        return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    }
    if (b == 0xF0) {
        return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    }
    if (b >= 0xF1 && b <= 0xF3) {
        return cont(1) && cont(2) && cont(3) ? 4 : 0;
    }
    if (b == 0xF4) {
        return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace Engine::JsonDetail
