#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/task/Cancellation.hpp"
#include "engine/task/Task.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/LoopType.hpp"
#include "engine/tween/fwd.hpp"

namespace Engine {

namespace detail {
class TweenCore;
}

// A handle to a running tween (copies refer to the same tween; an empty handle does
// nothing). Tweens are generic: they drive a value through a getter and a setter, so
// the scene graph plugs in its own shortcuts without changing this module, e.g.
//
//     Tween DoScale(Transform& t, Vector3 end, double seconds) {
//         return Tween::To([&t] { return t.LocalScale(); },
//                          [&t](Vector3 v) { t.SetLocalScale(v); }, end, seconds)
//             .SetLink(t.DestroyToken())   // stops quietly once the object is destroyed
//             .SetId(&t);                  // so that Tween::Kill(&t) finds it
//     }
//
// and likewise move / anchored move (Vector3 / Vector2), rotation (Euler Vector3),
// fade (a float alpha), colour (Color), shakes and text typing. The setter is never
// called after the link is cancelled, the target expired or the alive check failed:
// the tween then stops quietly (no callbacks; its WaitForCompletion ends as cancelled).
//
// A tween starts in the frame after it is made and advances in FramePhase::Tweens by
// Time::deltaTime (or unscaledDeltaTime after SetUpdate(true)). It reads its start
// value when it starts (after its delay). Default ease: OutQuad (shakes: Linear).
// A finished tween is gone: it cannot be replayed. Main thread only.
class Tween {
public:
    Tween() = default;

    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    double seconds);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    double seconds);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    double seconds);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    double seconds);
    // Shakes around the value read at start and ends on it: `vibrato` shakes per
    // second, each turned about half a circle from the last ± `randomness` degrees,
    // in the XY plane, shrinking to nothing when `fadeOut`.
    static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double seconds,
                       Vector3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double seconds,
                       float strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    // Types `text` (rich text: tags appear whole, never character by character).
    static Tween TypeText(std::function<void(const std::string&)> setter, std::string text, double seconds);

    Tween& SetEase(Ease ease);
    Tween& SetEase(AnimationCurve curve);  // the curve is read over t in [0, 1]
    Tween& SetDelay(double seconds);
    // `loops` < 0 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetLink(CancellationToken token);
    template <DestroyTokenOwner Owner>
    Tween& SetLink(const Owner& owner) {
        return SetLink(CancellationToken(owner.DestroyToken()));
    }
    template <DestroyTokenOwner Owner>
    Tween& SetLink(const Owner* owner) {
        return SetLink(CancellationToken(owner->DestroyToken()));
    }
    Tween& SetTarget(std::weak_ptr<const void> target);
    Tween& SetAliveCheck(std::function<bool()> alive);
    Tween& SetId(const void* id);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    // Stops the tween; with `complete`, first jumps to its end (a forever-looping one
    // to the end of its loop) and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsValid() const noexcept { return m_core != nullptr; }
    bool IsActive() const noexcept;
    bool IsPlaying() const noexcept;
    bool IsComplete() const noexcept;
    double Duration(bool includeLoops = true) const noexcept;
    double Elapsed() const noexcept;
    // Ends when the tween completes; with OperationCanceledException when it is
    // killed without completing (or stops quietly), or when `token` is cancelled.
    Task<> WaitForCompletion(CancellationToken token = {}) const;

    // The top-level tweens with this id (all with a null id); returns how many.
    static int Kill(const void* id, bool complete = false);
    static int KillAll(bool complete = false) { return Kill(nullptr, complete); }
    static bool IsTweening(const void* id);
    static size_t ActiveCount();
    // Shakes draw their directions from one generator; seed it for repeatable runs.
    static void SetRandomSeed(uint32_t seed);
    // For test fixtures: kills every tween quietly and reseeds the generator.
    static void ResetForTests();

protected:
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}
    // Hands a new tween to the frame loop.
    static Tween Start(std::shared_ptr<detail::TweenCore> core, double seconds);
    std::shared_ptr<detail::TweenCore> m_core;

    friend class Sequence;
};

}  // namespace Engine
