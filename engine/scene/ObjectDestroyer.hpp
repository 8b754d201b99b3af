/*
 * Declares the static functions that destroy scene objects and components, with overloads for both
 * kinds. The depth counter and the deferred list are static too, so every teardown in the process
 * shares them.
 */
#pragma once

#include <vector>

#include "engine/scene/Ref.hpp"
#include "engine/scene/fwd.hpp"

namespace Engine {

// The teardown of objects and components: OnDisable, destroy tokens, OnDestroy, free.
class ObjectDestroyer {
public:
    static void TearDown(SceneObject* object);
    static void TearDown(Component* component);
    static void MarkPending(SceneObject* object);
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);
    static void DestroyNow(SceneObject* object);
    static void DestroyNow(Component* component);
    static void KeepAlive(SceneObject* object);
    static bool TearingDown(const SceneObject* object);

private:
    static bool RefuseDetached(SceneObject* object);
    static void Collect(SceneObject* object, std::vector<SceneObject*>& out);
    static void Disable(Component* c);
    static void CallOnDestroy(Component* c);
    static int s_depth;
    // Holds weak Refs instead of pointers, so an entry whose object is freed in the meantime reads
    // as empty and does not dangle.
    static std::vector<Ref<Object>> s_deferred;
    static void RunDeferred();
};

}  // namespace Engine
