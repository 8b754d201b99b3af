/*
 * Builds tweens and wraps the shared core behind a handle. Each To overload turns its value type
 * into four channels through MakeValueTween, while shakes and typed text make their own cores;
 * Start then sets the length, registers the core and returns the handle. The setters write
 * straight into that core, which reads the settings when it is moved, so most may change while it
 * runs, but delay and loops are fixed once it has started. The static calls pass on to functions
 * that look after the registered tweens.
 */
#include "engine/tween/Tween.hpp"

#include "engine/tween/detail/TweenManager.hpp"
#include "engine/tween/detail/ValueTweens.hpp"

namespace Engine {
namespace {

using detail::Channels;

// Adapts a typed getter and setter to channels. Callers spell out V because a lambda converts to
// the function pointer parameters only when V need not be deduced from them. The end value is
// converted at once, whereas the getter is only stored for later.
template <class V>
std::shared_ptr<detail::TweenCore> MakeValueTween(std::function<V()> getter, std::function<void(V)> setter,
                                                  V end, Channels (*toChannels)(V),
                                                  V (*fromChannels)(const Channels&)) {
    return std::make_shared<detail::ValueTween>(
        [getter = std::move(getter), toChannels] { return toChannels(getter()); },
        [setter = std::move(setter), fromChannels](const Channels& c) { setter(fromChannels(c)); },
        toChannels(end));
}

}  // namespace

Tween Tween::Start(std::shared_ptr<detail::TweenCore> core, double seconds) {
    // A negative length becomes 0, and so does NaN, because max keeps its first argument when the
    // comparison fails.
    core->duration = std::max(0.0, seconds);
    // Registration gets its own shared reference, so the tween does not depend on the caller
    // keeping the handle. It has to come before the move below, which empties core.
    detail::RegisterTween(core);
    return Tween(std::move(core));
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, double seconds) {
    return Start(MakeValueTween<float>(
                     std::move(getter), std::move(setter), end,
                     [](float v) {
                         // Unused channels are filled with 0 and ignored on the way back.
                         return Channels{v, 0, 0, 0};
                     },
                     [](const Channels& c) { return c[0]; }),
                 seconds);
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                double seconds) {
    return Start(MakeValueTween<Vector2>(
                     std::move(getter), std::move(setter), end,
                     [](Vector2 v) {
                         return Channels{v.x, v.y, 0, 0};
                     },
                     [](const Channels& c) { return Vector2(c[0], c[1]); }),
                 seconds);
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                double seconds) {
    return Start(MakeValueTween<Vector3>(
                     std::move(getter), std::move(setter), end,
                     [](Vector3 v) {
                         return Channels{v.x, v.y, v.z, 0};
                     },
                     [](const Channels& c) { return Vector3(c[0], c[1], c[2]); }),
                 seconds);
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, double seconds) {
    return Start(MakeValueTween<Color>(
                     std::move(getter), std::move(setter), end,
                     [](Color v) {
                         return Channels{v.r, v.g, v.b, v.a};
                     },
                     [](const Channels& c) { return Color(c[0], c[1], c[2], c[3]); }),
                 seconds);
}

Tween Tween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double seconds,
                   Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    auto core = std::make_shared<detail::ShakeTween>(
        std::move(getter), std::move(setter),
        detail::ShakeTween::Settings{strength, vibrato, randomness, fadeOut});
    core->ease = Ease::Linear;  // every shake as long as the next
    return Start(std::move(core), seconds);
}

Tween Tween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double seconds,
                   float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(std::move(getter), std::move(setter), seconds, Vector3(strength, strength, strength),
                 vibrato, randomness, fadeOut);
}

Tween Tween::TypeText(std::function<void(const std::string&)> setter, std::string text, double seconds) {
    auto core = std::make_shared<detail::TypeTextTween>(std::move(setter), std::move(text));
    core->ease = Ease::Linear;  // characters appear at an even pace unless asked otherwise
    return Start(std::move(core), seconds);
}

Tween& Tween::SetEase(Ease ease) {
    if (m_core) {
        m_core->ease = ease;
        // EaseAt looks at the curve first, so a curve left in place would hide the new ease.
        m_core->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (m_core) {
        // Leaves the ease field alone; the curve outranks it until SetEase(Ease) clears it.
        m_core->curve = std::make_shared<const AnimationCurve>(std::move(curve));
    }
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    // Ignored once started: Goto subtracts the delay from the position, so a change midway would
    // make the value jump.
    if (m_core && !m_core->Started()) {
        m_core->delay = std::max(0.0, seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (m_core && !m_core->Started()) {
        // Keeps loops at either -1 or at least 1, which Goto's loop arithmetic relies on: -5
        // becomes -1, 0 becomes 1 and 3 stays 3.
        m_core->loops = loops < 0 ? -1 : std::max(1, loops);
        m_core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (m_core) {
        m_core->unscaledTime = unscaledTime;
    }
    return *this;
}

Tween& Tween::SetLink(CancellationToken token) {
    if (m_core) {
        // IsAlive tests the token, and Goto asks IsAlive before it shows anything, so a cancelled
        // link stops the tween before its next setter call.
        m_core->link = std::move(token);
    }
    return *this;
}

Tween& Tween::SetTarget(std::weak_ptr<const void> target) {
    if (m_core) {
        // Once set, the target counts even if the pointer passed is empty: an empty weak_ptr
        // reports expired, and the next Goto ends the tween quietly.
        m_core->target = std::move(target);
    }
    return *this;
}

Tween& Tween::SetAliveCheck(std::function<bool()> alive) {
    if (m_core) {
        // Goto runs this check each time it moves a live tween, so it should be cheap. An empty
        // function counts as alive.
        m_core->aliveCheck = std::move(alive);
    }
    return *this;
}

Tween& Tween::SetId(const void* id) {
    if (m_core) {
        m_core->id = id;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (m_core) {
        // There is one slot per event: a second call replaces the earlier callback. The same goes
        // for OnKill and OnUpdate.
        m_core->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (m_core) {
        // Runs from Kill, with or without completing, but KillQuietly drops it unrun.
        m_core->onKill = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (m_core) {
        // Runs after the value has been shown and, in the last step, before OnComplete.
        m_core->onUpdate = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (m_core) {
        m_core->Kill(complete);
    }
}

void Tween::Pause() {
    if (m_core) {
        // Only sets a flag, which Goto does not look at; a parent sequence therefore still moves a
        // paused child.
        m_core->playing = false;
    }
}

void Tween::Play() {
    if (m_core) {
        m_core->playing = true;
    }
}

bool Tween::IsActive() const noexcept {
    // A tween that is paused or still waiting out its delay counts as active.
    return m_core && !m_core->Killed() && !m_core->finished;
}

bool Tween::IsPlaying() const noexcept {
    return IsActive() && m_core->playing;
}

bool Tween::IsComplete() const noexcept {
    // Can turn false again for a tween inside a sequence, when the parent moves it back before its
    // end.
    return m_core && m_core->CompleteReported();
}

double Tween::Duration(bool includeLoops) const noexcept {
    if (!m_core) {
        return 0.0;
    }
    // With a delay of 0.5, a duration of 2 and 3 loops this gives 6.5 with loops and 2 without,
    // where the delay is left out too. A forever-looping tween gives infinity.
    return includeLoops ? m_core->TotalDuration() : m_core->duration;
}

double Tween::Elapsed() const noexcept {
    // Measured from the start of the delay and across loops, not within the current loop.
    return m_core ? m_core->Position() : 0.0;
}

Task<> Tween::WaitForCompletion(CancellationToken token) const {
    if (!m_core) {
        // Thrown from the call itself, not delivered through the returned task.
        throw std::logic_error("WaitForCompletion on an empty tween handle");
    }
    return m_core->WaitForCompletion(std::move(token));
}

int Tween::Kill(const void* id, bool complete) {
    return detail::KillTweens(id, complete);
}

bool Tween::IsTweening(const void* id) {
    return detail::IsTweening(id);
}

size_t Tween::ActiveCount() {
    return detail::ActiveTweenCount();
}

void Tween::SetRandomSeed(uint32_t seed) {
    detail::SeedTweenRandom(seed);
}

void Tween::ResetForTests() {
    detail::ResetTweens();
}

}  // namespace Engine
