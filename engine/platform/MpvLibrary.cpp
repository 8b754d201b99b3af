/*
 * Opens libmpv at run time and collects the client and render functions the engine uses in one
 * table. Mpv() keeps that table in a static OpenedOnce, with Open as its loader. The major API
 * version from the build headers both picks the file name and is checked against what the opened
 * library reports.
 */
#include "engine/platform/MpvLibrary.hpp"

#include <stdexcept>
#include <string>

#include "engine/platform/SharedLibrary.hpp"

namespace Engine {
namespace {

// The library's file name carries the API's major version (libmpv.so.2 for 2.x).
constexpr unsigned long kMajor = MPV_CLIENT_API_VERSION >> 16;

MpvLibrary Open() {
    const SharedLibrary library("libmpv.so." + std::to_string(kMajor));
    MpvLibrary lib;
    library.Resolve("mpv_client_api_version", lib.clientApiVersion);
    // The version packs major above the low 16 bits and minor within them: 0x20003 gives 2 from
    // the shift and 3 from the mask, so it reads as 2.3. A differing minor passes; a differing
    // major throws before the other functions are looked up.
    if (const unsigned long version = lib.clientApiVersion(); version >> 16 != kMajor) {
        throw std::runtime_error(library.fileName() + " speaks API " + std::to_string(version >> 16) + "." +
                                 std::to_string(version & 0xffff) + ", the engine was built for " +
                                 std::to_string(kMajor) + ".x");
    }
    library.Resolve("mpv_error_string", lib.errorString);
    library.Resolve("mpv_create", lib.create);
    library.Resolve("mpv_initialize", lib.initialize);
    library.Resolve("mpv_terminate_destroy", lib.terminateDestroy);
    library.Resolve("mpv_set_option_string", lib.setOptionString);
    library.Resolve("mpv_request_log_messages", lib.requestLogMessages);
    library.Resolve("mpv_command_async", lib.commandAsync);
    library.Resolve("mpv_set_property_async", lib.setPropertyAsync);
    library.Resolve("mpv_observe_property", lib.observeProperty);
    library.Resolve("mpv_wait_event", lib.waitEvent);
    library.Resolve("mpv_render_context_create", lib.renderContextCreate);
    library.Resolve("mpv_render_context_set_update_callback", lib.renderContextSetUpdateCallback);
    library.Resolve("mpv_render_context_update", lib.renderContextUpdate);
    library.Resolve("mpv_render_context_render", lib.renderContextRender);
    library.Resolve("mpv_render_context_free", lib.renderContextFree);
    return lib;
}

}  // namespace

const MpvLibrary& Mpv() {
    static const OpenedOnce<MpvLibrary> loaded("libmpv", Open);
    return loaded.Get();
}

}  // namespace Engine
