/*
 * Moves one tween along its timeline and ends it. Goto is the centre: it checks that the target is
 * alive, starts the tween once the delay is over, splits the position into a loop and a local time
 * for RenderLoop, then reports updates and completion. Kill and KillQuietly end it for good, with
 * and without callbacks. User code can kill the tween in the middle of a step, so m_killed is
 * tested again after the calls that may run it.
 */
#include "engine/tween/detail/TweenCore.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace Engine::detail {

namespace {
constexpr double kEndTolerance = 1e-6;
}  // namespace

TweenCore::TweenCore() : createdFrame(Time::frameCount()) {}

double TweenCore::TotalDuration() const {
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    // The delay counts once, not once per loop.
    return delay + std::max(0.0, duration) * loops;
}

double TweenCore::EaseAt(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    if (curve) {
        return curve->Evaluate(static_cast<float>(t));
    }
    // The ends are returned as they are, so an eased tween lands exactly on its start and end. A
    // curve, tested earlier, is evaluated there too.
    if (ease == Ease::Linear || t == 0.0 || t == 1.0) {
        return t;
    }
    return EvaluateEase(ease, static_cast<float>(t));
}

bool TweenCore::IsAlive() const {
    if (link.IsCancellationRequested()) {
        return false;
    }
    if (target && target->expired()) {
        return false;
    }
    // Asked last, so the user's check is not run once the link is cancelled or the target has
    // expired.
    return !aliveCheck || aliveCheck();
}

void TweenCore::Goto(double position) {
    if (m_killed) {
        return;
    }
    if (!IsAlive()) {
        KillQuietly();
        return;
    }
    // Frame steps are floats: a position within a rounding error of the end is the end.
    const double total = TotalDuration();
    position = position >= total - kEndTolerance ? total : std::max(0.0, position);
    m_position = position;
    if (position < delay) {
        // A parent can move a started tween back into its delay, which shows its start again. One
        // that has not started leaves the value untouched.
        if (m_started) {
            RenderLoop(0, 0.0);
        }
        m_completeReported = false;
        return;
    }
    if (!m_started) {
        // Set before OnStart runs, so settings guarded by Started are already locked there.
        m_started = true;
        OnStart();
        if (m_killed) {
            return;
        }
    }
    const double p = position - delay;
    int64_t loop = 0;
    double local = 0.0;
    if (duration <= 0.0) {
        // Without a length there is nothing to divide by, so the last loop is shown straight away.
        loop = loops > 0 ? loops - 1 : 0;
    } else if (loops >= 0 && p >= duration * loops) {
        // The very end belongs to the last loop: with 3 loops of 2 seconds, p = 6 gives loop 2 at
        // local 2, not loop 3 at 0, while p = 4.5 gives loop 2 at 0.5.
        loop = loops - 1;
        local = duration;
    } else {
        loop = static_cast<int64_t>(std::floor(p / duration));
        local = std::min(duration, p - static_cast<double>(loop) * duration);
    }
    RenderLoop(loop, local);
    if (m_killed) {
        return;
    }
    Invoke(onUpdate);
    if (loops >= 0 && position >= total) {
        if (!m_completeReported && !m_killed) {
            // Set before the callback, so a Kill(true) made from inside it does not complete the
            // tween a second time.
            m_completeReported = true;
            Invoke(onComplete);
            Resolve(true);
        }
    } else {
        // Away from the end the report is cleared, so a child replayed by its parent can complete
        // again.
        m_completeReported = false;
    }
}

void TweenCore::RewindContent() {
    RenderLoop(0, 0.0);
}

void TweenCore::Rewind() {
    if (m_started && !m_killed) {
        // m_started stays true, so OnStart does not run again on the replay.
        RewindContent();
    }
    m_position = 0.0;
    m_completeReported = false;
}

void TweenCore::Kill(bool complete) {
    if (m_killed) {
        return;
    }
    if (complete && !m_completeReported) {
        if (IsFinite()) {
            Goto(TotalDuration());
        } else if (IsAlive()) {
            // Forever-looping: finish the loop it is in.
            const double p = std::max(0.0, m_position - delay);
            // With no delay and loops of 2 seconds, position 5 gives 2 loops done, and loop 2 is
            // shown at its end.
            const double loopsDone = duration > 0.0 ? std::floor(p / duration) : 0.0;
            m_started = true;
            RenderLoop(static_cast<int64_t>(loopsDone), duration);
            m_completeReported = true;
            Invoke(onComplete);
            Resolve(true);
        }
        if (m_killed) {
            return;  // the target went away on the way
        }
    }
    // Marked dead before any callback runs, so a Kill made from OnKill returns at once.
    m_killed = true;
    finished = true;
    auto killed = std::move(onKill);
    OnKilled();
    Invoke(killed);
    Resolve(m_completeReported);
    // A callback that captured a handle to this tween would otherwise keep the core alive through
    // itself.
    onComplete = nullptr;
    onUpdate = nullptr;
    aliveCheck = nullptr;
}

void TweenCore::KillQuietly() {
    if (m_killed) {
        return;
    }
    m_killed = true;
    finished = true;
    OnKilled();
    Resolve(false);
    onComplete = nullptr;
    onKill = nullptr;
    onUpdate = nullptr;
    aliveCheck = nullptr;
}

Task<> TweenCore::WaitForCompletion(CancellationToken token) {
    if (!m_completion) {
        m_completion.emplace();
        // The source is made on the first wait, so a tween that had already ended must be settled
        // here or the task would never end.
        if (m_killed || (finished && m_completeReported)) {
            Resolve(m_completeReported);
        }
    }
    return m_completion->GetTask(std::move(token));
}

void TweenCore::Resolve(bool completed) {
    if (!m_completion) {
        return;
    }
    if (completed) {
        // The Try forms are needed because a tween that completed is settled by Goto and again by
        // a later Kill.
        m_completion->TrySetResult();
    } else {
        m_completion->TrySetCanceled();
    }
}

void TweenCore::Invoke(const std::function<void()>& callback) {
    if (!callback) {
        return;
    }
    // Because exceptions stop here, Goto and Kill still settle the waiting tasks after a callback
    // that throws.
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Unknown exception in a tween callback");
    }
}

}  // namespace Engine::detail
