#include "engine/platform/MpvLibrary.hpp"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace Engine {
namespace {

// The library's file name carries the API's major version (libmpv.so.2 for 2.x).
constexpr unsigned long kMajor = MPV_CLIENT_API_VERSION >> 16;

std::string LibraryName() {
    return "libmpv.so." + std::to_string(kMajor);
}

template <class Fn>
void Resolve(void* handle, const char* name, Fn& slot) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        throw std::runtime_error(LibraryName() + " has no " + name);
    }
    slot = reinterpret_cast<Fn>(symbol);
}

struct Loaded {
    MpvLibrary lib;
    std::string error;  // why the library cannot be used; empty when it can
};

MpvLibrary Open() {
    void* handle = dlopen(LibraryName().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        throw std::runtime_error("libmpv cannot be loaded: " +
                                 std::string(why != nullptr ? why : LibraryName()));
    }
    // Never closed: mpv's threads and the cores being destroyed run its code until exit.
    MpvLibrary lib;
    Resolve(handle, "mpv_client_api_version", lib.clientApiVersion);
    if (const unsigned long version = lib.clientApiVersion(); version >> 16 != kMajor) {
        throw std::runtime_error(LibraryName() + " speaks API " + std::to_string(version >> 16) + "." +
                                 std::to_string(version & 0xffff) + ", the engine was built for " +
                                 std::to_string(kMajor) + ".x");
    }
    Resolve(handle, "mpv_error_string", lib.errorString);
    Resolve(handle, "mpv_create", lib.create);
    Resolve(handle, "mpv_initialize", lib.initialize);
    Resolve(handle, "mpv_terminate_destroy", lib.terminateDestroy);
    Resolve(handle, "mpv_set_option_string", lib.setOptionString);
    Resolve(handle, "mpv_request_log_messages", lib.requestLogMessages);
    Resolve(handle, "mpv_command_async", lib.commandAsync);
    Resolve(handle, "mpv_set_property_async", lib.setPropertyAsync);
    Resolve(handle, "mpv_observe_property", lib.observeProperty);
    Resolve(handle, "mpv_wait_event", lib.waitEvent);
    Resolve(handle, "mpv_render_context_create", lib.renderContextCreate);
    Resolve(handle, "mpv_render_context_set_update_callback", lib.renderContextSetUpdateCallback);
    Resolve(handle, "mpv_render_context_update", lib.renderContextUpdate);
    Resolve(handle, "mpv_render_context_render", lib.renderContextRender);
    Resolve(handle, "mpv_render_context_free", lib.renderContextFree);
    return lib;
}

}  // namespace

const MpvLibrary& Mpv() {
    // A failure is kept: a missing library does not become present later.
    static const Loaded loaded = [] {
        Loaded result;
        try {
            result.lib = Open();
        } catch (const std::exception& e) {
            result.error = e.what();
        }
        return result;
    }();
    if (!loaded.error.empty()) {
        throw std::runtime_error(loaded.error);
    }
    return loaded.lib;
}

}  // namespace Engine
