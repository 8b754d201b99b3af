/*
 * Simulates particles on the CPU and draws each as one quad in the graphic's mesh. Enabled effects
 * sit in a shared list that StepAll walks, so a disabled effect keeps its particles frozen until
 * it is enabled again. A step ages the particles, drops expired ones, fires due bursts and marks
 * the vertices dirty so that OnPopulateMesh can build new quads.
 */
#include "engine/ui/ParticleEffect.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/SceneObject.hpp"

namespace Engine {

namespace {
std::vector<ParticleEffect*>& Live() {
    static std::vector<ParticleEffect*> live;
    return live;
}
}  // namespace

ParticleEffect::ParticleEffect() {
    SetReceivesFrameCallbacks(false);
    m_raycastTarget = false;
}

ParticleEffect::~ParticleEffect() {
    std::erase(Live(), this);
}

void ParticleEffect::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleEffect::OnEnable() {
    Graphic::OnEnable();
    Live().push_back(this);
}

void ParticleEffect::OnDisable() {
    Graphic::OnDisable();
    std::erase(Live(), this);
}

std::shared_ptr<Texture> ParticleEffect::mainTexture() const {
    return sprite ? sprite->texture() : nullptr;
}

void ParticleEffect::Play() {
    m_random.seed(randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : std::random_device{}());
    m_particles.clear();
    m_emitting = true;
    m_sinceBurst = 0;
    Burst();
    // A one-shot stops emitting right after its burst, so isPlaying() turns false once the last
    // particle dies.
    if (!loop) {
        m_emitting = false;
    }
    SetVerticesDirty();
}

void ParticleEffect::Stop(bool clear) {
    m_emitting = false;
    if (clear) {
        m_particles.clear();
    }
    SetVerticesDirty();
}

void ParticleEffect::Burst() {
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < burstCount; ++i) {
        Particle p;
        // Direction 90 with spread 360 gives angles from -90 to 270 degrees.
        const float angle = (direction + (unit(m_random) - 0.5f) * spread) * kDeg;
        const float speed = speedMin + (speedMax - speedMin) * unit(m_random);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // Lifetime 1 with variation 0.3 gives 0.7 to 1.3 seconds. The floor keeps the division by
        // life in OnPopulateMesh away from zero.
        p.life = std::max(0.01f, lifetime * (1.0f + (unit(m_random) * 2 - 1) * lifetimeVariation));
        m_particles.push_back(p);
    }
}

void ParticleEffect::Step(float dt) {
    if (!isPlaying()) {
        return;
    }
    for (Particle& p : m_particles) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.life; });
    if (m_emitting && loop && duration > 0) {
        m_sinceBurst += dt;
        // A long frame can owe several bursts: 0.4 s carried over plus a dt of 2 at duration 1
        // fires two and carries 0.4. With a duration of 0 this loop would not end, hence the check
        // above.
        while (m_sinceBurst >= duration) {
            m_sinceBurst -= duration;
            Burst();
        }
    }
    SetVerticesDirty();
}

void ParticleEffect::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    UvRect uv;
    if (sprite) {
        uv = sprite->outerUv();
    }
    const Pixel base = VertexColor();
    for (const Particle& p : m_particles) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float half = (startSize + (endSize - startSize) * t) * 0.5f;
        Pixel c = base;
        if (fadeOut) {
            c.a = static_cast<uint8_t>(static_cast<float>(c.a) * (1.0f - t) + 0.5f);
        }
        AddRectQuad(vh, Rect{p.position.x - half, p.position.y - half, half * 2, half * 2}, c,
                    {uv.uMin, uv.vMin}, {uv.uMax, uv.vMax});
    }
}

void ParticleEffect::StepAll(float deltaTime, float unscaledDeltaTime) {
    // Walks a copy, so a change to the list during a step can't invalidate the iteration.
    const std::vector<ParticleEffect*> live = Live();
    for (ParticleEffect* e : live) {
        e->Step(e->useUnscaledTime ? unscaledDeltaTime : deltaTime);
    }
}

}  // namespace Engine
