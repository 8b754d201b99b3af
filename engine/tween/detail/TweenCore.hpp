#pragma once

// Internal to engine/tween: what a tween is behind its handle.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/task/Cancellation.hpp"
#include "engine/task/TaskCompletionSource.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/LoopType.hpp"

namespace Engine::detail {

// A tween is a timeline of `delay` + `duration` × `loops` seconds. Goto(position)
// shows it at a position of that timeline; the manager (or a parent sequence) moves
// the position on. Value tweens read their start when they first start (after the
// delay), so a tween placed after another on the same property starts where the
// other ended.
class TweenCore {
public:
    TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    void Goto(double position);
    // Back to the start without callbacks (a restarting loop of a parent sequence).
    void Rewind();
    void Kill(bool complete);
    // Stops without callbacks: the target or the link is gone.
    void KillQuietly();
    bool IsAlive() const;

    double TotalDuration() const;
    // Linear progress stays in double precision: sequences map whole timelines through it.
    double EaseAt(double t) const;
    bool IsBackwardLoop(int64_t loop) const { return loopType == LoopType::Yoyo && (loop % 2) != 0; }
    bool IsFinite() const { return loops >= 0; }
    bool Killed() const { return m_killed; }
    bool Started() const { return m_started; }
    bool CompleteReported() const { return m_completeReported; }
    double Position() const { return m_position; }
    Task<> WaitForCompletion(CancellationToken token);

    // Settings.
    double duration = 0.0;
    double delay = 0.0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const AnimationCurve> curve;
    bool unscaledTime = false;
    bool playing = true;
    const void* id = nullptr;
    CancellationToken link;
    std::optional<std::weak_ptr<const void>> target;
    std::function<bool()> aliveCheck;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void()> onUpdate;

    // Bookkeeping of the manager and sequences.
    int64_t createdFrame = 0;
    bool inSequence = false;
    bool finished = false;  // a top-level tween that ended (completed or killed)

protected:
    virtual void OnStart() {}
    // Shows loop `loop` at `local` seconds into it (0 ≤ local ≤ duration).
    virtual void RenderLoop(int64_t loop, double local) = 0;
    // Shows the start again, firing nothing; a sequence rewinds its children.
    virtual void RewindContent();
    // Drops what the tween holds on to (setters, children).
    virtual void OnKilled() {}
    // Runs a user callback; an exception is logged, never thrown on into the frame.
    static void Invoke(const std::function<void()>& callback);

private:
    void Resolve(bool completed);

    double m_position = 0.0;
    bool m_started = false;
    bool m_killed = false;
    bool m_completeReported = false;
    std::optional<TaskCompletionSource<>> m_completion;
};

// Every top-level tween, stepped once per frame in FramePhase::Tweens.
void RegisterTween(std::shared_ptr<TweenCore> tween);
// Deterministic randomness for shakes.
float RandomRange(float min, float max);

}  // namespace Engine::detail
