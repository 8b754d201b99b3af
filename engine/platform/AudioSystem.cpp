/*
 * Opens the mixer once per process and hands out its channels to voices. The first EnsureOpen
 * falls back to SDL's dummy driver when output fails, so that decoding still works, and fixes for
 * good whether sound is audible. The owners table notes which voice token last took a channel;
 * halting a voice or asking whether it plays needs a matching token, since a finished channel may
 * have gone to another voice. State has no lock, so calls must not overlap.
 */
#include "engine/platform/AudioSystem.hpp"

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/MixerLibrary.hpp"

namespace Engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kInitialMixChannels = 16;

struct State {
    bool silentRequested = false;
    bool attempted = false;
    bool open = false;
    bool audible = false;
    std::string error;
    int frequency = 0;
    int channels = 0;
    int bytesPerSample = 0;
    uint64_t nextVoice = 1;
    std::vector<uint64_t> owners;  // voice token per mixer channel, 0 = free
};

State& S() {
    static State state;
    return state;
}

bool OpenMixer(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mixer().openAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0) {
        // Read the error before SDL_QuitSubSystem, which undoes the init above so that a second
        // attempt starts afresh.
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void UseDummyDriver() {
    // The override priority beats an SDL_AUDIODRIVER environment variable. SDL reads the hint when
    // audio starts, so this has to precede OpenMixer.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

}  // namespace

void AudioSystem::SetSilent(bool silent) {
    // Has effect only before the first EnsureOpen, which reads the request once.
    S().silentRequested = silent;
}

bool AudioSystem::EnsureOpen() {
    State& s = S();
    // A failed attempt is final too: later calls return false without trying again.
    if (s.attempted) {
        return s.open;
    }
    s.attempted = true;
    // Silent runs decode on the dummy driver so that no real device is touched.
    if (s.silentRequested && !SDL_WasInit(SDL_INIT_AUDIO)) {
        UseDummyDriver();
    }
    try {
        Mixer().init(MIX_INIT_OGG | MIX_INIT_MP3);
    } catch (const std::exception& e) {
        s.error = std::string("Audio decoding unavailable: ") + e.what();
        Log::Error(s.error);
        return false;
    }
    std::string failure;
    s.open = OpenMixer(failure);
    const bool fellBack = !s.open;
    if (fellBack) {
        Log::Warning("Audio output unavailable (" + failure + "); sounds run silent");
        UseDummyDriver();
        s.open = OpenMixer(failure);
        if (!s.open) {
            s.error = "Audio decoding unavailable: " + failure;
            Log::Error(s.error);
            return false;
        }
    }
    Uint16 format = 0;
    // Read back what was really opened, since AudioClip computes lengths from it; 16-bit samples
    // give 16 / 8 = 2 bytes.
    Mixer().querySpec(&s.frequency, &format, &s.channels);
    s.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    const char* driver = SDL_GetCurrentAudioDriver();
    s.audible = !s.silentRequested && driver && std::strcmp(driver, "dummy") != 0 && !fellBack;
    s.owners.assign(static_cast<size_t>(Mixer().allocateChannels(kInitialMixChannels)), 0);
    return true;
}

bool AudioSystem::IsAudible() {
    return EnsureOpen() && S().audible;
}

const std::string& AudioSystem::error() {
    return S().error;
}

int AudioSystem::OutputFrequency() {
    return S().frequency;
}

int AudioSystem::OutputChannels() {
    return S().channels;
}

int AudioSystem::OutputBytesPerSample() {
    return S().bytesPerSample;
}

uint64_t AudioSystem::NewVoiceToken() {
    return S().nextVoice++;
}

int AudioSystem::AcquireChannel(uint64_t voice) {
    State& s = S();
    for (size_t ch = 0; ch < s.owners.size(); ++ch) {
        // Channels are reclaimed here once their sound has ended, not at the moment it ends. A
        // paused channel counts as playing, so a paused voice keeps its own.
        if (s.owners[ch] == 0 || Mixer().playing(static_cast<int>(ch)) == 0) {
            s.owners[ch] = voice;
            return static_cast<int>(ch);
        }
    }
    // All busy: double the channels; the new ones are free.
    const size_t first = s.owners.size();
    // With 16 busy channels this asks for 32 and returns channel 16; if the mixer grants no more,
    // the result is -1.
    const int grown = Mixer().allocateChannels(static_cast<int>(first * 2));
    s.owners.resize(static_cast<size_t>(grown), 0);
    if (first >= s.owners.size()) {
        return -1;
    }
    s.owners[first] = voice;
    return static_cast<int>(first);
}

bool AudioSystem::VoiceOwnsPlayingChannel(int channel, uint64_t voice) {
    const State& s = S();
    return channel >= 0 && static_cast<size_t>(channel) < s.owners.size() &&
           s.owners[static_cast<size_t>(channel)] == voice && Mixer().playing(channel) != 0;
}

void AudioSystem::HaltVoice(int channel, uint64_t voice) {
    State& s = S();
    if (channel >= 0 && static_cast<size_t>(channel) < s.owners.size() &&
        s.owners[static_cast<size_t>(channel)] == voice) {
        Mixer().haltChannel(channel);
        s.owners[static_cast<size_t>(channel)] = 0;
    }
}

void AudioSystem::HaltChunk(const Mix_Chunk* chunk) {
    State& s = S();
    if (!s.open) {
        return;
    }
    for (size_t ch = 0; ch < s.owners.size(); ++ch) {
        // Matches by chunk, not token, so that every channel using the chunk lets go before
        // AudioClip frees it.
        if (Mixer().getChunk(static_cast<int>(ch)) == chunk) {
            Mixer().haltChannel(static_cast<int>(ch));
            s.owners[ch] = 0;
        }
    }
}

}  // namespace Engine
