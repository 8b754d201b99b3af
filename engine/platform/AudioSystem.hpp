#pragma once

#include <cstdint>
#include <string>

struct Mix_Chunk;

namespace Engine {

// The process's sound output (SDL_mixer), opened on first use. Clips are always
// decoded through it; whether they are also heard depends on the mode:
// - audible: a real device opened; sources mix on mixer channels;
// - silent: headless runs (SetSilent(true), or SDL_AUDIODRIVER=dummy) and machines
//   whose device fails to open (logged once). Nothing is mixed, and sources follow
//   their clips' lengths on the engine clock instead, so sound logic stays testable.
class AudioSystem {
public:
    // Chooses silent output; takes effect if called before the first clip or sound.
    static void SetSilent(bool silent);

    // Opens the mixer if needed. False when not even decoding is possible (error()).
    static bool EnsureOpen();
    static bool IsAudible();
    static const std::string& error();

    // Output format every decoded clip is converted to.
    static int OutputFrequency();
    static int OutputChannels();
    static int OutputBytesPerSample();

    // Mixer channels, each lent to one voice (identified by a token) at a time.
    static uint64_t NewVoiceToken();
    static int AcquireChannel(uint64_t voice);
    static bool VoiceOwnsPlayingChannel(int channel, uint64_t voice);
    // Stops a channel if it still belongs to the voice.
    static void HaltVoice(int channel, uint64_t voice);
    // Stops every channel playing the chunk (before the chunk is freed).
    static void HaltChunk(const Mix_Chunk* chunk);
};

}  // namespace Engine
