#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Ref.hpp"
#include "engine/scene/fwd.hpp"

namespace Engine {

// Drives the per-frame calls of live components and the deferred destroys:
//  - Update phase: Start for components that became live before this phase, then
//    Update for every live, started component;
//  - LateUpdate phase: LateUpdate for the same;
//  - end of frame: the destroys queued during the frame.
// The live list tolerates changes during a walk: entries added during a walk run from
// the next frame, removed entries are skipped at once and swept after the walk.
// Internal to the scene graph.
class ComponentScheduler {
public:
    static ComponentScheduler& Instance();

    void BecameLive(Component* component);
    void BecameDead(Component* component);
    void QueueDestroy(Object* object);
    // Runs queued destroys now (end of frame, or a tool that wants them done).
    void FlushDestroys();

    size_t liveCount() const { return m_live.size() - m_holes; }
    size_t pendingDestroyCount() const { return m_destroyQueue.size(); }

private:
    ComponentScheduler();
    void RunUpdate();
    void RunLateUpdate();
    void Sweep();
    void Walk(const char* hookName, void (Component::*hook)());

    std::vector<Component*> m_live;
    size_t m_holes = 0;
    int m_walking = 0;
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<Object>> m_destroyQueue;
};

}  // namespace Engine
