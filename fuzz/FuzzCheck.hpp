#pragma once

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

[[noreturn]] inline void Fail(const char* property, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", property, file, line);
    std::abort();
}

}  // namespace Fuzz

// A property every input must keep. A broken one is a finding: it aborts, which both
// libFuzzer and the corpus replay report as a crash of this input. (A macro for the place:
// clang 14 has no std::source_location.)
#define FUZZ_CHECK(holds, property)                     \
    do {                                                \
        if (!(holds)) {                                 \
            ::Fuzz::Fail(property, __FILE__, __LINE__); \
        }                                               \
    } while (false)
