#pragma once

// Internal to engine/tween: a timeline of tweens and callbacks.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/detail/TweenCore.hpp"

namespace Engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // False (and logged) when the sequence already runs or the tween cannot be nested.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool InsertCallback(double at, std::function<void()> callback);
    // Where Append puts the next entry, and where Join joins the last one.
    double End() const { return duration; }
    double LastStart() const { return m_lastStart; }
    void ExtendTo(double end);

protected:
    void RewindContent() override;
    void OnStart() override;
    void RenderLoop(int64_t loop, double local) override;
    void OnKilled() override;

private:
    struct Entry {
        double start;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    bool CanChange(const char* what) const;
    void RewindChildren();
    double TimelineAt(int64_t loop, double local) const;
    // Moves the timeline from `from` to `to`, forwards or backwards.
    void Pass(double from, double to);

    std::vector<Entry> m_entries;
    double m_lastStart = 0.0;
    bool m_begun = false;
    bool m_fresh = true;  // the next pass fires callbacks placed exactly at its start
    int64_t m_loop = 0;
    double m_at = 0.0;
};

}  // namespace Engine::detail
