#include "engine/core/FrameLoop.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Time.hpp"

namespace Engine {

namespace {
constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::Render) + 1;

struct Hook {
    FrameLoop::HookId id;
    int order;
    std::function<void()> fn;
    bool alive = true;
};
}  // namespace

struct FrameLoop::Impl {
    std::array<std::vector<std::shared_ptr<Hook>>, kPhaseCount> phases;
    HookId nextId = 1;
    int currentPhase = -1;
};

FrameLoop& FrameLoop::Instance() {
    static FrameLoop loop;
    return loop;
}

FrameLoop::FrameLoop() : m_clock(std::make_shared<RealClock>()), m_impl(std::make_unique<Impl>()) {
    // Work posted from other threads runs first in the frame-update phase.
    AddHook(FramePhase::FrameUpdate, -1000, [] { MainThread::Drain(); });
    Time::Reset(m_clock->Now());
}

void FrameLoop::SetClock(std::shared_ptr<Clock> clock) {
    m_clock = clock ? std::move(clock) : std::make_shared<RealClock>();
    // A manual clock means a test that steps time on purpose: never clamp its steps.
    Time::SetMaximumDeltaTime(GetManualClock() ? 1e9f : 1.0f / 3.0f);
    Time::Reset(m_clock->Now());
}

ManualClock* FrameLoop::GetManualClock() const {
    return dynamic_cast<ManualClock*>(m_clock.get());
}

FrameLoop::HookId FrameLoop::AddHook(FramePhase phase, int order, std::function<void()> hook) {
    auto& list = m_impl->phases[static_cast<size_t>(phase)];
    auto entry = std::make_shared<Hook>(Hook{m_impl->nextId++, order, std::move(hook)});
    // Stable by order: a new hook goes after every hook of the same or a lower order.
    auto pos = std::upper_bound(list.begin(), list.end(), order,
                                [](int o, const std::shared_ptr<Hook>& h) { return o < h->order; });
    list.insert(pos, entry);
    return entry->id;
}

void FrameLoop::RemoveHook(HookId id) {
    for (auto& list : m_impl->phases) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                list.erase(it);
                return;
            }
        }
    }
}

void FrameLoop::RunFrame() {
    if (m_impl->currentPhase != -1) {
        // A hook that runs a frame would walk the phases inside a walk: refuse it.
        Log::Error("FrameLoop::RunFrame called from inside a frame; ignored");
        return;
    }
    MainThread::BindToCurrentThread();
    Time::BeginFrame(m_clock->Now());
    for (size_t p = 0; p < kPhaseCount; ++p) {
        m_impl->currentPhase = static_cast<int>(p);
        // Walk by position in (order, id): a hook added during the walk with a later
        // position still runs in this frame (subsystems register on first use, often
        // from inside a hook); one added before the cursor runs from the next frame.
        auto& list = m_impl->phases[p];
        bool started = false;
        int lastOrder = 0;
        HookId lastId = 0;
        while (true) {
            auto next = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<Hook>& h) {
                return !started || h->order > lastOrder || (h->order == lastOrder && h->id > lastId);
            });
            if (next == list.end()) {
                break;
            }
            std::shared_ptr<Hook> hook = *next;  // keeps the hook alive if it removes itself
            started = true;
            lastOrder = hook->order;
            lastId = hook->id;
            try {
                hook->fn();
            } catch (const std::exception& e) {
                Log::Exception(e);
            } catch (...) {
                Log::Error("Unknown exception in a frame hook");
            }
        }
    }
    m_impl->currentPhase = -1;
}

void FrameLoop::Step(double dt) {
    if (ManualClock* manual = GetManualClock()) {
        manual->Advance(dt);
    }
    RunFrame();
}

bool FrameLoop::InPhase(FramePhase phase) const {
    return m_impl->currentPhase == static_cast<int>(phase);
}

}  // namespace Engine
