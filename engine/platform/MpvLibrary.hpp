#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

namespace Engine {

// The libmpv functions the engine calls. libmpv is opened when the first clip needs it
// rather than linked: its two hundred-odd libraries would otherwise be loaded (about
// 0.1 s and 25 MB resident) by every start of every program, most of which never play
// a clip.
struct MpvLibrary {
    decltype(&mpv_client_api_version) clientApiVersion = nullptr;
    decltype(&mpv_error_string) errorString = nullptr;
    decltype(&mpv_create) create = nullptr;
    decltype(&mpv_initialize) initialize = nullptr;
    decltype(&mpv_terminate_destroy) terminateDestroy = nullptr;
    decltype(&mpv_set_option_string) setOptionString = nullptr;
    decltype(&mpv_request_log_messages) requestLogMessages = nullptr;
    decltype(&mpv_command_async) commandAsync = nullptr;
    decltype(&mpv_set_property_async) setPropertyAsync = nullptr;
    decltype(&mpv_observe_property) observeProperty = nullptr;
    decltype(&mpv_wait_event) waitEvent = nullptr;
    decltype(&mpv_render_context_create) renderContextCreate = nullptr;
    decltype(&mpv_render_context_set_update_callback) renderContextSetUpdateCallback = nullptr;
    decltype(&mpv_render_context_update) renderContextUpdate = nullptr;
    decltype(&mpv_render_context_render) renderContextRender = nullptr;
    decltype(&mpv_render_context_free) renderContextFree = nullptr;
};

// libmpv, opened on the first call (any thread; later calls return the same table).
// Throws std::runtime_error naming the library when it cannot be opened, lacks one of
// the functions, or speaks another major version of the API than the engine was built
// for; every call then throws again with the same message.
const MpvLibrary& Mpv();

}  // namespace Engine
