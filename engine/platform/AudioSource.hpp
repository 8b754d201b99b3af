#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

// Plays clips: one main clip (Play/Stop/Pause, loop) plus any number of overlapping
// one-shots. When the AudioSystem is audible the mixer decides what is playing; when
// silent, each clip plays for its real length on the engine clock
// (Time::unscaledTime), which is what headless runs and tests observe.
//
// Pitch is kept as a setting only: SDL_mixer cannot resample a playing channel, so
// clips always play at their natural speed and length.
// Loop and pitch changes apply from the next Play. Main thread only.
class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // Changing the clip stops the main clip.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to 0..1, applied at once
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch) { m_pitch = pitch; }

    // Starts the main clip from its beginning (restarts it when already playing).
    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // True while the main clip or a one-shot is playing (not while paused).
    bool isPlaying() const;
    // Position of the main clip in seconds (0 when stopped).
    double time() const;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        uint64_t token = 0;
        int channel = -1;
        bool loop = false;
        bool paused = false;
        float volumeScale = 1.0f;
        double startedAt = 0;  // engine time at position 0 (silent output)
        double pausedAt = 0;   // position when paused (silent output)
    };
    bool StartVoice(Voice& voice);
    bool IsVoicePlaying(const Voice& voice) const;
    void HaltVoice(Voice& voice);
    void PauseVoice(Voice& voice);
    void ResumeVoice(Voice& voice);
    void ApplyVolume(const Voice& voice) const;
    void PruneOneShots();

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    float m_pitch = 1.0f;
    std::unique_ptr<Voice> m_main;
    std::vector<Voice> m_oneShots;
};

}  // namespace Engine
