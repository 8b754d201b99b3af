#include "engine/reactive/detail/HandlerList.hpp"

#include "engine/core/Log.hpp"

namespace Engine::detail {

void ReportHandlerError(std::exception_ptr error) noexcept {
    try {
        Log::Exception(error);
    } catch (...) {
        // Logging itself failed (out of memory); nothing sensible is left to do.
    }
}

}  // namespace Engine::detail
