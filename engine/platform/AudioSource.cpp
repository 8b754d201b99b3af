/*
 * Plays clips as voices, one main voice and a list of one-shots, in one of two modes. With audible
 * output a voice holds a mixer channel and a token, and the mixer tells whether it still plays;
 * otherwise its channel stays -1 and engine time against the clip's length decides. StartVoice
 * picks the mode, and the other voice helpers touch the mixer only for a voice with a channel.
 * Finished one-shots remain listed until PlayOneShot prunes them or Stop clears them.
 */
#include "engine/platform/AudioSource.hpp"

#include <SDL2/SDL_error.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/AudioClip.hpp"
#include "engine/platform/AudioSystem.hpp"
#include "engine/platform/MixerLibrary.hpp"

namespace Engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) {
        return;
    }
    if (m_main) {
        HaltVoice(*m_main);
        m_main.reset();
    }
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, so a value that is not finite becomes 0.
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (m_main) {
        ApplyVolume(*m_main);
    }
    for (const auto& shot : m_oneShots) {
        ApplyVolume(shot);
    }
}

void AudioSource::Play() {
    if (m_main) {
        HaltVoice(*m_main);
        m_main.reset();
    }
    if (!m_clip) {
        return;
    }
    auto voice = std::make_unique<Voice>();
    // The voice keeps its own copy of the loop setting, so SetLoop does not alter one that is
    // already running.
    voice->clip = m_clip;
    voice->loop = m_loop;
    if (StartVoice(*voice)) {
        m_main = std::move(voice);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        return;
    }
    PruneOneShots();
    Voice voice;
    voice.clip = std::move(clip);
    voice.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    if (StartVoice(voice)) {
        m_oneShots.push_back(std::move(voice));
    }
}

void AudioSource::Stop() {
    if (m_main) {
        HaltVoice(*m_main);
        m_main.reset();
    }
    // Voice has no destructor that halts its channel, so clearing the list alone would leave the
    // sounds running.
    for (auto& shot : m_oneShots) {
        HaltVoice(shot);
    }
    m_oneShots.clear();
}

void AudioSource::Pause() {
    if (m_main) {
        PauseVoice(*m_main);
    }
    for (auto& shot : m_oneShots) {
        PauseVoice(shot);
    }
}

void AudioSource::UnPause() {
    if (m_main) {
        ResumeVoice(*m_main);
    }
    for (auto& shot : m_oneShots) {
        ResumeVoice(shot);
    }
}

bool AudioSource::isPlaying() const {
    if (m_main && IsVoicePlaying(*m_main)) {
        return true;
    }
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [this](const Voice& v) { return IsVoicePlaying(v); });
}

double AudioSource::time() const {
    if (!m_main) {
        return 0.0;
    }
    const double length = m_main->clip->length();
    // A paused voice must skip this test, as IsVoicePlaying is false for it as well.
    if (m_main->channel >= 0 && !m_main->paused && !IsVoicePlaying(*m_main)) {
        return 0.0;  // the mixer has finished it
    }
    // Audible playback is timed by the engine clock too; close enough for a position.
    const double position = m_main->paused ? m_main->pausedAt : Time::unscaledTime() - m_main->startedAt;
    // Started at 10 with a 2 second clip, at time 13 a loop is at 1 and a single play is held at
    // 2.
    if (m_main->loop && length > 0) {
        return std::fmod(position, length);
    }
    return std::clamp(position, 0.0, length);
}

bool AudioSource::StartVoice(Voice& voice) {
    voice.token = AudioSystem::NewVoiceToken();
    voice.startedAt = Time::unscaledTime();
    if (!AudioSystem::IsAudible()) {
        return true;
    }
    voice.channel = AudioSystem::AcquireChannel(voice.token);
    if (voice.channel < 0) {
        Log::Warning("No mixer channel free for " + voice.clip->name());
        return false;
    }
    // Set before playback starts, so that the first samples are not mixed at the level the
    // channel's last voice left.
    ApplyVolume(voice);
    if (Mixer().playChannel(voice.channel, voice.clip->chunk(), voice.loop ? -1 : 0) < 0) {
        Log::Warning("Unable to play " + voice.clip->name() + ": " + SDL_GetError());
        voice.channel = -1;
        return false;
    }
    return true;
}

bool AudioSource::IsVoicePlaying(const Voice& voice) const {
    if (voice.paused) {
        return false;
    }
    if (voice.channel >= 0) {
        return AudioSystem::VoiceOwnsPlayingChannel(voice.channel, voice.token);
    }
    return voice.loop || Time::unscaledTime() - voice.startedAt < voice.clip->length();
}

void AudioSource::HaltVoice(Voice& voice) {
    if (voice.channel >= 0) {
        AudioSystem::HaltVoice(voice.channel, voice.token);
        voice.channel = -1;
    }
}

void AudioSource::PauseVoice(Voice& voice) {
    if (!IsVoicePlaying(voice)) {
        return;
    }
    voice.paused = true;
    // Started at 10 and paused at 13 gives pausedAt 3; resuming at 20 sets startedAt to 17, so the
    // time spent paused does not count.
    voice.pausedAt = Time::unscaledTime() - voice.startedAt;
    if (voice.channel >= 0) {
        Mixer().pause(voice.channel);
    }
}

void AudioSource::ResumeVoice(Voice& voice) {
    if (!voice.paused) {
        return;
    }
    voice.paused = false;
    voice.startedAt = Time::unscaledTime() - voice.pausedAt;
    if (voice.channel >= 0 && AudioSystem::VoiceOwnsPlayingChannel(voice.channel, voice.token)) {
        Mixer().resume(voice.channel);
    }
}

void AudioSource::ApplyVolume(const Voice& voice) const {
    if (voice.channel >= 0) {
        // The product is clamped because volumeScale may exceed 1: 0.5 * 1.5 gives 0.75 and mixer
        // volume 96 of 128, while 0.5 * 3 gives the full 128.
        const float level = std::clamp(m_volume * voice.volumeScale, 0.0f, 1.0f);
        Mixer().volume(voice.channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
    }
}

void AudioSource::PruneOneShots() {
    // Paused one-shots count as not playing, yet must stay for UnPause.
    std::erase_if(m_oneShots, [this](const Voice& v) { return !v.paused && !IsVoicePlaying(v); });
}

}  // namespace Engine
