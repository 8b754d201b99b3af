#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

namespace Engine {

// A sound decoded into memory (WAV, OGG or MP3), in the output format of the
// AudioSystem. Its length comes from the decoded samples, so it is exact even where
// nothing is heard. Shared by the sources that play it; freeing it stops them.
class AudioClip {
public:
    // Null on failure, with the reason in `error` when given.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<AudioClip> LoadFromMemory(std::span<const uint8_t> bytes, std::string name,
                                                     std::string* error = nullptr);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    double length() const { return m_length; }
    // Sample frames at the output frequency.
    int64_t samples() const { return m_samples; }
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }

    Mix_Chunk* chunk() const { return m_chunk; }

private:
    AudioClip(Mix_Chunk* chunk, std::string name);
    Mix_Chunk* m_chunk;
    std::string m_name;
    double m_length = 0;
    int64_t m_samples = 0;
    int m_frequency = 0;
    int m_channels = 0;
};

}  // namespace Engine
