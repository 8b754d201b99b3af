#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"

namespace Engine {

// A burst of sprites from the object's position: each flies off with a random speed
// and direction, falls with gravity, and fades out over its lifetime. Play() fires a
// burst (and more every `duration` seconds when looping); Stop() ends emission (and
// with clear, removes the live particles). Steps in the Tweens phase.
class ParticleEffect final : public Graphic {
public:
    ParticleEffect();
    ~ParticleEffect() override;

    std::shared_ptr<Sprite> sprite;  // none: coloured squares
    int burstCount = 20;
    float lifetime = 1.0f;
    float lifetimeVariation = 0.3f;  // fraction of lifetime, random either way
    float speedMin = 200.0f;         // units per second
    float speedMax = 500.0f;
    float direction = 90.0f;  // degrees, 0 = right, 90 = up
    float spread = 360.0f;    // degrees around direction
    Vector2 gravity{0, -900.0f};
    float startSize = 24.0f;
    float endSize = 24.0f;
    bool fadeOut = true;
    bool loop = false;
    float duration = 1.0f;  // seconds between bursts when looping
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    int32_t randomSeed = 0;  // 0: a different sequence each play

    void Play();
    void Stop(bool clear = false);
    // Emitting or particles still alive.
    bool isPlaying() const { return m_emitting || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }

    std::shared_ptr<Texture> mainTexture() const override;
    static void StepAll(float deltaTime, float unscaledDeltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float life = 1;
    };
    void Burst();
    void Step(float dt);

    std::vector<Particle> m_particles;
    std::mt19937 m_random;
    bool m_emitting = false;
    float m_sinceBurst = 0;
};

}  // namespace Engine
