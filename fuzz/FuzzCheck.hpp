#pragma once

#include <cstdio>
#include <cstdlib>
#include <source_location>

namespace Fuzz {

// A property every input must keep. A broken one is a finding: it aborts, which both
// libFuzzer and the corpus replay report as a crash of this input.
inline void Check(bool holds, const char* property,
                  std::source_location where = std::source_location::current()) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s (%s:%u)\n", property, where.file_name(),
                     static_cast<unsigned>(where.line()));
        std::abort();
    }
}

}  // namespace Fuzz
