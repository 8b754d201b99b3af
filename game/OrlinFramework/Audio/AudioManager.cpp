/*
 * Plays music, ambience and effects through the coroutines in AudioFlows, which the public play
 * methods start and leave running. All three kinds of flow get their clips from GetAudioClip and
 * its cache. Levels are not kept in fields but computed from the stored volumes and m_muted when
 * needed, so a setter has to store before it applies. The idle and in-use lists own the effect
 * sources, while the flows hold plain pointers to them.
 */
#include "game/OrlinFramework/Audio/AudioManager.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/platform/AudioClip.hpp"
#include "engine/platform/AudioSource.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/task/Delay.hpp"
#include "engine/task/Task.hpp"
#include "engine/tween/Tween.hpp"
#include "game/OrlinFramework/Res/AddressResTools.hpp"

namespace OrlinFramework::Audio {

using Engine::AudioClip;
using Engine::AudioSource;
using ClipTask = Engine::Task<std::shared_ptr<AudioClip>>;

namespace {

// The one place clips are fetched by address.
ClipTask LoadAsset(std::string path) {
    return Res::AddressResTools::LoadAsset<AudioClip>(std::move(path));
}

float StoredVolume(const char* key) {
    // Clamped on reading too, so that a value written by hand cannot overdrive a channel.
    return std::clamp(Engine::PlayerPrefs::GetFloat(key, 1.0f), 0.0f, 1.0f);
}

float ClampedVolume(float volume) {
    // NaN compares neither below 0 nor above 1, so the clamp would not bring it into range.
    // Numbers are merely limited: 1.5 becomes 1 and -0.2 becomes 0.
    if (std::isnan(volume)) {
        throw std::invalid_argument("A volume must be a number");
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

// The flows behind the play operations. Each copies the manager's destroy token before
// its first wait and checks it after every load: once the manager is gone a flow ends
// quietly (as cancelled) without touching it.
struct AudioFlows {
    static ClipTask GetAudioClip(AudioManager& self, std::string path) {
        if (auto cached = self.m_AudioCaches.find(path); cached != self.m_AudioCaches.end()) {
            co_return cached->second.clip;
        }
        const Engine::CancellationToken alive = self.DestroyToken();
        AudioManager::AudioInfo info{path, nullptr};
        info.clip = co_await LoadAsset(path);
        alive.ThrowIfCancellationRequested();
        if (!info.clip) {
            co_return nullptr;  // not cached: a later call tries the address again
        }
        // Another load of the same address may have finished meanwhile; its entry wins.
        auto [entry, added] = self.m_AudioCaches.try_emplace(path, std::move(info));
        // Callers that loaded the same address at the same time all get the cached clip, not their
        // own copy.
        co_return entry->second.clip;
    }

    // Fades from whatever volume the channel has now, so a fade begun halfway through another
    // level does not jump. The lambdas reach the source by plain pointer, which is why the tween
    // is linked to the manager that owns it.
    static Engine::Tween FadeMusic(AudioManager& self, float level, double seconds) {
        AudioSource* music = self.m_MusicAudioSource.get();
        return Engine::Tween::To([music] { return music->volume(); },
                                 [music](float v) { music->SetVolume(v); }, level, seconds)
            .SetLink(&self)
            .SetId(music);
    }

    // A new address goes through fade-out, load, clip change and fade-in, in that order, so a slow
    // load is heard as silence and not as a cut. The path is taken by value because it is still
    // needed after the waits, when the caller's string may be gone.
    static Engine::Task<> PlayMusic(AudioManager& self, std::string path, bool loop) {
        AudioSource& music = *self.m_MusicAudioSource;
        if (path == self.m_playingMusic) {
            music.SetVolume(self.MusicLevel());
            music.Play();
            co_return;
        }
        const Engine::CancellationToken alive = self.DestroyToken();
        co_await FadeMusic(self, 0.0f, AudioManager::kMusicFadeSeconds).WaitForCompletion(alive);

        std::shared_ptr<AudioClip> clip = co_await GetAudioClip(self, path);
        alive.ThrowIfCancellationRequested();
        music.SetClip(clip);
        if (clip) {
            music.SetLoop(loop);
            music.SetVolume(self.MusicLevel());
            music.Play();
            self.m_playingMusic = path;
        }
        music.SetVolume(0.0f);  // the fade-in starts from silence
        // The level is read again here because the volumes or the mute may have changed during the
        // fade-out and the load. The fade is not awaited, so the flow ends while it runs.
        FadeMusic(self, self.MusicLevel(), AudioManager::kMusicFadeSeconds);
    }

    static Engine::Task<> PlayAmbience(AudioManager& self, std::string path) {
        const Engine::CancellationToken alive = self.DestroyToken();
        // Only the music channel is ducked: at a music level of 0.5 it drops to 0.2, while the
        // ambience clip itself plays at 0.5.
        co_await FadeMusic(self, self.MusicLevel() * AudioManager::kDuckedLevel, AudioManager::kDuckSeconds)
            .WaitForCompletion(alive);

        std::shared_ptr<AudioClip> clip = co_await GetAudioClip(self, path);
        alive.ThrowIfCancellationRequested();
        AudioSource* ambience = self.m_AmbienceAudioSource.get();
        ambience->SetClip(clip);
        if (clip) {
            ambience->SetLoop(false);
            ambience->SetVolume(self.MusicLevel());
            ambience->Play();
            co_await Engine::WaitWhile([ambience] { return ambience->isPlaying(); }, alive);
        }
        // Also reached when the clip failed to load, since the music has been ducked by then and
        // must come back up.
        FadeMusic(self, self.MusicLevel(), AudioManager::kMusicFadeSeconds);
    }

    static Engine::Task<> PlaySound(AudioManager& self, std::string path) {
        if (self.SoundVolume() == 0.0f || self.m_muted) {
            co_return;
        }
        self.m_PlayingSoundsCount.try_emplace(path, 0);
        const Engine::CancellationToken alive = self.DestroyToken();
        std::shared_ptr<AudioClip> clip = co_await GetAudioClip(self, path);
        alive.ThrowIfCancellationRequested();
        if (!clip) {
            co_return;
        }

        // Taken only after the load, so that a slow or failed load does not hold a source.
        AudioSource* source = TakeSoundSource(self);
        source->SetClip(std::move(clip));
        source->SetPitch(1.0f);
        source->Play();
        // Paired with the decrement after the wait. Two overlapping plays of one address count 2,
        // and each takes back its own 1 when it ends.
        ++self.m_PlayingSoundsCount[path];
        co_await Engine::WaitWhile([source] { return source->isPlaying(); }, alive);

        ReturnSoundSource(self, source);
        --self.m_PlayingSoundsCount[path];
    }

    // The first idle source, or a new one at the effect level; either goes to the in-use list.
    static AudioSource* TakeSoundSource(AudioManager& self) {
        auto& idle = self.m_UnusedSoundAudioSourceList;
        std::unique_ptr<AudioSource> source;
        if (!idle.empty()) {
            source = std::move(idle.front());
            idle.erase(idle.begin());
        } else {
            source = std::make_unique<AudioSource>();
            // Only a new source needs its level set here; ApplySoundLevel keeps the idle ones up
            // to date.
            source->SetVolume(self.SoundLevel());
            source->SetLoop(false);
        }
        // The plain pointer stays valid while the list grows, because only the unique_ptr moves
        // and not the source it owns.
        AudioSource* taken = source.get();
        self.m_UsedSoundAudioSourceList.push_back(std::move(source));
        return taken;
    }

    // Back to the idle pool while it has room; otherwise the source is freed.
    static void ReturnSoundSource(AudioManager& self, AudioSource* source) {
        auto& used = self.m_UsedSoundAudioSourceList;
        const auto it =
            std::find_if(used.begin(), used.end(), [source](const auto& s) { return s.get() == source; });
        if (it == used.end()) {
            return;
        }
        // Moved out before the erase, which would otherwise destroy the source along with its list
        // entry.
        std::unique_ptr<AudioSource> owned = std::move(*it);
        used.erase(it);
        // If five effects overlap and the idle list is empty, the first three to end refill it and
        // the last two sources are freed.
        if (self.m_UnusedSoundAudioSourceList.size() < AudioManager::poolCount) {
            self.m_UnusedSoundAudioSourceList.push_back(std::move(owned));
        }
    }
};

// Both channels exist for the manager's whole life, so the other methods use them without a null
// check.
AudioManager::AudioManager()
    : m_MusicAudioSource(std::make_unique<AudioSource>()),
      m_AmbienceAudioSource(std::make_unique<AudioSource>()) {}

// Defined here because the header only declares AudioSource, and destroying a unique_ptr needs the
// complete type.
AudioManager::~AudioManager() = default;

float AudioManager::MainVolume() const {
    return StoredVolume(kMainVolumeKey);
}
float AudioManager::MusicVolume() const {
    return StoredVolume(kMusicVolumeKey);
}
float AudioManager::SoundVolume() const {
    return StoredVolume(kSoundVolumeKey);
}

// Each setter stores first, so that a store that refuses the write leaves the channels as they were.
void AudioManager::SetMainVolume(float volume) {
    const float v = ClampedVolume(volume);
    Engine::PlayerPrefs::SetFloat(kMainVolumeKey, v);
    // MusicLevel and SoundLevel read the volumes back from the store, so the new value must
    // already be there. Main 0.5 with music 0.8 gives 0.4; while muted both levels are 0 and only
    // the stored value changes.
    ApplyMusicLevel(MusicLevel());
    ApplySoundLevel(SoundLevel());
}
void AudioManager::SetMusicVolume(float volume) {
    const float v = ClampedVolume(volume);
    Engine::PlayerPrefs::SetFloat(kMusicVolumeKey, v);
    ApplyMusicLevel(MusicLevel());
}
void AudioManager::SetSoundVolume(float volume) {
    const float v = ClampedVolume(volume);
    Engine::PlayerPrefs::SetFloat(kSoundVolumeKey, v);
    ApplySoundLevel(SoundLevel());
}

void AudioManager::SetMuted(bool muted) {
    // Set before the levels are applied, because both are computed from it.
    m_muted = muted;
    ApplyMusicLevel(MusicLevel());
    ApplySoundLevel(SoundLevel());
}

void AudioManager::ApplyMusicLevel(float level) {
    m_MusicAudioSource->SetVolume(level);
    m_AmbienceAudioSource->SetVolume(level);
}

void AudioManager::ApplySoundLevel(float level) {
    // Idle sources are included because TakeSoundSource hands them out again without setting their
    // volume.
    for (auto* list : {&m_UnusedSoundAudioSourceList, &m_UsedSoundAudioSourceList}) {
        for (const auto& source : *list) {
            source->SetVolume(level);
        }
    }
}

void AudioManager::PlayMusic(const std::string& path, bool loop) {
    AudioFlows::PlayMusic(*this, path, loop).Forget();
}

void AudioManager::StopMusic() {
    AudioSource* music = m_MusicAudioSource.get();
    // The source is stopped before its volume is raised, or the end of the music would be heard
    // again at full level. m_playingMusic is kept, so a later PlayMusic of that address restarts
    // it without loading.
    AudioFlows::FadeMusic(*this, 0.0f, kMusicFadeSeconds).OnComplete([this, music] {
        music->Stop();
        music->SetVolume(MusicLevel());  // so that the next start is heard
    });
}

void AudioManager::PlayAmbience(const std::string& path) {
    AudioFlows::PlayAmbience(*this, path).Forget();
}

void AudioManager::PlaySound(const std::string& path) {
    AudioFlows::PlaySound(*this, path).Forget();
}

int32_t AudioManager::PlayingSoundsCount(const std::string& path) const {
    // Looked up with find, so that asking about an unknown address adds no entry.
    const auto it = m_PlayingSoundsCount.find(path);
    return it == m_PlayingSoundsCount.end() ? 0 : it->second;
}

}  // namespace OrlinFramework::Audio
