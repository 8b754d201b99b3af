#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/AnimationClip.hpp"

namespace Engine {

// Plays named legacy clips on the objects below it. One clip plays at a time: Play(name)
// starts it from the beginning (sampling the first frame at once) and stops the others.
// Clips step in the Tweens phase of each frame (scaled time, or unscaled with
// useUnscaledTime); a Once clip samples its last frame and stops, Loop and PingPong run
// until stopped, ClampForever holds its last frame while "playing".
class Animation final : public Behaviour {
public:
    Animation();
    ~Animation() override;

    // Clips in the template; the first (or `clip`) plays on start when playAutomatically.
    std::vector<AnimationClip> clips;
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;
    bool useUnscaledTime = false;

    // Adds (or replaces) a copy of `source` under `name`.
    void AddClip(const AnimationClip& source, const std::string& name);
    void AddClip(const std::shared_ptr<AnimationClip>& source, const std::string& name);
    void RemoveClip(const std::string& name);
    const AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(m_states.size()); }

    // False (and nothing plays) when there is no clip of that name.
    bool Play(const std::string& name);
    // The default clip.
    bool Play();
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Stopping rewinds the clip; pausing holds it where it is (its pose stays) until
    // Resume continues from there. Play and Stop end a pause.
    void Stop();
    void Stop(const std::string& name);
    void Pause();
    // False when no clip was paused.
    bool Resume();
    bool isPaused() const;
    // Seconds into the clip of that name (0 when not playing).
    float Time(const std::string& name) const;
    void SetTime(const std::string& name, float seconds);
    // Applies the playing clip at its current time.
    void Sample();

    static void StepAll(float deltaTime, float unscaledDeltaTime);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::string name;
        AnimationClip clip;
        float time = 0;
        bool playing = false;
        bool paused = false;
    };
    State* Find(const std::string& name);
    const State* Find(const std::string& name) const;
    void Step(float dt);
    void Apply(const State& state, float time);
    void EnsureTemplateClips();

    std::vector<State> m_states;
};

}  // namespace Engine
