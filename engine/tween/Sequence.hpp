#pragma once

#include <functional>

#include "engine/tween/Tween.hpp"

namespace Engine {

// A timeline of tweens, intervals and callbacks, itself a tween (it can loop, wait,
// ease — linear by default — and nest in another sequence). It is built before it
// starts (the frame after it is made); tweens join it before they start and are then
// driven by it alone. A tween killed inside a sequence is skipped from then on.
// Callbacks fire when the timeline passes them, in both directions of a yoyo.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(Tween tween);
    // Starts with the entry added last.
    Sequence& Join(Tween tween);
    Sequence& Insert(double at, Tween tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double at, std::function<void()> callback);

    Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
    Sequence& SetEase(AnimationCurve curve) { return Chain(Tween::SetEase(std::move(curve))); }
    Sequence& SetDelay(double seconds) { return Chain(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Chain(Tween::SetLoops(loops, type));
    }
    Sequence& SetUpdate(bool unscaledTime) { return Chain(Tween::SetUpdate(unscaledTime)); }
    Sequence& SetLink(CancellationToken token) { return Chain(Tween::SetLink(std::move(token))); }
    template <DestroyTokenOwner Owner>
    Sequence& SetLink(const Owner& owner) {
        return Chain(Tween::SetLink(owner));
    }
    template <DestroyTokenOwner Owner>
    Sequence& SetLink(const Owner* owner) {
        return Chain(Tween::SetLink(owner));
    }
    Sequence& SetId(const void* id) { return Chain(Tween::SetId(id)); }
    Sequence& OnComplete(std::function<void()> callback) {
        return Chain(Tween::OnComplete(std::move(callback)));
    }
    Sequence& OnKill(std::function<void()> callback) { return Chain(Tween::OnKill(std::move(callback))); }

private:
    Sequence& Chain(Tween&) { return *this; }
};

}  // namespace Engine
