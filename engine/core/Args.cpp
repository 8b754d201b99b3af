/*
 * Bounds-checks argument lookups; the result points into the caller's vector.
 */
#include "engine/core/Args.hpp"

namespace Engine::detail {

const std::any* ElementAt(const Args& args, size_t index) {
    return index < args.size() ? &args[index] : nullptr;
}

}  // namespace Engine::detail
