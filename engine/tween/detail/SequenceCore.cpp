/*
 * Plays child tweens and callbacks along one timeline. Insert and InsertCallback collect entries
 * and stretch the duration before the start; OnStart sorts them, and from then on the list takes
 * no more. RenderLoop turns a loop and a local time into a timeline position, plays out any loops
 * crossed since the last call, and lets Pass move the children and fire the callbacks in between.
 * m_loop and m_at remember where the timeline stands, so each pass continues from the one before.
 */
#include "engine/tween/detail/SequenceCore.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace Engine::detail {

namespace {
// A step that spans more loops than this (a very long frame) skips the loops between.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

SequenceCore::SequenceCore() {
    // The ease bends the whole timeline, so the OutQuad default would distort the timing of every
    // child.
    ease = Ease::Linear;
}

bool SequenceCore::CanChange(const char* what) const {
    if (Started() || Killed()) {
        Log::Error(std::string("Sequence: cannot ") + what + " once the sequence has started or was killed");
        return false;
    }
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange("add a tween")) {
        return false;
    }
    // The checks also refuse the sequence itself, which would otherwise hold a reference to itself
    // and recurse when played.
    if (!tween || tween.get() == this || tween->Killed() || tween->Started() || tween->inSequence) {
        Log::Error("Sequence: a tween can join one sequence only, before it starts and while alive");
        return false;
    }
    if (!tween->IsFinite()) {
        Log::Warning("Sequence: a tween looping forever inside a sequence plays one loop");
        // An endless child would make the length of the sequence infinite.
        tween->loops = 1;
    }
    at = std::max(0.0, at);
    tween->inSequence = true;
    m_entries.push_back(Entry{at, tween, nullptr});
    m_lastStart = at;
    // The child's length is taken here, so its delay and loops should be set before it is
    // inserted. A tween of 2.5 seconds put at 1 stretches a shorter sequence to 3.5.
    ExtendTo(at + tween->TotalDuration());
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    // An empty callback is refused because Pass tells the two kinds of entry apart by whether
    // callback is set, and uses tween when it is not.
    if (!CanChange("add a callback") || !callback) {
        return false;
    }
    at = std::max(0.0, at);
    m_entries.push_back(Entry{at, nullptr, std::move(callback)});
    m_lastStart = at;
    ExtendTo(at);
    return true;
}

void SequenceCore::ExtendTo(double end) {
    duration = std::max(duration, end);
}

void SequenceCore::OnStart() {
    // Stable, so entries with the same start keep the order in which they were added; forward
    // passes visit them in that order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.start < b.start; });
}

double SequenceCore::TimelineAt(int64_t loop, double local) const {
    if (duration <= 0.0) {
        return 0.0;
    }
    // Backward loops are mirrored before easing: with a duration of 4, a local time of 1 gives t =
    // 0.75 and, when linear, position 3.
    const double t = IsBackwardLoop(loop) ? (duration - local) / duration : local / duration;
    return duration * EaseAt(t);
}

void SequenceCore::RenderLoop(int64_t loop, double local) {
    const double goal = TimelineAt(loop, local);
    if (!m_begun) {
        m_begun = true;
        m_loop = 0;
        m_at = 0.0;
        m_fresh = true;
    }
    if (loop < m_loop) {  // a parent moved us back across loops
        RewindContent();
        // RewindContent has just reset the timeline to an unbegun loop 0, so these fields are set
        // again for the loop asked for.
        m_begun = true;
        m_loop = loop;
        m_at = IsBackwardLoop(loop) ? duration : 0.0;
    }
    int crossed = 0;
    // Finishes every loop left behind so that no callback or child end is missed. With Restart and
    // a duration of 2, going from 1.5 in loop 0 to 0.5 in loop 2 passes 1.5 to 2, 0 to 2, then 0
    // to 0.5.
    while (m_loop < loop) {
        const double end = IsBackwardLoop(m_loop) ? 0.0 : duration;
        Pass(m_at, end);
        if (Killed()) {
            return;
        }
        ++m_loop;
        if (loopType == LoopType::Restart) {
            RewindChildren();
            m_fresh = true;
            m_at = 0.0;
        } else {
            // Yoyo turns round where it stands. m_fresh stays false, so a callback exactly at the
            // turn, already fired on arrival, does not fire again on leaving.
            m_at = end;
        }
        // Going from loop 0 to loop 1000 plays loops 0 to 63 and then resumes at the beginning of
        // loop 1000.
        if (++crossed >= kMaxLoopsPerStep) {
            m_loop = loop;
            m_at = loopType == LoopType::Restart ? 0.0 : (IsBackwardLoop(loop) ? duration : 0.0);
        }
    }
    Pass(m_at, goal);
    m_at = goal;
}

void SequenceCore::Pass(double from, double to) {
    const bool includeFrom = m_fresh;
    m_fresh = false;
    if (to >= from) {
        for (size_t i = 0; i < m_entries.size() && !Killed(); ++i) {
            const Entry& entry = m_entries[i];
            if (entry.callback) {
                // Forward passes cover the times after from up to and including to, so adjoining
                // passes fire a callback once. Only a fresh pass includes from, which lets a
                // callback at 0 fire.
                if ((entry.start > from || (includeFrom && entry.start == from)) && entry.start <= to) {
                    Invoke(entry.callback);
                }
                continue;
            }
            TweenCore& child = *entry.tween;
            const double end = entry.start + child.TotalDuration();
            if (child.Killed() || entry.start > to || end < from) {
                continue;
            }
            // Clamping lands a child that was overshot exactly on its end: starting at 1 and
            // lasting 2, it goes to 2 when the timeline jumps to 5.
            child.Goto(std::clamp(to - entry.start, 0.0, end - entry.start));
        }
        return;
    }
    // Walks backwards so that later entries are undone first. OnKilled empties the list, so Killed
    // must be tested before the next index is used.
    for (size_t i = m_entries.size(); i-- > 0 && !Killed();) {
        const Entry& entry = m_entries[i];
        if (entry.callback) {
            if (entry.start < from && entry.start >= to) {
                Invoke(entry.callback);
            }
            continue;
        }
        TweenCore& child = *entry.tween;
        const double end = entry.start + child.TotalDuration();
        if (child.Killed() || entry.start > from || end < to) {
            continue;
        }
        child.Goto(std::clamp(to - entry.start, 0.0, end - entry.start));
    }
}

void SequenceCore::RewindChildren() {
    // Latest first, so that the earliest tween of a shared value leaves its start showing.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->tween && it->tween->Started() && !it->tween->Killed()) {
            it->tween->Rewind();
        }
    }
}

// Replaces the base version, which would call RenderLoop and could fire callbacks placed at 0.
void SequenceCore::RewindContent() {
    RewindChildren();
    m_begun = false;
    m_fresh = true;
    m_loop = 0;
    m_at = 0.0;
}

void SequenceCore::OnKilled() {
    for (Entry& entry : m_entries) {
        if (entry.tween) {
            // Children end without their OnKill callbacks, even when the sequence itself was
            // killed with Kill.
            entry.tween->KillQuietly();
        }
    }
    m_entries.clear();
}

}  // namespace Engine::detail
