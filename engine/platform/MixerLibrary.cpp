/*
 * Opens SDL_mixer at run time and fills one table with pointers to the functions the engine calls.
 * Mixer() hands Open to a static OpenedOnce and returns a reference to the table it holds. Open
 * looks up the version function first and checks it, and only then resolves the rest.
 */
#include "engine/platform/MixerLibrary.hpp"

#include <stdexcept>
#include <string>

#include "engine/platform/SharedLibrary.hpp"

namespace Engine {
namespace {

// SDL_mixer's file name for every 2.x release.
static_assert(SDL_MIXER_MAJOR_VERSION == 2, "the engine is written for SDL_mixer 2");
constexpr const char* kFileName = "libSDL2_mixer-2.0.so.0";

MixerLibrary Open() {
    const SharedLibrary library(kFileName);
    MixerLibrary lib;
    library.Resolve("Mix_Linked_Version", lib.linkedVersion);
    // linkedVersion reports the library found at run time, while the macro is fixed at build time.
    // Only the major number is compared, so 2.0 headers accept a 2.8 library.
    if (const SDL_version* version = lib.linkedVersion(); version->major != SDL_MIXER_MAJOR_VERSION) {
        throw std::runtime_error(std::string(kFileName) + " is version " + std::to_string(version->major) +
                                 ", the engine was built for " + std::to_string(SDL_MIXER_MAJOR_VERSION));
    }
    library.Resolve("Mix_Init", lib.init);
    library.Resolve("Mix_OpenAudio", lib.openAudio);
    library.Resolve("Mix_QuerySpec", lib.querySpec);
    library.Resolve("Mix_AllocateChannels", lib.allocateChannels);
    library.Resolve("Mix_LoadWAV", lib.loadWav);
    library.Resolve("Mix_LoadWAV_RW", lib.loadWavRw);
    library.Resolve("Mix_FreeChunk", lib.freeChunk);
    library.Resolve("Mix_PlayChannel", lib.playChannel);
    library.Resolve("Mix_Playing", lib.playing);
    library.Resolve("Mix_GetChunk", lib.getChunk);
    library.Resolve("Mix_HaltChannel", lib.haltChannel);
    library.Resolve("Mix_Pause", lib.pause);
    library.Resolve("Mix_Resume", lib.resume);
    library.Resolve("Mix_Volume", lib.volume);
    return lib;
}

}  // namespace

const MixerLibrary& Mixer() {
    // C++ initialises a local static once, even if several threads make the first call together.
    static const OpenedOnce<MixerLibrary> loaded("SDL_mixer", Open);
    return loaded.Get();
}

}  // namespace Engine
