#include "engine/scene/ComponentScheduler.hpp"

#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/HookCall.hpp"

namespace Engine {

namespace {
// A destroy in OnDestroy may queue more destroys; they run in the same flush, up to
// this many rounds, so a component that keeps re-creating itself cannot hang a frame.
constexpr int kMaxDestroyRounds = 64;

}  // namespace

ComponentScheduler& ComponentScheduler::Instance() {
    static ComponentScheduler* scheduler = new ComponentScheduler();  // see SceneRegistry
    return *scheduler;
}

ComponentScheduler::ComponentScheduler() {
    FrameLoop& loop = FrameLoop::Instance();
    loop.AddHook(FramePhase::Update, 0, [this] { RunUpdate(); });
    loop.AddHook(FramePhase::LateUpdate, 0, [this] { RunLateUpdate(); });
    loop.AddHook(FramePhase::EndOfFrame, 0, [this] { FlushDestroys(); });
}

void ComponentScheduler::BecameLive(Component* c) {
    if (!c->m_receivesFrames) {
        return;
    }
    if (!c->m_started) {
        if (!c->m_inStartQueue) {
            c->m_inStartQueue = true;
            m_startQueue.emplace_back(c);
        }
        return;
    }
    if (c->m_liveIndex < 0) {
        c->m_liveIndex = static_cast<int>(m_live.size());
        m_live.push_back(c);
    }
}

void ComponentScheduler::BecameDead(Component* c) {
    if (c->m_liveIndex >= 0) {
        m_live[static_cast<size_t>(c->m_liveIndex)] = nullptr;
        c->m_liveIndex = -1;
        ++m_holes;
        if (m_walking == 0) {
            Sweep();
        }
    }
}

void ComponentScheduler::Sweep() {
    if (m_holes == 0) {
        return;
    }
    size_t out = 0;
    for (Component* c : m_live) {
        if (c) {
            c->m_liveIndex = static_cast<int>(out);
            m_live[out++] = c;
        }
    }
    m_live.resize(out);
    m_holes = 0;
}

void ComponentScheduler::RunUpdate() {
    ++m_walking;
    // Start what became live before this phase; what becomes live from here on
    // (even inside a Start) starts next frame.
    std::vector<Ref<Component>> starting;
    starting.swap(m_startQueue);
    for (auto& ref : starting) {
        Component* c = ref.Get();
        if (!c) {
            continue;
        }
        c->m_inStartQueue = false;
        if (!c->m_live || c->m_started || c->m_pendingDestroy) {
            continue;  // disabled or destroyed before its first frame; re-queued on enable
        }
        c->m_started = true;
        c->m_liveIndex = static_cast<int>(m_live.size());
        m_live.push_back(c);
        detail::CallHook("Start", [c] { c->Start(); });
    }
    Walk("Update", &Component::Update);
    --m_walking;
    if (m_walking == 0) {
        Sweep();
    }
}

void ComponentScheduler::RunLateUpdate() {
    ++m_walking;
    Walk("LateUpdate", &Component::LateUpdate);
    --m_walking;
    if (m_walking == 0) {
        Sweep();
    }
}

void ComponentScheduler::Walk(const char* hookName, void (Component::*hook)()) {
    // Entries appended during the walk run from the next frame.
    const size_t count = m_live.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_live[i];
        if (c && !c->m_pendingDestroy) {
            detail::CallHook(hookName, [c, hook] { (c->*hook)(); });
        }
    }
}

void ComponentScheduler::QueueDestroy(Object* object) {
    m_destroyQueue.emplace_back(object);
}

void ComponentScheduler::FlushDestroys() {
    for (int round = 0; round < kMaxDestroyRounds && !m_destroyQueue.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        batch.swap(m_destroyQueue);
        for (auto& ref : batch) {
            Object* o = ref.Get();
            if (!o) {
                continue;  // already gone with a parent
            }
            if (auto* obj = dynamic_cast<SceneObject*>(o)) {
                DestroyImmediate(obj);
            } else if (auto* comp = dynamic_cast<Component*>(o)) {
                DestroyImmediate(comp);
            }
        }
    }
}

}  // namespace Engine
