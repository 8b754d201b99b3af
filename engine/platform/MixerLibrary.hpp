#pragma once

#include <SDL2/SDL_mixer.h>

namespace Engine {

// The SDL_mixer functions the engine calls. The mixer is opened when the first sound
// needs it rather than linked: its decoders' libraries would otherwise be loaded by
// every start (about 10 ms), also by the many runs that play no sound.
struct MixerLibrary {
    decltype(&Mix_Linked_Version) linkedVersion = nullptr;
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_GetChunk) getChunk = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
};

// SDL_mixer, opened on the first call (later calls return the same table). Throws
// std::runtime_error naming the library when it cannot be opened, lacks one of the
// functions, or is of another major version than the engine was built for; every call
// then throws again with the same message. Its errors are read with SDL_GetError.
const MixerLibrary& Mixer();

}  // namespace Engine
