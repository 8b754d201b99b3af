/*
 * Turns a sound file or a block of encoded bytes into a decoded mixer chunk and wraps it in a
 * shared clip that knows its length. Both loaders first open the AudioSystem, since the mixer
 * decodes into the output format and the constructor divides by that format's figures. Failures
 * come back as null with a message.
 */
#include "engine/platform/AudioClip.hpp"

#include <SDL2/SDL.h>

#include "engine/platform/AudioSystem.hpp"
#include "engine/platform/MixerLibrary.hpp"

namespace Engine {
namespace {

std::shared_ptr<AudioClip> Fail(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
    return nullptr;
}

}  // namespace

AudioClip::AudioClip(Mix_Chunk* chunk, std::string name)
    : m_chunk(chunk),
      m_name(std::move(name)),
      m_frequency(AudioSystem::OutputFrequency()),
      m_channels(AudioSystem::OutputChannels()) {
    // Example: 16-bit stereo takes 4 bytes per frame, so 176400 bytes are 44100 frames, or 1.0
    // second at 44100 Hz.
    const int64_t frameBytes = int64_t{m_channels} * AudioSystem::OutputBytesPerSample();
    m_samples = frameBytes > 0 ? int64_t{chunk->alen} / frameBytes : 0;
    m_length = m_frequency > 0 ? static_cast<double>(m_samples) / m_frequency : 0.0;
}

AudioClip::~AudioClip() {
    // Halt first: a channel still playing the chunk would read freed samples.
    AudioSystem::HaltChunk(m_chunk);
    Mixer().freeChunk(m_chunk);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
    if (!AudioSystem::EnsureOpen()) {
        return Fail(error, AudioSystem::error());
    }
    Mix_Chunk* chunk = Mixer().loadWav(path.c_str());
    if (!chunk) {
        return Fail(error, "Unable to load the sound " + path + ": " + SDL_GetError());
    }
    return std::shared_ptr<AudioClip>(new AudioClip(chunk, path));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::span<const uint8_t> bytes, std::string name,
                                                     std::string* error) {
    if (!AudioSystem::EnsureOpen()) {
        return Fail(error, AudioSystem::error());
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close rw, on failure too.
    Mix_Chunk* chunk = rw ? Mixer().loadWavRw(rw, 1) : nullptr;
    if (!chunk) {
        return Fail(error, "Unable to decode the sound " + name + ": " + SDL_GetError());
    }
    return std::shared_ptr<AudioClip>(new AudioClip(chunk, std::move(name)));
}

}  // namespace Engine
