#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/OrlinFramework/MonoSingleton.hpp"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace OrlinFramework::Audio {

// Everything the game hears: one music channel, one ambience channel for one-shot voice
// clips that duck the music while they play, and short effects on pooled sources. Clips
// are loaded by address (with their extension: "Game/Audios/sound_click.mp3") and kept
// for the whole run. The three volumes live in the key-value store; music and ambience
// play at main × music, effects at main × sound.
//
// The play operations start their flow and return; fades, loads and waits go on across
// frames and stop quietly when the manager is destroyed. Main thread only.
//
// Instance() is the manager of the run: the one a scene brought, else one made on its own
// object; either way it survives scene loads.
class AudioManager : public MonoSingleton<AudioManager> {
public:
    static constexpr const char* kMainVolumeKey = "mainVolume";
    static constexpr const char* kMusicVolumeKey = "musicVolume";
    static constexpr const char* kSoundVolumeKey = "soundVolume";
    // Most idle effect sources kept; more are made while effects overlap.
    static constexpr size_t poolCount = 3;
    static constexpr double kMusicFadeSeconds = 0.5;
    static constexpr double kDuckSeconds = 0.25;
    static constexpr float kDuckedLevel = 0.4f;

    struct AudioInfo {
        std::string path;
        std::shared_ptr<Engine::AudioClip> clip;
    };

    AudioManager();
    ~AudioManager() override;

    // Stored volumes in [0, 1], 1 when absent. Writing clamps, applies the level to the
    // channels at once and stores it; NaN is refused with std::invalid_argument.
    float MainVolume() const;
    void SetMainVolume(float volume);
    float MusicVolume() const;
    void SetMusicVolume(float volume);
    float SoundVolume() const;
    void SetSoundVolume(float volume);

    // Silences every channel without touching the stored volumes (a full-screen ad): a
    // process ended meanwhile starts with the player's volumes, and muting twice does not
    // lose them. Unmuting applies the stored levels again.
    void SetMuted(bool muted);
    bool IsMuted() const { return m_muted; }

    // Switches the music with a fade out and in; the address already playing restarts
    // at its level without a fade.
    void PlayMusic(const std::string& path, bool loop);
    // Fades the music out and stops it.
    void StopMusic();
    // Plays a one-shot clip on the ambience channel; the music ducks to 40 % meanwhile.
    void PlayAmbience(const std::string& path);
    // Plays an effect on a source of its own; nothing at all while the sound volume is 0.
    void PlaySound(const std::string& path);

    // What the channels are doing, for pages that show it and for tests.
    const Engine::AudioSource& MusicAudioSource() const { return *m_MusicAudioSource; }
    const Engine::AudioSource& AmbienceAudioSource() const { return *m_AmbienceAudioSource; }
    using SourceList = std::vector<std::unique_ptr<Engine::AudioSource>>;
    const SourceList& UnusedSoundSources() const { return m_UnusedSoundAudioSourceList; }
    const SourceList& UsedSoundSources() const { return m_UsedSoundAudioSourceList; }
    // Effects of this address playing now (0 for one never played).
    int32_t PlayingSoundsCount(const std::string& path) const;
    const std::string& playingMusic() const { return m_playingMusic; }
    bool IsCached(const std::string& path) const { return m_AudioCaches.contains(path); }

private:
    friend struct AudioFlows;  // the coroutines behind the play operations (AudioManager.cpp)

    float MusicLevel() const { return m_muted ? 0.0f : MainVolume() * MusicVolume(); }
    float SoundLevel() const { return m_muted ? 0.0f : MainVolume() * SoundVolume(); }
    void ApplyMusicLevel(float level);
    void ApplySoundLevel(float level);

    std::map<std::string, AudioInfo> m_AudioCaches;
    std::unique_ptr<Engine::AudioSource> m_MusicAudioSource;
    std::unique_ptr<Engine::AudioSource> m_AmbienceAudioSource;
    SourceList m_UnusedSoundAudioSourceList;
    SourceList m_UsedSoundAudioSourceList;
    std::map<std::string, int32_t> m_PlayingSoundsCount;
    std::string m_playingMusic;
    bool m_muted = false;
};

}  // namespace OrlinFramework::Audio
